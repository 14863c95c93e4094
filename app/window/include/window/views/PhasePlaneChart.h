#pragma once

#include <QtCharts/QChart>
#include <vector>

#include "experiment/Methods.h"
#include "experiment/PhasePlane.h"

class QLineSeries;
class DirectionFieldItem;

// The chart of the phase plane (F6): Z against Y along each curve of a
// PhasePlane, a method's in the colour and line style of its Y curve on the
// main chart and named as its check boxes' caption ("Явный", "Точный"), and
// under them the direction field's arrows, grey, where the plane has them.
// The axes span the plane's range.
class PhasePlaneChart : public QChart {
  Q_OBJECT

 public:
  explicit PhasePlaneChart(QGraphicsItem* parent = nullptr);

  void ShowPlane(const PhasePlane& plane);
  void Clear();

  // The plane's curves, in the order of PhasePlane::curves.
  const std::vector<QLineSeries*>& Curves() const { return curves_; }
  // The arrows drawn, from (y, z) to (y + dy, z + dz) in the chart's values.
  const std::vector<PhaseArrow>& Arrows() const;

 private:
  // The series made anew for `curves`, unless they are those of the same
  // methods.
  void ShowCurvesOf(const std::vector<PhaseCurve>& curves);

  std::vector<const MethodDescription*> methods_;  // of curves_, null for the exact solution
  std::vector<QLineSeries*> curves_;
  DirectionFieldItem* field_;
};
