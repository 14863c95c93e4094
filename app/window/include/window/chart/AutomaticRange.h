#pragma once

#include <QList>
#include <QPointF>

class QAbstractSeries;
class QChart;

// The range a run gives the chart's axes: the horizontal axis from the least
// to the greatest x of the curves' points, the vertical one from the least to
// the greatest y widened to nice numbers (from five ticks, whatever the axis
// had before, so that the same curves always give the same range); a range
// of one value is widened by 5 % of it each way (by 1 about 0). Without any
// point the axes keep their range and the result is false.
bool FitAxesToCurves(QChart& chart, const QList<QList<QPointF>>& curves);

// A series with this property true gives the chart no range: the curve of a
// method whose values left any sensible range (UnstableCurves).
inline constexpr char kOutOfRangeProperty[] = "outOfRange";

// The points of each visible series of `chart` but those of `own` and those
// out of range, in the chart's order: the kept runs' curves drawn beside a
// run's own.
QList<QList<QPointF>> PointsOfOtherVisibleSeries(const QChart& chart,
                                                 const QList<const QAbstractSeries*>& own);
