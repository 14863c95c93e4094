#pragma once

#include <memory>
#include <optional>

#include "experiment/ConvergenceStudy.h"
#include "experiment/RunInputs.h"
#include "window/views/RunView.h"

class ChartPicture;
class ConvergenceChart;
class QCheckBox;
class CopyableTableView;
class QChartView;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSplitter;
class QTimer;
class TextTableModel;

// "Сходимость" (F4): a convergence study from the last run's inputs: a table
// per level (ConvergenceTable's notation; Ctrl+C copies every digit) and a
// log-log chart of the true errors and the estimates against h, beside a line
// of slope 1. "Уточнение Ричардсона", off at first, adds to both the true
// error of Richardson's correction 2·y(2N) − y(N) and its order, and a line of
// slope 2; checking it widens the window, as far as the screen has room, to
// the table's new columns. Its N0 is the run's N, or the one typed in the field "N0" and
// computed by "Пересчитать" (or Enter there) with the run's other inputs; a
// new run puts its N back. The study runs on a thread of its own, with the
// wait cursor and a progress dialog over the view while every other window
// goes on working; "Пересчитать" and Enter in N0 wait for its end. Its Cancel
// ends the study once the marches under way end; the levels done are shown,
// and the status line says that the study is partial. A new run's study takes
// the place of one still under way.
// "Сохранить CSV…" saves the table ("convergence-N100.csv"); the chart's menu
// and keys save and copy its picture (ChartPicture), which names the study's
// inputs.
class ConvergenceView : public RunView {
  Q_OBJECT

 public:
  // What a test closes to see a study under way for as long as it needs:
  // while a gate is closed, a study that starts on a thread of its own waits
  // before it takes level `levelsLetThrough` (0: before its first march),
  // its progress dialog up, until the gate opens or the study is cancelled.
  // One at a time; the program makes none, and a study then only reads a
  // flag before each level.
  class StudyGate {
   public:
    explicit StudyGate(int levelsLetThrough = 0);
    ~StudyGate();  // opens it
    StudyGate(const StudyGate&) = delete;
    StudyGate& operator=(const StudyGate&) = delete;
    void Open();
  };

  ConvergenceView(const LastRun& lastRun, const QWidget& mainWindow);
  // Cancels a study under way and waits for its marches under way.
  ~ConvergenceView() override;

  ChartPicture* ExportablePicture() const override { return picture_; }
  const ConvergenceStudy* Study() const { return study_.get(); }
  bool StudyUnderWay() const { return job_ != nullptr; }

  // Asks for a file and writes the study's CSV there (SaveCsvTo).
  void SaveCsv();
  // Writes the study's CSV to the file (SaveFile); a file that cannot be
  // written is reported in a message box with the reason.
  bool SaveCsvTo(const QString& file);

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;
  // The chart's least height with its axes' labels: larger in a presentation.
  void FitToFont() override;

 private:
  class StudyJob;

  // "Пересчитать": the study from the field's N0 with the last run's other
  // inputs. An N0 that a run would not take as N, 0 included, is reported in
  // the status line and selected in the field. Nothing while a study is under
  // way.
  void Recompute();
  // Starts the study from inputs.N as N0 on a thread of its own, in the place
  // of one under way; PollStudy shows it once it is done.
  void RunStudy(const RunInputs& inputs);
  // Shows how far the study under way has come, and its levels once it is done.
  void PollStudy();
  void ShowProgress(int levelsDone);
  // Ends the study under way, if any, and closes its progress dialog.
  void StopStudy();
  // "Пересчитать" is there once a run is, and no study is under way.
  void UpdateRecompute();
  void ShowStudy();
  // "Уточнение Ричардсона" checked or cleared.
  void ShowRichardson(bool shown);
  QString FileName() const;

  QLineEdit* n0_;
  QPushButton* recompute_;
  QCheckBox* richardson_;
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
  QTimer* poll_;
  QProgressDialog* progress_ = nullptr;
  RunInputs studyInputs_;  // those of the study under way
  std::unique_ptr<StudyJob> job_;
};
