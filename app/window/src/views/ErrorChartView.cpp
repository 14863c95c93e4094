#include "window/views/ErrorChartView.h"

#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>

#include "window/chart/ChartPicture.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/PinnedCurves.h"
#include "window/chart/ThinnedCurves.h"
#include "window/run/LastRun.h"
#include "window/views/ErrorChart.h"

namespace {

// Room for the axes' labels and a few of their ticks.
constexpr QSize kLeastChartSize(400, 280);

}  // namespace

ErrorChartView::ErrorChartView(const LastRun& lastRun, const QWidget& mainWindow,
                               const PinnedCurves* pinned)
    : RunView(lastRun, View::Errors, mainWindow),
      lastRun_(lastRun),
      pinned_(pinned),
      errors_(new ErrorChart),
      chart_(new QChartView(errors_, this)) {
  picture_ = AddRunChart(chart_, *errors_, kLeastChartSize, QStringLiteral("errors"), shown_);
  resize(760, 520);
  if (pinned_ != nullptr)
    connect(pinned_, &PinnedCurves::Changed, this, [this] {
      const auto results = lastRun_.Results();
      // The run shown, with the runs kept now; a later run shows with them
      // when the view is next refreshed.
      if (results && ShownRun() == lastRun_.Serial()) ShowRun(*results);
    });
}

const std::vector<QLineSeries*>& ErrorChartView::Curves() const { return errors_->Curves(); }

const std::vector<std::vector<QLineSeries*>>& ErrorChartView::KeptCurves() const {
  return errors_->KeptCurves();
}

QLineSeries* ErrorChartView::ZeroLine() const { return errors_->ZeroLine(); }

void ErrorChartView::ShowRun(const RunResults& results) {
  const int columns =
      std::max(1, int(std::max(errors_->plotArea().width(), qreal(chart_->width())) *
                      chart_->devicePixelRatioF()));
  errors_->ShowRun(
      results.inputs.methods, ThinnedErrorsOf(results, columns),
      pinned_ != nullptr ? pinned_->ThinnedKeptErrors(columns) : std::vector<KeptErrors>());
  // Room for the legend's entries, the kept runs' among them, and a plot
  // beside them.
  chart_->setMinimumSize(LeastChartSizeForLegend(*errors_).expandedTo(kLeastChartSize));
  chart_->show();
  shown_ = results.inputs;
  picture_->SetAvailable(true);
}

void ErrorChartView::ShowNoRun() {
  errors_->Clear();
  chart_->hide();
  shown_.reset();
  picture_->SetAvailable(false);
}
