/*
 * Thins a curve to what a plot of a given width in pixels can show: the lowest and highest point
 * of each pixel column, besides the curve's ends. Points are added in order, and a long curve can
 * be thinned in consecutive pieces that Append joins before Take gives the result.
 */
#include "window/chart/SeriesDecimation.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <vector>

// A curve of no more than two points a column and two ends is kept whole, as thinning could not
// shorten it: with 100 columns, up to 202 points. The count and range are the whole curve's even
// for a piece of it, so that all pieces choose the same columns and the same way of keeping
// points.
SeriesThinning::SeriesThinning(qsizetype count, int columns, double xFirst, double xLast,
                               qsizetype firstIndex)
    : count_(count),
      columns_(columns),
      xFirst_(xFirst),
      width_(xLast - xFirst),
      whole_(count <= 2 || columns < 1 || count <= 2 * qsizetype(columns) + 2),
      next_(firstIndex) {}

// The later piece must begin where this one ends, as only the last column here is compared with
// the first one there.
void SeriesThinning::Append(SeriesThinning&& later) {
  points_.append(std::move(later.points_));
  first_.append(std::move(later.first_));
  last_.append(std::move(later.last_));
  auto from = later.keptColumns_.begin();
  // A column both pieces have points of: its lowest and highest as one
  // thinning of its points in order would find them, the first one of equal
  // values winning.
  if (!keptColumns_.empty() && from != later.keptColumns_.end() &&
      keptColumns_.back().column == from->column) {
    Column& at = keptColumns_.back();
    if (from->low.y < at.low.y) at.low = from->low;
    if (from->high.y > at.high.y) at.high = from->high;
    ++from;
  }
  keptColumns_.insert(keptColumns_.end(), from, later.keptColumns_.end());
  next_ = later.next_;
}

QList<QPointF> SeriesThinning::Take() {
  if (whole_) return std::move(points_);
  QList<QPointF> kept = std::move(first_);
  kept.reserve(2 * qsizetype(keptColumns_.size()) + 2);
  for (const Column& column : keptColumns_) {
    // The two extremes go out in the order of their points, so the line never runs backwards; a
    // column whose lowest and highest are one point gives it once.
    const Point& earlier = column.low.index <= column.high.index ? column.low : column.high;
    const Point& later = column.low.index <= column.high.index ? column.high : column.low;
    kept.append({earlier.x, earlier.y});
    if (later.index != earlier.index) kept.append({later.x, later.y});
  }
  kept.append(std::move(last_));
  return kept;
}

QList<QPointF> DecimateForColumns(const double* x, const double* y, qsizetype count, int columns) {
  if (count <= 0) return {};
  SeriesThinning thinning(count, columns, x[0], x[count - 1]);
  for (qsizetype i = 0; i < count; ++i) thinning.Add(x[i], y[i]);
  return thinning.Take();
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
  // Before the chart is laid out its plot area has no width, and the view's stands in. The result
  // is in device pixels, 600 at a ratio of 1.5 giving 900, and at least 1.
  return std::max(1, int((width > 0 ? width : view.width()) * view.devicePixelRatioF()));
}
