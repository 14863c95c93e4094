#pragma once

#include <QtCharts/QChart>

#include "experiment/ConvergenceStudy.h"

// The chart of the convergence view and of the lab report: the true errors
// and the estimates of a study's levels against h on log-log axes, beside a
// line of slope 1.
class ConvergenceChart : public QChart {
  Q_OBJECT

 public:
  explicit ConvergenceChart(QGraphicsItem* parent = nullptr);

  // The levels done of `study`, the axes on whole decades around them; none
  // for a null study.
  void ShowStudy(const ConvergenceStudy* study);
};
