#include "window/chart/AutomaticRange.h"

#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kAutomaticTickCount = 5;  // a new axis's

}  // namespace

QList<QList<QPointF>> PointsOfOtherVisibleSeries(const QChart& chart,
                                                 const QList<const QAbstractSeries*>& own) {
  QList<QList<QPointF>> points;
  for (const QAbstractSeries* series : chart.series())
    if (const auto* line = qobject_cast<const QXYSeries*>(series);
        line != nullptr && line->isVisible() && !own.contains(series) &&
        !line->property(kOutOfRangeProperty).toBool())
      points << line->points();
  return points;
}

bool FitAxesToCurves(QChart& chart, const QList<QList<QPointF>>& curves) {
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
  double minY = minX, maxY = -minX;
  for (const QList<QPointF>& points : curves) {
    for (const QPointF& p : points) {
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  }
  if (minX > maxX) return false;
  const auto widen = [](double& low, double& high) {
    if (low < high) return;
    const double pad = low == 0 ? 1 : std::abs(low) * 0.05;
    low -= pad;
    high += pad;
  };
  widen(minX, maxX);
  widen(minY, maxY);
  const auto axes = chart.axes();
  for (QAbstractAxis* axis : axes) {
    auto* valueAxis = qobject_cast<QValueAxis*>(axis);
    if (valueAxis == nullptr) continue;
    if (axis->orientation() == Qt::Horizontal) {
      valueAxis->setRange(minX, maxX);
    } else {
      valueAxis->setRange(minY, maxY);
      // Nice numbers start from the axis's tick count and change it: from the
      // same count every time, the range depends on the curves alone, and a
      // return to it gives the range the run gave.
      valueAxis->setTickCount(kAutomaticTickCount);
      valueAxis->applyNiceNumbers();
    }
  }
  return true;
}
