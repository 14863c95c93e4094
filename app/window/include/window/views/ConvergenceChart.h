#pragma once

#include <QString>
#include <QtCharts/QChart>
#include <string>

#include "experiment/ConvergenceStudy.h"

// The study's inputs and how many of its levels are done, as a picture of its
// chart says them: "N = 100, окончание по условию, Eps = 0,01; уровней: 5".
QString DescribeStudy(const ConvergenceStudy& study, const std::string& decimalSeparator);

// The chart of the convergence view and of the lab report: the true errors
// and the estimates of a study's levels against h on log-log axes, beside a
// line of slope 1; and where asked for, the true errors of Richardson's
// corrections beside a line of slope 2. Its legend shows a piece of each line
// (LineLegend): the method's colour is the same for the three kinds of line.
class ConvergenceChart : public QChart {
  Q_OBJECT

 public:
  explicit ConvergenceChart(QGraphicsItem* parent = nullptr);

  // The levels done of `study`, the axes on whole decades around them; none
  // for a null study.
  void ShowStudy(const ConvergenceStudy* study);
  // Whether the next ShowStudy draws Richardson's corrections and the line of
  // slope 2; off at first.
  void SetRichardsonShown(bool shown);
  bool RichardsonShown() const { return richardsonShown_; }

 private:
  bool richardsonShown_ = false;
};
