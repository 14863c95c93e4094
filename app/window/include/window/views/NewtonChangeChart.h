#pragma once

#include <QtCharts/QChart>

struct NewtonTraceStep;

// The chart beside the Newton view's table: the changes of one step's
// iterations on a logarithmic axis against the iteration, where Newton's
// quadratic convergence shows as a curve that falls ever faster, the
// correct digits about doubling with each iteration.
class NewtonChangeChart : public QChart {
  Q_OBJECT

 public:
  explicit NewtonChangeChart(QGraphicsItem* parent = nullptr);

  // The step's nonzero changes (a logarithmic axis has no place for 0), or,
  // for a null step, none, and a title that says to pick a step.
  void ShowStep(const NewtonTraceStep* step);
  // The points shown: (iteration, change).
  QList<QPointF> Points() const;

 private:
  // The change axis over the decades shown, labelled as often as its height
  // allows.
  void FitChangeAxis();

  // The decades of the changes shown, 10^lowDecade_ to 10^highDecade_.
  int lowDecade_ = -10;
  int highDecade_ = 0;
};
