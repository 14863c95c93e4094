#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "experiment/RunResults.h"
#include "window/views/ViewWindow.h"

class ChartPicture;
class LastRun;
class QChart;
class QChartView;
class QLabel;
class QVBoxLayout;

// A window beside the main one (ViewWindow) that explains the last successful
// run. A line at its top gives that run's inputs, or says that there is no
// result yet. While it is open it follows every new run; it is not modal.
class RunView : public ViewWindow {
  Q_OBJECT

 public:
  RunView(const LastRun& lastRun, View view, const QWidget& mainWindow);

  // Shows the view in front, with the last run.
  void OpenWithLastRun();
  QString InputsText() const;

  static QString NoResultText();

 protected:
  // Puts a run into the view, or empties it when there is none. Called when
  // the view opens and for each new run while it is open.
  virtual void ShowRun(const RunResults& results) = 0;
  virtual void ShowNoRun() = 0;
  // Whether the view shows true errors, against the exact solution: the
  // inputs line then says when the run's problem has none.
  virtual bool ShowsTrueErrors() const { return true; }

  // Where a view puts its own widgets, below the inputs line.
  QVBoxLayout* Content() const { return content_; }
  // Puts `view`, which shows `chart`, below the inputs line, at least
  // `leastSize`, with the picture commands of its context menu (at first not
  // available): the picture's inputs line is that of `shown` (none while it
  // is empty), its file named after `fileStem` and the shown run's N.
  ChartPicture* AddRunChart(QChartView* view, const QChart& chart, QSize leastSize,
                            const QString& fileStem, const std::optional<RunInputs>& shown);
  static std::string DecimalSeparator();
  // Puts the last run into the view again, as a new run would be: after a
  // choice in the view changes what it shows of the run.
  void ShowLastRunAgain() {
    shownRun_ = 0;
    showsNoRun_ = false;
    Refresh();
  }
  // LastRun::Serial() of the run the view shows, 0 when none.
  std::uint64_t ShownRun() const { return showsNoRun_ ? 0 : shownRun_; }

 private:
  void Refresh();

  const LastRun& lastRun_;
  QLabel* inputs_;
  QVBoxLayout* content_;
  // LastRun::Serial() of the run the view shows: it holds none of its
  // results, which are the last run's to let go of.
  std::uint64_t shownRun_ = 0;
  bool showsNoRun_ = false;
};
