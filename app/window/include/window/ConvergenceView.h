#pragma once

#include <memory>

#include "experiment/ConvergenceStudy.h"
#include "window/RunView.h"

class ChartPicture;
class CopyableTableView;
class QChartView;
class QLabel;
class QLineSeries;
class QProgressDialog;
class QPushButton;
class QSplitter;
class QTimer;
class TextTableModel;

// "Сходимость" (F4): a convergence study from the last run's inputs, N0 its
// N: a table per level and a log-log chart of the true errors and the
// estimates against h, beside a line of slope 1. The study runs on a thread
// of its own, with the wait cursor and a progress dialog over the view while
// every other window goes on working; its Cancel ends the study once the
// marches under way end, and the levels done are shown. A new run's study
// takes the place of one still under way. "Сохранить CSV…" saves the table
// ("convergence-N100.csv"); the chart's menu and keys save and copy its
// picture (ChartPicture), which names the study's inputs.
class ConvergenceView : public RunView {
  Q_OBJECT

 public:
  ConvergenceView(const LastRun& lastRun, const QWidget& mainWindow);
  // Cancels a study under way and waits for its marches under way.
  ~ConvergenceView() override;

  CopyableTableView* Table() const { return table_; }
  QChartView* Chart() const { return chart_; }
  ChartPicture* ExportablePicture() const override { return picture_; }
  QLabel* Status() const { return status_; }
  QPushButton* SaveButton() const { return save_; }
  const ConvergenceStudy* Study() const { return study_.get(); }
  bool StudyUnderWay() const { return job_ != nullptr; }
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
  class StudyJob;

  // Shows how far the study under way has come, and its levels once it is done.
  void PollStudy();
  void ShowProgress(int levelsDone);
  // Ends the study under way, if any, and closes its progress dialog.
  void StopStudy();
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
  QTimer* poll_;
  QProgressDialog* progress_ = nullptr;
  RunInputs studyInputs_;
  std::unique_ptr<StudyJob> job_;
};
