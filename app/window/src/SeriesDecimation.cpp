/*
 * Thins out a curve to about what the screen can show. The x range is divided into pixel columns,
 * and each column keeps its lowest and highest point, so narrow peaks survive. The x values have
 * to be in ascending order, since points are gathered into a column only while they follow each
 * other.
 */
#include "window/SeriesDecimation.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <vector>

QList<QPointF> DecimateForColumns(const double* x, const double* y, qsizetype count, int columns) {
  QList<QPointF> kept;
  // The thinned curve has at most two points per column plus the two ends, so a shorter one is
  // copied whole: with 100 columns, up to 202 points.
  if (count <= 2 || columns < 1 || count <= 2 * qsizetype(columns) + 2) {
    kept.reserve(count);
    for (qsizetype i = 0; i < count; ++i) kept.append({x[i], y[i]});
    return kept;
  }
  const double xFirst = x[0];
  const double width = x[count - 1] - xFirst;
  // Written with a negation so that a NaN width ends here too, before the division by it.
  if (!(width > 0)) return {{x[0], y[0]}, {x[count - 1], y[count - 1]}};

  const auto columnOf = [&](qsizetype i) {
    // A point at the right edge would get the number columns, one too many, and is put into the
    // last column.
    return std::min(columns - 1, int((x[i] - xFirst) / width * columns));
  };
  kept.reserve(2 * qsizetype(columns) + 2);
  kept.append({x[0], y[0]});
  qsizetype begin = 1;
  const qsizetype end = count - 1;  // the last point is appended at the end
  while (begin < end) {
    const int column = columnOf(begin);
    qsizetype stop = begin;
    qsizetype low = begin, high = begin;
    while (stop < end && columnOf(stop) == column) {
      if (y[stop] < y[low]) low = stop;
      if (y[stop] > y[high]) high = stop;
      ++stop;
    }
    // The two extremes are appended in the order of x, and a single point that is both is appended
    // once.
    const qsizetype earlier = std::min(low, high), later = std::max(low, high);
    kept.append({x[earlier], y[earlier]});
    if (later != earlier) kept.append({x[later], y[later]});
    begin = stop;
  }
  kept.append({x[count - 1], y[count - 1]});
  return kept;
}

QList<QPointF> DecimateForColumns(const QList<QPointF>& points, int columns) {
  std::vector<double> x(points.size()), y(points.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    x[i] = points[i].x();
    y[i] = points[i].y();
  }
  return DecimateForColumns(x.data(), y.data(), points.size(), columns);
}

int PlotColumns(const QChartView& view) {
  const double width = view.chart()->plotArea().width();
  // Before the chart is laid out its plot area has no width, and the view's width is used. A width
  // of 700 at a pixel ratio of 1.5 gives 1050 columns.
  return std::max(1, int((width > 0 ? width : view.width()) * view.devicePixelRatioF()));
}
