#pragma once

#include <QtCharts/QChart>
#include <array>

#include "experiment/RunResults.h"

class QLineSeries;

// The chart of the error view and of the lab report: the signed errors of a
// run's N-step pass along t, Y - Y exact and Z - Z exact for each method, in
// the colours of the main window's curves, with the zero line between them.
class ErrorChart : public QChart {
  Q_OBJECT

 public:
  explicit ErrorChart(QGraphicsItem* parent = nullptr);

  // The errors of `results`, thinned to what `columns` pixel columns show,
  // the axes fitted to them and the zero line.
  void ShowRun(const RunResults& results, int columns);
  void Clear();

  // Explicit Y, explicit Z, implicit Y, implicit Z.
  const std::array<QLineSeries*, 4>& Curves() const { return curves_; }
  QLineSeries* ZeroLine() const { return zero_; }

 private:
  std::array<QLineSeries*, 4> curves_{};
  QLineSeries* zero_;
};
