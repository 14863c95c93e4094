#pragma once

#include <QString>
#include <QtCharts/QChart>
#include <string>
#include <vector>

#include "experiment/ConvergenceStudy.h"
#include "experiment/Methods.h"

class LineLegend;
class QLineSeries;

// The study's inputs and how many of its levels are done, as a picture of its
// chart says them: "N = 100, окончание по условию, Eps = 0,01; уровней: 5".
QString DescribeStudy(const ConvergenceStudy& study, const std::string& decimalSeparator);

// The chart of the convergence view and of the lab report: the true errors
// and the estimates of a study's levels against h on log-log axes, a line of
// each for each method of its table, beside a line of slope 1; and where
// asked for, the true errors of Richardson's corrections beside a line of
// slope 2. Its legend shows a piece of each line (LineLegend): the method's
// colour (its studyColour) is the same for the three kinds of line. Its
// series: each method's error, each method's estimate, slope 1, each
// method's correction, slope 2.
class ConvergenceChart : public QChart {
  Q_OBJECT

 public:
  // With the lines of the shipped methods until a study of others shows.
  explicit ConvergenceChart(QGraphicsItem* parent = nullptr);

  // The levels done of `study`, the lines of its methods, the axes on whole
  // decades around them; none for a null study.
  void ShowStudy(const ConvergenceStudy* study);
  // Whether the next ShowStudy draws Richardson's corrections and the line of
  // slope 2; off at first.
  void SetRichardsonShown(bool shown);
  bool RichardsonShown() const { return richardsonShown_; }

 private:
  // The series of `methods`, in their order, not yet on the axes.
  void AddLines(const MethodTable& methods);
  // The series made anew for `methods`, unless they are the chart's.
  void ShowMethods(const MethodTable& methods);

  bool richardsonShown_ = false;
  MethodTable methods_;
  std::vector<QLineSeries*> errors_, estimates_, corrections_;
  QLineSeries* slopeOne_ = nullptr;
  QLineSeries* slopeTwo_ = nullptr;
  LineLegend* lineLegend_ = nullptr;
};
