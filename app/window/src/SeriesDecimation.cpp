#include "window/SeriesDecimation.h"

#include <algorithm>

QList<QPointF> DecimateForColumns(const QList<QPointF>& points, int columns) {
  if (points.size() <= 2 || columns < 1 || points.size() <= 2 * qsizetype(columns) + 2)
    return points;
  const double xFirst = points.front().x();
  const double width = points.back().x() - xFirst;
  if (!(width > 0)) return {points.front(), points.back()};

  const auto columnOf = [&](const QPointF& p) {
    return std::min(columns - 1, int((p.x() - xFirst) / width * columns));
  };
  QList<QPointF> kept;
  kept.reserve(2 * columns + 2);
  kept.append(points.front());
  qsizetype begin = 1;
  const qsizetype end = points.size() - 1;  // the last point is appended at the end
  while (begin < end) {
    const int column = columnOf(points[begin]);
    qsizetype stop = begin;
    qsizetype low = begin, high = begin;
    while (stop < end && columnOf(points[stop]) == column) {
      if (points[stop].y() < points[low].y()) low = stop;
      if (points[stop].y() > points[high].y()) high = stop;
      ++stop;
    }
    kept.append(points[std::min(low, high)]);
    if (low != high) kept.append(points[std::max(low, high)]);
    begin = stop;
  }
  kept.append(points.back());
  return kept;
}
