/*
 * Thins a curve for drawing by keeping the low and the high point of each pixel column, so that
 * narrow peaks survive. Points are fed in order through Add and collected by Take.
 */
#include "window/SeriesDecimation.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <vector>

// With 100 columns, a curve of up to 202 points counts as whole: that is as many as the thinned
// list reserves room for.
SeriesThinning::SeriesThinning(qsizetype count, int columns, double xFirst, double xLast)
    : count_(count),
      columns_(columns),
      xFirst_(xFirst),
      width_(xLast - xFirst),
      whole_(count <= 2 || columns < 1 || count <= 2 * qsizetype(columns) + 2) {
  kept_.reserve(whole_ ? count : 2 * qsizetype(columns) + 2);
}

void SeriesThinning::EndColumn() {
  if (!inColumn_) return;
  // The pair goes out in the order of the points' indices, so the line does not run backwards. One
  // point that is both low and high is written once.
  const Point& earlier = low_.index <= high_.index ? low_ : high_;
  const Point& later = low_.index <= high_.index ? high_ : low_;
  kept_.append({earlier.x, earlier.y});
  if (later.index != earlier.index) kept_.append({later.x, later.y});
  inColumn_ = false;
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
  // A plot area without a width gives way to the view's width. A width of 400 at a pixel ratio of
  // 1.5 makes 600 columns.
  return std::max(1, int((width > 0 ? width : view.width()) * view.devicePixelRatioF()));
}
