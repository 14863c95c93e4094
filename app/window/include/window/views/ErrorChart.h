#pragma once

#include <QtCharts/QChart>
#include <array>
#include <vector>

#include "window/chart/ThinnedCurves.h"

class QLineSeries;

// The chart of the error view and of the lab report: the signed errors of a
// run's N-step pass along t, Y - Y exact and Z - Z exact for each method, in
// the colours of the main window's curves, with the zero line between them;
// under them those of the runs kept for comparison (PinnedCurves), lighter
// and thinner, each named after its run ("Y явный − Y точное, N = 10"). The
// legend goes under the chart, or beside it with kept runs or where a row
// would not have room (FitLegendToChart).
class ErrorChart : public QChart {
  Q_OBJECT

 public:
  explicit ErrorChart(QGraphicsItem* parent = nullptr);

  // The errors of a run and of the runs `kept`, thinned to what the chart's
  // pixel columns show (ThinnedErrorsOf, PinnedCurves::KeptErrors), the axes
  // fitted to them all, and the zero line along the run's grid.
  void ShowRun(const ThinnedErrors& errors, const std::vector<KeptErrors>& kept = {});
  void Clear();

  // Explicit Y, explicit Z, implicit Y, implicit Z.
  const std::array<QLineSeries*, 4>& Curves() const { return curves_; }
  // The same of each kept run, in the order they were given.
  const std::vector<std::array<QLineSeries*, 4>>& KeptCurves() const { return kept_; }
  QLineSeries* ZeroLine() const { return zero_; }

 private:
  // The kept runs' series made anew, empty, under the run's own.
  void ShowKept(const std::vector<KeptErrors>& kept);

  std::array<QLineSeries*, 4> curves_{};
  std::vector<std::array<QLineSeries*, 4>> kept_;
  QLineSeries* zero_;
};
