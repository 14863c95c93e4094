/*
 * Keeps the addresses of the window and view it is given, so both must outlive it, and asks the
 * view for its chart at each call.
 */
#include "window/chart/MainChart.h"

#include <QtCharts/QChartView>
#include <utility>

#include "window/chart/SeriesDecimation.h"

MainChart::MainChart(QWidget& window, QChartView& view, Controls controls)
    : window_(&window), view_(&view), controls_(std::move(controls)) {}

QChart& MainChart::Chart() const { return *view_->chart(); }

int MainChart::PlotWidth() const { return PlotColumns(*view_); }
