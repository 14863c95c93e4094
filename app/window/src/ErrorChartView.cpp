#include "window/ErrorChartView.h"

#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>

#include "window/ErrorChart.h"

ErrorChartView::ErrorChartView(const LastRun& lastRun, QWidget* parent)
    : RunView(lastRun, QString::fromUtf8("Погрешность"), parent),
      errors_(new ErrorChart),
      chart_(new QChartView(errors_, this)) {
  chart_->setRenderHint(QPainter::Antialiasing);
  Content()->addWidget(chart_);
  resize(760, 520);
}

const std::array<QLineSeries*, 4>& ErrorChartView::Curves() const { return errors_->Curves(); }

QLineSeries* ErrorChartView::ZeroLine() const { return errors_->ZeroLine(); }

void ErrorChartView::ShowRun(const RunResults& results) {
  const int columns =
      std::max(1, int(std::max(errors_->plotArea().width(), qreal(chart_->width())) *
                      chart_->devicePixelRatioF()));
  errors_->ShowRun(results, columns);
  chart_->show();
}

void ErrorChartView::ShowNoRun() {
  errors_->Clear();
  chart_->hide();
}
