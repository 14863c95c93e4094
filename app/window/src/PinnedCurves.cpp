/*
 * Keeps the curves of earlier runs on the main chart beside those of the current run. Pinning and
 * clearing change runs_, and Redraw then rebuilds series_ from it: one array of line series per
 * kept run, in the order of kCurves. Switching a check box or changing a pen rebuilds nothing; the
 * new state is copied onto the series already there. The two menu actions are enabled according to
 * lastRun_ and runs_, so EnableItems has to run after a change of either.
 */
#include "window/PinnedCurves.h"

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
#include "window/AutomaticRange.h"
#include "window/ChartMenu.h"
#include "window/ChartPresentation.h"
#include "window/CurveLook.h"
#include "window/FormControls.h"
#include "window/LastRun.h"
#include "window/SeriesDecimation.h"
#include "window/SeriesOrder.h"
#include "window/Unit1.h"
#include "window/UserLocale.h"

PinnedCurves::PinnedCurves(TForm1& form, const LastRun& lastRun)
    : QObject(&form), form_(form), lastRun_(lastRun) {
  // toggled also reports a box changed from code, so the kept curves follow whichever way the box
  // was switched.
  for (const CurveDescription& curve : kCurves) {
    connect(CheckBoxOf(form, curve.box), &QCheckBox::toggled, this, &PinnedCurves::FollowBoxes);
    connect(SeriesOf(form, curve.series), &QXYSeries::penChanged, this, &PinnedCurves::FollowPens);
  }
  connect(&lastRun, &LastRun::Changed, this, &PinnedCurves::EnableItems);
  // The kept runs' entries make the legend longer than designed.
  connect(form.Chart1->chart(), &QChart::plotAreaChanged, this,
          [this] { FitLegendToChart(*form_.Chart1->chart()); });
}

void PinnedCurves::AddMenuItems(ChartMenu& menu) {
  constexpr ChartMenu::Reach everyWindow = ChartMenu::Reach::EveryWindow;
  pin_ = menu.AddAction(
      tr("Закрепить расчёт"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { PinLastRun(); },
      everyWindow);
  clear_ = menu.AddAction(
      tr("Убрать закреплённые"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
      [this] { Clear(); }, everyWindow);
  EnableItems();
}

void PinnedCurves::PinLastRun() {
  // When Pin refuses, nothing is redrawn and Changed isn't emitted.
  if (!runs_.Pin(lastRun_.Results())) return;
  Redraw();
  emit Changed();
}

void PinnedCurves::Clear() {
  if (runs_.Empty()) return;
  runs_.Clear();
  Redraw();
  // The range the run's own curves give, as a run would leave it.
  QChart& chart = *form_.Chart1->chart();
  FitAxesToCurves(chart, PointsOfOtherVisibleSeries(chart, {}));
  emit Changed();
}

std::vector<LabelledRun> PinnedCurves::Labelled() const {
  return runs_.Labelled(LocaleDecimalSeparator());
}

void PinnedCurves::Redraw() {
  QChart& chart = *form_.Chart1->chart();
  for (const auto& run : series_)
    for (QLineSeries* series : run) {
      // removeSeries hands the ownership back from the chart, so the series has to be deleted
      // here.
      chart.removeSeries(series);
      delete series;
    }
  series_.clear();
  const int columns = PlotColumns(*form_.Chart1);
  for (const LabelledRun& kept : Labelled()) {
    const RunResults& results = *kept.results;
    // The index into run is the index into kCurves; FollowBoxes and FollowPens rely on it to pair
    // a kept curve with its box and its pen.
    std::array<QLineSeries*, kSeriesCount> run{};
    for (std::size_t c = 0; c < kCurves.size(); ++c) {
      const CurveDescription& curve = kCurves[c];
      auto* series = new QLineSeries(&chart);
      series->setName(QString::fromStdString(
          PinnedCurveTitle(CurveText(curve.title).toStdString(), kept.label)));
      series->setPen(PinnedPenOf(SeriesOf(form_, curve.series)->pen()));
      const TGridArray& values = results.*curve.values;
      // A point needs both a T and a value, hence the shorter of the two lengths.
      const qsizetype count = qsizetype(std::min(values.size(), results.T.size()));
      series->replace(DecimateForColumns(results.T.data(), values.data(), count, columns));
      AddOnEveryAxis(chart, *series);
      // Once in the chart, so that the legend hides the marker of a hidden one.
      series->setVisible(CheckBoxOf(form_, curve.box)->isChecked());
      run[c] = series;
    }
    series_.push_back(run);
  }
  // The series just added lie over the run's own, which are therefore put back on top.
  RaiseRunsCurves();
  FitLegendToChart(chart);
  EnableItems();
}

void PinnedCurves::RaiseRunsCurves() {
  if (series_.empty()) return;  // the run's own are over everything already
  QChart& chart = *form_.Chart1->chart();
  // Each call takes a series out and adds it again as the last, so the run's curves end up in the
  // order of kCurves among themselves.
  for (const CurveDescription& curve : kCurves)
    DrawOverTheOthers(chart, *SeriesOf(form_, curve.series));
}

void PinnedCurves::FollowBoxes() {
  for (const auto& run : series_)
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      run[c]->setVisible(CheckBoxOf(form_, kCurves[c].box)->isChecked());
  FitLegendToChart(*form_.Chart1->chart());
}

void PinnedCurves::FollowPens() {
  // The line style of "Различать линии" and the presentation's width and
  // colour alike.
  for (const auto& run : series_)
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      run[c]->setPen(PinnedPenOf(SeriesOf(form_, kCurves[c].series)->pen()));
}

void PinnedCurves::EnableItems() {
  // LastRun::Changed is connected in the constructor, so it can arrive before AddMenuItems has
  // made the actions.
  if (pin_ == nullptr) return;
  const auto results = lastRun_.Results();
  pin_->setEnabled(results != nullptr && runs_.CanPin(*results));
  clear_->setEnabled(!runs_.Empty());
}
