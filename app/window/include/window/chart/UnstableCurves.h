#pragma once

#include <QObject>

#include "window/chart/MainChart.h"

class QLabel;
struct RunResults;

// The curves of a run's methods whose values left any sensible range
// (MethodResults::unstableFrom: the explicit method on a stiff problem with
// too long a step): the chart's range is the one the other curves decide (the
// stable methods', the exact solution's, the kept runs'), each unstable
// curve drawn up to where it first leaves a band about that range, which the
// plot area clips; a note at
// the top left of the plot area says from which t each left
// (UnstableMethodText). Without such a curve, or when every visible curve is
// one, the chart is as the run left it and the note is hidden.
class UnstableCurves : public QObject {
  Q_OBJECT

 public:
  explicit UnstableCurves(const MainChart& chart);

  // Called after each successful run, its points on the chart.
  void Follow(const RunResults& results);

 private:
  MainChart chart_;
  QLabel* note_;
};
