#pragma once

#include <QList>
#include <QPointF>
#include <algorithm>
#include <utility>

class QChartView;

// Up to this many points a series is drawn point for point (N <= 5500).
inline constexpr qsizetype kMaxPointsDrawnInFull = 5501;

// The points of a series, x ascending, thinned as they are given one after
// the other to what `columns` pixel columns can show: the first and last
// point, and in each column its lowest and highest point, in the order of x.
// The curve's outline at that width is unchanged. A short series comes back
// whole. Neither the series nor more than a column of it is held.
class SeriesThinning {
 public:
  // For a series of `count` points from x = xFirst to x = xLast.
  SeriesThinning(qsizetype count, int columns, double xFirst, double xLast);

  // The next point; `count` of them, no more.
  void Add(double x, double y) {
    const qsizetype i = added_++;
    if (whole_ || i == 0) {
      kept_.append({x, y});
      return;
    }
    if (i == count_ - 1) {
      EndColumn();
      kept_.append({x, y});
      return;
    }
    if (!(width_ > 0)) return;  // the ends alone
    const int column = std::min(columns_ - 1, int((x - xFirst_) / width_ * columns_));
    if (inColumn_ && column == column_) {
      if (y < low_.y) low_ = {x, y, i};
      if (y > high_.y) high_ = {x, y, i};
      return;
    }
    EndColumn();
    column_ = column;
    low_ = high_ = {x, y, i};
    inColumn_ = true;
  }

  // The points kept, once all have been given.
  QList<QPointF> Take() { return std::move(kept_); }

 private:
  struct Point {
    double x, y;
    qsizetype index;
  };
  // The column's lowest and highest points, in the order of x.
  void EndColumn();

  const qsizetype count_;
  const int columns_;
  const double xFirst_;
  const double width_;
  bool whole_;
  qsizetype added_ = 0;
  bool inColumn_ = false;
  int column_ = 0;
  Point low_{}, high_{};
  QList<QPointF> kept_;
};

// The points (x[i], y[i]), x ascending, thinned by SeriesThinning.
QList<QPointF> DecimateForColumns(const double* x, const double* y, qsizetype count, int columns);

// The same for points already in a list.
QList<QPointF> DecimateForColumns(const QList<QPointF>& points, int columns);

// The pixel columns of the view's plot area, or of the whole view before the
// chart has been laid out: what a series drawn in it is thinned to.
int PlotColumns(const QChartView& view);
