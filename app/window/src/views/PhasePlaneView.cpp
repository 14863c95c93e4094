#include "window/views/PhasePlaneView.h"

#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "window/chart/ChartPicture.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/SeriesDecimation.h"
#include "window/common/SaveDialog.h"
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
  chart_->setObjectName(QStringLiteral("chart"));  // as a test finds it
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumSize(kLeastChartSize);
  Content()->addWidget(chart_);
  picture_ = new ChartPicture(
      *chart_,
      [this] {
        return CaptionsOfTitledAxes(
            *plane_, shown_ ? QString::fromStdString(DescribeInputs(*shown_, DecimalSeparator()))
                            : QString());
      },
      [this] { return RunFileName(QStringLiteral("phase"), shown_ ? shown_->N : 0); }, this);
  picture_->AddContextMenu();
  picture_->SetAvailable(false);
  resize(640, 620);
}

const std::vector<QLineSeries*>& PhasePlaneView::Curves() const { return plane_->Curves(); }

const std::vector<PhaseArrow>& PhasePlaneView::Arrows() const { return plane_->Arrows(); }

void PhasePlaneView::ShowRun(const RunResults& results) {
  plane_->ShowPlane(PhasePlaneOf(results, PlotColumns(*chart_)));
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
