#pragma once

#include <QList>
#include <QPointF>
#include <algorithm>
#include <vector>

class QChartView;

// Up to this many points a series is drawn point for point (N <= 5500).
inline constexpr qsizetype kMaxPointsDrawnInFull = 5501;

// The points of a series, x ascending, thinned as they are given one after
// the other to what `columns` pixel columns can show: the first and last
// point, and in each column its lowest and highest point, in the order of x.
// The curve's outline at that width is unchanged. A short series comes back
// whole. The series itself is not held, only what is kept of each column.
//
// A series can be thinned in pieces, each by a thinning of its own, and the
// pieces joined in their order (Append): the points kept are those of one
// thinning of the whole series, provided no y is a NaN.
class SeriesThinning {
 public:
  // For a series of `count` points from x = xFirst to x = xLast, given from
  // its point `firstIndex` on.
  SeriesThinning(qsizetype count, int columns, double xFirst, double xLast,
                 qsizetype firstIndex = 0);

  // The next point.
  void Add(double x, double y) {
    const qsizetype i = next_++;
    if (whole_) {
      points_.append({x, y});
      return;
    }
    if (i == 0) {
      first_.append({x, y});
      return;
    }
    if (i == count_ - 1) {
      last_.append({x, y});
      return;
    }
    if (!(width_ > 0)) return;  // the ends alone
    const int column = std::min(columns_ - 1, int((x - xFirst_) / width_ * columns_));
    if (!keptColumns_.empty() && keptColumns_.back().column == column) {
      Column& at = keptColumns_.back();
      if (y < at.low.y) at.low = {x, y, i};
      if (y > at.high.y) at.high = {x, y, i};
      return;
    }
    keptColumns_.push_back({column, {x, y, i}, {x, y, i}});
  }

  // Joins the thinning of the points that follow those given to this one.
  void Append(SeriesThinning&& later);

  // The points kept, once all have been given.
  QList<QPointF> Take();

 private:
  struct Point {
    double x, y;
    qsizetype index;
  };
  // The lowest and highest of a run of points in one column.
  struct Column {
    int column;
    Point low, high;
  };

  qsizetype count_;
  int columns_;
  double xFirst_;
  double width_;
  bool whole_;
  qsizetype next_;
  QList<QPointF> points_;        // a short series' every point
  QList<QPointF> first_, last_;  // the series' first and last point, once given
  std::vector<Column> keptColumns_;
};

// The points (x[i], y[i]), x ascending, thinned by SeriesThinning.
QList<QPointF> DecimateForColumns(const double* x, const double* y, qsizetype count, int columns);

// The same for points already in a list.
QList<QPointF> DecimateForColumns(const QList<QPointF>& points, int columns);

// The pixel columns of the view's plot area, or of the whole view before the
// chart has been laid out: what a series drawn in it is thinned to.
int PlotColumns(const QChartView& view);
