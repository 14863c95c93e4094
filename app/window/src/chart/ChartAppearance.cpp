/*
 * Controls how the main chart's curves are drawn: their pens, the marks on grid points and the
 * colours of the legend. Two checkable menu items hold the choices, which are saved as they change
 * and restored at construction. Each Apply method sets its aspect afresh for all curves from the
 * present state, so it can be called at any time. FollowCurves connects series not met before and
 * then applies everything, so it has to be called again when the chart gains curves.
 */
#include "window/chart/ChartAppearance.h"

#include <QAction>
#include <QCheckBox>
#include <QSettings>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <vector>

#include "experiment/Curves.h"
#include "window/chart/ChartFonts.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/CurveLook.h"
#include "window/common/RememberedSettings.h"
#include "window/common/UserLocale.h"
#include "window/run/LastRun.h"

namespace {

struct Curve {
  const CurveDescription* description;
  QLineSeries* series;
  QCheckBox* box;
};

// The curves of the chart's methods, each with its description.
struct Curves {
  // The entries point into the object's own list of descriptions, which must not change after this
  // loop. A copy of the object would still point into the list it was copied from.
  explicit Curves(const MainChart& chart) : descriptions(chart.Curves()) {
    for (const CurveDescription& curve : descriptions)
      curves.push_back({&curve, chart.SeriesOf(curve), chart.BoxOf(curve)});
  }
  std::vector<Curve>::const_iterator begin() const { return curves.begin(); }
  std::vector<Curve>::const_iterator end() const { return curves.end(); }

  std::vector<CurveDescription> descriptions;
  std::vector<Curve> curves;
};

constexpr qreal kGridPointSize = 7;
const QColor kGreyed(160, 160, 160);

}  // namespace

ChartAppearance::ChartAppearance(const MainChart& mainChart, const LastRun& lastRun,
                                 ChartMenu& menu)
    : QObject(&mainChart.Window()), chart_(mainChart), lastRun_(lastRun) {
  QChart& chart = mainChart.Chart();
  chart.setLocale(NumbersLocale());  // the user's, as every field and caption has it
  chart.setLocalizeNumbers(true);
  UseChartFontFamily(chart);

  const QSettings settings;
  distinguishLines_ = menu.AddAction(tr("Различать линии"), QKeySequence(), [this] {
    SetDistinguishesLines(distinguishLines_->isChecked());
  });
  distinguishLines_->setCheckable(true);
  distinguishLines_->setChecked(RememberedChoice(settings, kDistinguishLinesKey, false));
  gridPoints_ = menu.AddAction(tr("Точки сетки"), QKeySequence(),
                               [this] { SetMarksGridPoints(gridPoints_->isChecked()); });
  gridPoints_->setCheckable(true);
  gridPoints_->setChecked(RememberedChoice(settings, kGridPointsKey, false));

  connect(&lastRun, &LastRun::Changed, this, &ChartAppearance::ApplyGridPoints);
  // Comes last, because the Apply methods it calls read the two menu items restored above.
  FollowCurves();
}

void ChartAppearance::FollowCurves() {
  for (const Curve& curve : Curves(chart_)) {
    // A series already followed is passed over; connecting it again would run its handlers twice
    // for each signal.
    if (followed_.contains(curve.series)) continue;
    followed_.insert(curve.series);
    curve.series->setMarkerSize(kGridPointSize);
    connect(curve.box, &QCheckBox::toggled, this, &ChartAppearance::ApplyLegend);
    // A curve that has just been drawn with more points than are marked
    // loses its marks at once, before the run's message boxes.
    connect(curve.series, &QXYSeries::pointsReplaced, this, [this, series = curve.series] {
      // N steps have N + 1 grid points, so this limit matches the one ApplyGridPoints sets on N.
      // Marks are only taken away here; ApplyGridPoints brings them back when the run is
      // announced.
      if (series->count() > kMaxStepsMarked + 1) series->setPointsVisible(false);
    });
  }
  ApplyPens();
  ApplyGridPoints();
  ApplyLegend();
}

bool ChartAppearance::DistinguishesLines() const { return distinguishLines_->isChecked(); }

void ChartAppearance::SetDistinguishesLines(bool on) {
  distinguishLines_->setChecked(on);
  QSettings().setValue(kDistinguishLinesKey, on);
  ApplyPens();
}

bool ChartAppearance::MarksGridPoints() const { return gridPoints_->isChecked(); }

void ChartAppearance::SetMarksGridPoints(bool on) {
  gridPoints_->setChecked(on);
  QSettings().setValue(kGridPointsKey, on);
  ApplyGridPoints();
}

void ChartAppearance::SetCurvesLook(Look look) {
  look_ = look;
  ApplyPens();
}

void ChartAppearance::ApplyPens() {
  for (const Curve& curve : Curves(chart_))
    curve.series->setPen(PenOf(*curve.description, look_, DistinguishesLines()));
  // The legend takes its marker colours from the pens, so it has to follow them.
  ApplyLegend();
}

void ChartAppearance::ApplyGridPoints() {
  const auto results = lastRun_.Results();
  // Without a run there is no step count to judge by, and nothing is marked.
  const bool marked = MarksGridPoints() && results && results->inputs.N <= kMaxStepsMarked;
  for (const Curve& curve : Curves(chart_)) curve.series->setPointsVisible(marked);
}

// Greys the legend entries of curves whose box is not ticked and gives the others their pen's
// colour and the legend's own label colour.
void ChartAppearance::ApplyLegend() {
  QLegend& legend = *chart_.Chart().legend();
  for (const Curve& curve : Curves(chart_)) {
    const bool on = curve.box->isChecked();
    for (QLegendMarker* marker : legend.markers(curve.series)) {
      marker->setBrush(on ? curve.series->pen().color() : kGreyed);
      marker->setLabelBrush(on ? legend.labelColor() : kGreyed);
    }
  }
}
