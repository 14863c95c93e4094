#pragma once

#include <QObject>

#include "experiment/RunResults.h"

class ChartMenu;
class ConvergenceView;
class ErrorChartView;
class LastRun;
class NewtonTraceView;
class ResultsView;
class TForm1;

// What the program adds to the designed window: the last run's results, the
// chart's context menu, and the views reached from it and from their keys:
// "Результаты…" F2, "Погрешность…" F3, "Сходимость…" F4, "Итерации Ньютона…" F5.
// A view is made when it is first opened.
class WindowAdditions : public QObject {
  Q_OBJECT

 public:
  explicit WindowAdditions(TForm1& form);

  // Called by the form's handler after a run that ended without an error.
  void RunSucceeded(RunResults results);

  LastRun& Last() const { return *lastRun_; }
  ChartMenu& Menu() const { return *menu_; }

  // Each view once it has been opened, null before.
  ResultsView* Results() const { return results_; }
  ErrorChartView* Errors() const { return errors_; }
  ConvergenceView* Convergence() const { return convergence_; }
  NewtonTraceView* NewtonIterations() const { return newton_; }

 private:
  template <class View>
  void Open(View*& view);

  TForm1& form_;
  LastRun* lastRun_;
  ChartMenu* menu_;
  ResultsView* results_ = nullptr;
  ErrorChartView* errors_ = nullptr;
  ConvergenceView* convergence_ = nullptr;
  NewtonTraceView* newton_ = nullptr;
};
