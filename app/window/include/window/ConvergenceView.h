#pragma once

#include <memory>

#include "experiment/ConvergenceStudy.h"
#include "window/RunView.h"

class ChartPicture;
class CopyableTableView;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QSplitter;
class TextTableModel;

// "Сходимость" (F4): a convergence study from the last run's inputs, N0 its
// N: a table per level and a log-log chart of the true errors and the
// estimates against h, beside a line of slope 1. The levels run with the wait
// cursor and a progress dialog whose Cancel ends the study after the level in
// progress; the levels done are shown. "Сохранить CSV…" saves the table
// ("convergence-N100.csv"); the chart's menu and keys save and copy its
// picture (ChartPicture), which names the study's inputs.
class ConvergenceView : public RunView {
  Q_OBJECT

 public:
  ConvergenceView(const LastRun& lastRun, const QWidget& mainWindow);

  CopyableTableView* Table() const { return table_; }
  QChartView* Chart() const { return chart_; }
  ChartPicture* ExportablePicture() const override { return picture_; }
  QLabel* Status() const { return status_; }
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
  void ShowStudy();
  // The study's inputs and how many of its levels are done.
  QString StudyText() const;
  QString FileName() const;

  TextTableModel* model_;
  CopyableTableView* table_;
  QChartView* chart_;
  QLabel* status_;
  QPushButton* save_;
  QSplitter* splitter_;
  ChartPicture* picture_;
  std::unique_ptr<ConvergenceStudy> study_;
};
