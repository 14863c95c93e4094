/*
 * Shows the last run's phase plane, Z against Y, in a window of its own. ShowRun works out the
 * plane for the chart's width in columns, draws it and records the run's inputs in shown_;
 * ShowNoRun takes all of this back. The picture made by AddRunChart reads shown_ by reference for
 * its captions and file name, so shown_ is set before the picture is made available.
 */
#include "window/views/PhasePlaneView.h"

#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "window/chart/ChartPicture.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/SeriesDecimation.h"
#include "window/views/PhasePlaneChart.h"

namespace {

// Room for the axes' labels and a few of their ticks, and a plane about
// square.
constexpr QSize kLeastChartSize(420, 380);

}  // namespace

PhasePlaneView::PhasePlaneView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, View::PhasePlane, mainWindow),
      plane_(new PhasePlaneChart),
      chart_(new QChartView(plane_, this)) {
  picture_ = AddRunChart(chart_, *plane_, kLeastChartSize, QStringLiteral("phase"), shown_);
  resize(640, 620);
}

const std::vector<QLineSeries*>& PhasePlaneView::Curves() const { return plane_->Curves(); }

const std::vector<PhaseArrow>& PhasePlaneView::Arrows() const { return plane_->Arrows(); }

void PhasePlaneView::ShowRun(const RunResults& results) {
  plane_->ShowPlane(PhasePlaneOf(results, PlotColumns(*chart_)));
  // Measured after ShowPlane, which may have changed the legend's entries. The larger of each
  // dimension wins: 500 by 300 against 420 by 380 gives 500 by 380.
  chart_->setMinimumSize(LeastChartSizeForLegend(*plane_).expandedTo(kLeastChartSize));
  chart_->show();
  shown_ = results.inputs;
  picture_->SetAvailable(true);
}

void PhasePlaneView::ShowNoRun() {
  plane_->Clear();
  chart_->hide();
  shown_.reset();
  picture_->SetAvailable(false);
}
