#pragma once

#include <QList>
#include <QPointF>

// Up to this many points a series is drawn point for point (N <= 5500).
inline constexpr qsizetype kMaxPointsDrawnInFull = 5501;

// Points sorted by x, thinned to what `columns` pixel columns can show: the
// first and last point, and in each column its lowest and highest point, in
// the order of x. The curve's outline at that width is unchanged.
QList<QPointF> DecimateForColumns(const QList<QPointF>& points, int columns);
