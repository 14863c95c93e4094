#pragma once

#include <QList>
#include <QPointF>

class QChartView;

// Up to this many points a series is drawn point for point (N <= 5500).
inline constexpr qsizetype kMaxPointsDrawnInFull = 5501;

// The points (x[i], y[i]), x ascending, thinned to what `columns` pixel
// columns can show: the first and last point, and in each column its lowest
// and highest point, in the order of x. The curve's outline at that width is
// unchanged. Short series come back whole.
QList<QPointF> DecimateForColumns(const double* x, const double* y, qsizetype count, int columns);

// The same for points already in a list.
QList<QPointF> DecimateForColumns(const QList<QPointF>& points, int columns);

// The pixel columns of the view's plot area, or of the whole view before the
// chart has been laid out: what a series drawn in it is thinned to.
int PlotColumns(const QChartView& view);
