#pragma once

#include <QObject>
#include <QSet>
#include <memory>
#include <utility>
#include <vector>

#include "experiment/ExperimentWindow.h"
#include "experiment/PinnedRuns.h"
#include "window/chart/MainChart.h"
#include "window/chart/ThinnedCurves.h"

class ChartMenu;
class LastRun;
class QAction;
class QLineSeries;

// Runs kept on the main chart for comparison with the later ones:
// "Закрепить расчёт" (Ctrl+K) keeps the last run's curves, drawn in the
// colours of the run's own but lighter and thinner (PinnedPenOf), under the
// curves of the runs that follow, each named after its curve and its run
// ("Y, N = 10"); at most kMaxPinnedRuns, a fourth dropping the oldest.
// "Убрать закреплённые" (Ctrl+Shift+K) removes them all. A curve's check box
// shows and hides its kept copies with it, and the line styles of
// "Различать линии" are theirs too. Nothing of them is remembered between
// sessions. Without a kept run the chart has the run's own series alone, in
// their order.
//
// A kept run holds none of its arrays (PinnedRun): what the chart and the
// views draw of it is thinned to their widths once, from the run's arrays
// while it is still the last run and from its pass computed again after,
// and kept for the last few widths each asked for.
class PinnedCurves : public QObject {
  Q_OBJECT

 public:
  PinnedCurves(const MainChart& chart, const LastRun& lastRun);

  // The two items, in the chart's menu for every window.
  void AddMenuItems(ChartMenu& menu);

  // Keeps the last run, unless it cannot be kept (PinnedRuns::CanPin).
  void PinLastRun();
  void Clear();

  const PinnedRuns& Runs() const { return runs_; }
  // Each kept run with its label, oldest first (PinnedRuns::Labelled, with
  // the locale's decimal separator).
  std::vector<LabelledRun> Labelled() const;
  // Each kept run's series in the order of its curves (CurvesOf its
  // methods), oldest run first.
  const std::vector<std::vector<QLineSeries*>>& Series() const { return series_; }
  // Each kept run's errors thinned to `columns` pixel columns, with its
  // label, oldest first: what the error view and the lab report draw.
  std::vector<KeptErrors> ThinnedKeptErrors(int columns) const;
  // The boxes and pens of the curves of the chart's methods followed, those
  // it has newly among them too.
  void FollowCurves();

 signals:
  // Runs were kept or removed.
  void Changed();

 private:
  // The chart's series of the kept runs made anew from Runs(), under the
  // run's own.
  void Redraw();
  // The run's own series moved over the kept runs' series, their legend's look
  // kept.
  void RaiseRunsCurves();
  void FollowBoxes();
  void FollowPens();
  void EnableItems();

  // What has been drawn of a kept run, for the widths last asked for.
  struct Thinned {
    std::shared_ptr<const PinnedRun> run;
    // The results it was kept from, while they last with their arrays.
    std::weak_ptr<const RunResults> arrays;
    std::vector<std::pair<int, ThinnedSolutions>> solutions;
    std::vector<std::pair<int, ThinnedErrors>> errors;
  };
  // The widths of each kind kept for each run: the main chart's, the error
  // view's and the lab report's.
  static constexpr std::size_t kWidthsKept = 2;
  static const ThinnedSolutions& SolutionsOf(Thinned& run, int columns);
  static const ThinnedErrors& ErrorsOf(Thinned& run, int columns);
  // thinned_ made to follow Runs(), with what was drawn of the runs kept.
  void FollowRuns(const std::shared_ptr<const RunResults>& pinned = nullptr);

  MainChart chart_;
  const LastRun& lastRun_;
  PinnedRuns runs_;
  mutable std::vector<Thinned> thinned_;  // in the order of Runs()
  std::vector<std::vector<QLineSeries*>> series_;
  QSet<const QLineSeries*> followed_;  // the run's own series whose boxes and pens it follows
  QAction* pin_ = nullptr;
  QAction* clear_ = nullptr;
};
