#pragma once

#include <QString>
#include <QtCharts/QChart>
#include <vector>

#include "experiment/Methods.h"

#include "window/chart/ThinnedCurves.h"

class QLineSeries;

// The name of an error curve as the legend gives it: "Y явный − Y точное".
QString ErrorCurveName(const ErrorCurveOf& curve);

// The chart of the error view and of the lab report: the signed errors of a
// run's N-step pass along t, Y - Y exact and Z - Z exact for each method of
// its table (ErrorCurvesOf), in the colours of the main window's curves, with the zero line between
// them; under them those of the runs kept for comparison (PinnedCurves), lighter and thinner, each
// named after its run ("Y явный − Y точное, N = 10"). The legend goes under the chart, or beside it
// with kept runs or where a row would not have room (FitLegendToChart).
class ErrorChart : public QChart {
  Q_OBJECT

 public:
  // With the curves of the shipped methods until a run of others shows.
  explicit ErrorChart(QGraphicsItem* parent = nullptr);

  // The errors of a run of `methods` and of the runs `kept`, thinned to what
  // the chart's pixel columns show (ThinnedErrorsOf,
  // PinnedCurves::KeptErrors), the axes fitted to them all, and the zero line
  // along the run's grid.
  void ShowRun(const MethodTable& methods, const ThinnedErrors& errors,
               const std::vector<KeptErrors>& kept = {});
  void Clear();

  // The run's error curves in the order of ErrorCurvesOf its methods: for
  // the shipped ones explicit Y, explicit Z, implicit Y, implicit Z.
  const std::vector<QLineSeries*>& Curves() const { return curves_; }
  // The same of each kept run, in the order they were given.
  const std::vector<std::vector<QLineSeries*>>& KeptCurves() const { return kept_; }
  QLineSeries* ZeroLine() const { return zero_; }

 private:
  // The kept runs' series made anew, empty, under the run's own.
  void ShowKept(const std::vector<KeptErrors>& kept);
  // The run's own curves made for `methods`, unless they are.
  void ShowMethods(const MethodTable& methods);

  MethodTable methods_;
  std::vector<QLineSeries*> curves_;
  std::vector<std::vector<QLineSeries*>> kept_;
  QLineSeries* zero_;
};
