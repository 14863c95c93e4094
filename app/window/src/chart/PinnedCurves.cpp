/*
 * Draws the curves of kept runs beside those of the current run and keeps their visibility and
 * pens in step with it. Pinning or clearing changes runs_, then FollowRuns brings thinned_ into
 * line with it, and Redraw rebuilds series_ from both before Changed is emitted. The three lists
 * are read with the same run index, and the curves within a run by their place in CurvesOf, so a
 * change to the order of one must reach the others. Between redraws, a toggled box or a changed
 * pen alters the existing series in place.
 */
#include "window/chart/PinnedCurves.h"

#include <QAction>
#include <QCheckBox>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <cstddef>

#include "experiment/Curves.h"
#include "window/chart/AutomaticRange.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveLook.h"
#include "window/chart/SeriesDecimation.h"
#include "window/chart/SeriesOrder.h"
#include "window/chart/ThinnedCurves.h"
#include "window/common/UserLocale.h"
#include "window/run/LastRun.h"

PinnedCurves::PinnedCurves(const MainChart& chart, const LastRun& lastRun)
    : QObject(&chart.Window()), chart_(chart), lastRun_(lastRun) {
  FollowCurves();
  connect(&lastRun, &LastRun::Changed, this, &PinnedCurves::EnableItems);
  // The kept runs' entries make the legend longer than designed.
  connect(&chart.Chart(), &QChart::plotAreaChanged, this,
          [this] { FitLegendToChart(chart_.Chart()); });
}

void PinnedCurves::FollowCurves() {
  for (const CurveDescription& curve : chart_.Curves()) {
    QLineSeries* series = chart_.SeriesOf(curve);
    // Lets this be called again once curves are added: a second connection of the same series
    // would run the slots twice for each signal.
    if (followed_.contains(series)) continue;
    followed_.insert(series);
    connect(chart_.BoxOf(curve), &QCheckBox::toggled, this, &PinnedCurves::FollowBoxes);
    connect(series, &QXYSeries::penChanged, this, &PinnedCurves::FollowPens);
  }
}

void PinnedCurves::AddMenuItems(ChartMenu& menu) {
  constexpr ChartMenu::Reach everyWindow = ChartMenu::Reach::EveryWindow;
  pin_ = menu.AddAction(
      tr("Закрепить расчёт"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { PinLastRun(); },
      everyWindow);
  clear_ = menu.AddAction(
      tr("Убрать закреплённые"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
      [this] { Clear(); }, everyWindow);
  // As a test finds them.
  pin_->setObjectName(QStringLiteral("pinAction"));
  clear_->setObjectName(QStringLiteral("clearPinnedAction"));
  EnableItems();
}

namespace {

// The curves kept for `columns`, or else those `compute` gives, kept in
// place of the ones asked for longest ago.
template <class Curves, class Compute>
const Curves& Cached(std::vector<std::pair<int, Curves>>& cache, std::size_t widthsKept,
                     int columns, const Compute& compute) {
  for (const auto& [width, curves] : cache)
    if (width == columns) return curves;
  // A hit does not move its entry, so the front is the one computed first. With two widths kept,
  // asking for 800, 1000, 800 and then 1200 drops 800.
  if (cache.size() >= widthsKept) cache.erase(cache.begin());
  cache.emplace_back(columns, compute());
  // The reference points into the vector: the next width not found there may erase or move what it
  // refers to.
  return cache.back().second;
}

}  // namespace

const ThinnedSolutions& PinnedCurves::SolutionsOf(Thinned& run, int columns) {
  return Cached(run.solutions, kWidthsKept, columns, [&run, columns] {
    // The full arrays are held only weakly here, so they may be gone once nothing else owns them.
    // While they last they are thinned directly, and the locked pointer keeps them alive
    // meanwhile; otherwise the run's pass is computed again, which gives the same kind of result
    // without storing the arrays.
    if (const auto arrays = run.arrays.lock(); arrays != nullptr && !arrays->T.empty())
      return ThinnedSolutionsOf(*arrays, columns);
    ThinnedSolutions solutions;
    ThinRecomputedPass(run.run->pass, columns, &solutions, std::nullopt, nullptr);
    return solutions;
  });
}

const ThinnedErrors& PinnedCurves::ErrorsOf(Thinned& run, int columns) {
  return Cached(run.errors, kWidthsKept, columns, [&run, columns] {
    if (const auto arrays = run.arrays.lock(); arrays != nullptr && !arrays->T.empty())
      return ThinnedErrorsOf(*arrays, columns);
    // The solutions are left out of this pass by a null pointer and no column count, so only the
    // errors are thinned.
    ThinnedErrors errors;
    ThinRecomputedPass(run.run->pass, std::nullopt, nullptr, columns, &errors);
    return errors;
  });
}

void PinnedCurves::FollowRuns(const std::shared_ptr<const RunResults>& pinned) {
  std::vector<Thinned> thinned;
  for (const auto& run : runs_.Runs()) {
    // A run already followed keeps its entry with the widths cached in it, and only a new one
    // starts with empty caches. Walking runs_ rather than thinned_ gives the new list the order of
    // runs_ and drops the runs no longer kept.
    const auto drawn = std::find_if(thinned_.begin(), thinned_.end(),
                                    [&run](const Thinned& t) { return t.run == run; });
    thinned.push_back(drawn != thinned_.end() ? std::move(*drawn) : Thinned{run, pinned, {}, {}});
  }
  thinned_ = std::move(thinned);
}

std::vector<KeptErrors> PinnedCurves::ThinnedKeptErrors(int columns) const {
  std::vector<KeptErrors> kept;
  const std::vector<LabelledRun> labelled = Labelled();
  // Each run's label and its thinned errors are matched by index alone, which holds because
  // FollowRuns has put thinned_ in the order of runs_.
  for (std::size_t r = 0; r < thinned_.size(); ++r)
    kept.push_back(
        {labelled[r].label, labelled[r].results->inputs.methods, ErrorsOf(thinned_[r], columns)});
  return kept;
}

void PinnedCurves::PinLastRun() {
  const std::shared_ptr<const RunResults> results = lastRun_.Results();
  // A refused run leaves everything as it was, with no redraw and no signal.
  if (!runs_.Pin(results)) return;
  // Before Redraw, which reads an entry of thinned_ for every labelled run.
  FollowRuns(results);
  Redraw();
  emit Changed();
}

void PinnedCurves::Clear() {
  if (runs_.Empty()) return;
  runs_.Clear();
  FollowRuns();
  Redraw();
  // The range the run's own curves give, as a run would leave it.
  QChart& chart = chart_.Chart();
  // After Redraw has removed the pinned series, since the visible ones still in the chart decide
  // the range.
  FitAxesToCurves(chart, PointsOfOtherVisibleSeries(chart, {}));
  emit Changed();
}

std::vector<LabelledRun> PinnedCurves::Labelled() const {
  return runs_.Labelled(LocaleDecimalSeparator());
}

void PinnedCurves::Redraw() {
  QChart& chart = chart_.Chart();
  for (const auto& run : series_)
    for (QLineSeries* series : run) {
      // The chart owns a series until it is removed from it; after that the deletion is up to the
      // caller.
      chart.removeSeries(series);
      delete series;
    }
  series_.clear();
  const int columns = chart_.PlotWidth();
  const std::vector<LabelledRun> labelled = Labelled();
  for (std::size_t r = 0; r < labelled.size(); ++r) {
    const ThinnedSolutions& curves = SolutionsOf(thinned_[r], columns);
    std::vector<QLineSeries*> run;
    // The run's own methods, not those now in the chart: the thinned lists were made in this
    // order, so curves[c] belongs to described[c].
    const std::vector<CurveDescription> described = CurvesOf(labelled[r].results->inputs.methods);
    for (std::size_t c = 0; c < described.size(); ++c) {
      const CurveDescription& curve = described[c];
      auto* series = new QLineSeries(&chart);
      series->setName(QString::fromStdString(
          PinnedCurveTitle(CurveText(curve.title).toStdString(), labelled[r].label)));
      series->setPen(PinnedPenOf(chart_.SeriesOf(curve)->pen()));
      series->replace(curves[c]);
      AddOnEveryAxis(chart, *series);
      // Once in the chart, so that the legend hides the marker of a hidden one.
      series->setVisible(chart_.BoxOf(curve)->isChecked());
      run.push_back(series);
    }
    series_.push_back(run);
  }
  // The new series were added last and so lie over the run's own curves, which are now added again
  // to come out on top.
  RaiseRunsCurves();
  FitLegendToChart(chart);
  EnableItems();
}

void PinnedCurves::RaiseRunsCurves() {
  if (series_.empty()) return;  // the run's own are over everything already
  QChart& chart = chart_.Chart();
  for (const CurveDescription& curve : chart_.Curves())
    DrawOverTheOthers(chart, *chart_.SeriesOf(curve));
}

void PinnedCurves::FollowBoxes() {
  // Bounded by both lists, since runs_ changes before Redraw has rebuilt series_ to match.
  for (std::size_t r = 0; r < series_.size() && r < runs_.Size(); ++r) {
    const std::vector<CurveDescription> curves = CurvesOf(runs_.Runs()[r]->inputs.methods);
    for (std::size_t c = 0; c < curves.size(); ++c)
      series_[r][c]->setVisible(chart_.BoxOf(curves[c])->isChecked());
  }
  // A hidden series takes its marker out of the legend and a shown one brings it back, so the
  // legend's length changes with the boxes.
  FitLegendToChart(chart_.Chart());
}

void PinnedCurves::FollowPens() {
  // The line style of "Различать линии" and the presentation's width and
  // colour alike.
  for (std::size_t r = 0; r < series_.size() && r < runs_.Size(); ++r) {
    const std::vector<CurveDescription> curves = CurvesOf(runs_.Runs()[r]->inputs.methods);
    for (std::size_t c = 0; c < curves.size(); ++c)
      series_[r][c]->setPen(PinnedPenOf(chart_.SeriesOf(curves[c])->pen()));
  }
}

void PinnedCurves::EnableItems() {
  // The last run may change before AddMenuItems has made the two actions; AddMenuItems calls this
  // again when they exist.
  if (pin_ == nullptr) return;
  const auto results = lastRun_.Results();
  pin_->setEnabled(results != nullptr && runs_.CanPin(*results));
  clear_->setEnabled(!runs_.Empty());
}
