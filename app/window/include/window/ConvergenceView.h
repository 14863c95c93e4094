#pragma once

#include <memory>
#include <optional>

#include "experiment/ConvergenceStudy.h"
#include "experiment/RunInputs.h"
#include "window/RunView.h"

class ChartPicture;
class ConvergenceChart;
class CopyableTableView;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class TextTableModel;

// "Сходимость" (F4): a convergence study from the last run's inputs: a table
// per level (ConvergenceTable's notation; Ctrl+C copies every digit) and a
// log-log chart of the true errors and the estimates against h, beside a line
// of slope 1. Its N0 is the run's N, or the one typed in the field "N0" and
// computed by "Пересчитать" (or Enter there) with the run's other inputs; a
// new run puts its N back. The levels run with the wait cursor and a progress
// dialog whose Cancel ends the study after the level in progress; the levels
// done are shown, and the status line says that the study is partial.
// "Сохранить CSV…" saves the table ("convergence-N100.csv"); the chart's menu
// and keys save and copy its picture (ChartPicture), which names the study's
// inputs.
class ConvergenceView : public RunView {
  Q_OBJECT

 public:
  ConvergenceView(const LastRun& lastRun, const QWidget& mainWindow);

  CopyableTableView* Table() const { return table_; }
  QChartView* Chart() const { return chart_; }
  ChartPicture* ExportablePicture() const override { return picture_; }
  QLabel* Status() const { return status_; }
  QLineEdit* FirstStepCount() const { return n0_; }
  QPushButton* RecomputeButton() const { return recompute_; }
  QPushButton* SaveButton() const { return save_; }
  const ConvergenceStudy* Study() const { return study_.get(); }
  ChartPicture& Picture() const { return *picture_; }

  // Asks for a file and writes the study's CSV there (SaveCsvTo).
  void SaveCsv();
  // Writes the study's CSV to the file (SaveFile); a file that cannot be
  // written is reported in a message box with the reason.
  bool SaveCsvTo(const QString& file);

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  // "Пересчитать": the study from the field's N0 with the last run's other
  // inputs. An N0 that a run would not take as N, 0 included, is reported in
  // the status line and selected in the field.
  void Recompute();
  // Computes the study from inputs.N as N0 and shows it.
  void RunStudy(const RunInputs& inputs);
  void ShowStudy();
  QString FileName() const;

  QLineEdit* n0_;
  QPushButton* recompute_;
  TextTableModel* model_;
  CopyableTableView* table_;
  ConvergenceChart* convergence_;
  QChartView* chart_;
  QLabel* status_;
  QPushButton* save_;
  QSplitter* splitter_;
  ChartPicture* picture_;
  std::unique_ptr<ConvergenceStudy> study_;
  std::optional<RunInputs> runInputs_;  // the last run's, none before the first
};
