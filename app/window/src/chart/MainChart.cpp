#include "window/chart/MainChart.h"

#include <QtCharts/QChartView>

#include "window/chart/SeriesDecimation.h"

MainChart::MainChart(QWidget& window, QChartView& view,
                     const std::array<QLineSeries*, kSeriesCount>& series,
                     const std::array<QCheckBox*, kSeriesCount>& boxes)
    : window_(&window), view_(&view), series_(series), boxes_(boxes) {}

QChart& MainChart::Chart() const { return *view_->chart(); }

int MainChart::PlotWidth() const { return PlotColumns(*view_); }
