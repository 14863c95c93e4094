#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "experiment/ExperimentWindow.h"
#include "experiment/PinnedRuns.h"

class ChartMenu;
class LastRun;
class QAction;
class QLineSeries;
class TForm1;

// Runs kept on the main chart for comparison with the later ones:
// "Закрепить расчёт" (Ctrl+K) keeps the last run's six curves, drawn in the
// colours of the run's own but lighter and thinner (PinnedPenOf), under the
// curves of the runs that follow, each named after its curve and its run
// ("Y, N = 10"); at most kMaxPinnedRuns, a fourth dropping the oldest.
// "Убрать закреплённые" (Ctrl+Shift+K) removes them all. A curve's check box
// shows and hides its kept copies with it, and the line styles of
// "Различать линии" are theirs too. Nothing of them is remembered between
// sessions. Without a kept run the chart has the run's six series alone, in
// their order.
class PinnedCurves : public QObject {
  Q_OBJECT

 public:
  PinnedCurves(TForm1& form, const LastRun& lastRun);

  // The two items, in the chart's menu for every window.
  void AddMenuItems(ChartMenu& menu);
  QAction* PinAction() const { return pin_; }
  QAction* ClearAction() const { return clear_; }

  // Keeps the last run, unless it cannot be kept (PinnedRuns::CanPin).
  void PinLastRun();
  void Clear();

  const PinnedRuns& Runs() const { return runs_; }
  // Each kept run with its label, oldest first (PinnedRuns::Labelled, with
  // the locale's decimal separator).
  std::vector<LabelledRun> Labelled() const;
  // Each kept run's six series in the table's order, oldest run first.
  const std::vector<std::array<QLineSeries*, kSeriesCount>>& Series() const { return series_; }

 signals:
  // Runs were kept or removed.
  void Changed();

 private:
  // The chart's series of the kept runs made anew from Runs(), under the
  // run's own six.
  void Redraw();
  // The run's own six moved over the kept runs' series, their legend's look
  // kept.
  void RaiseRunsCurves();
  void FollowBoxes();
  void FollowPens();
  void EnableItems();

  TForm1& form_;
  const LastRun& lastRun_;
  PinnedRuns runs_;
  std::vector<std::array<QLineSeries*, kSeriesCount>> series_;
  QAction* pin_ = nullptr;
  QAction* clear_ = nullptr;
};
