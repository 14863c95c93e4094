#pragma once

#include <QObject>

#include "experiment/ExperimentWindow.h"
#include "experiment/RunResults.h"

class ChartAppearance;
class ChartExplorer;
class ChartExport;
class ChartMenu;
class ConvergenceView;
class CurveTooltip;
class ErrorChartView;
class InputFeedback;
class LastRun;
class NewtonTraceView;
class ResultsView;
class TForm1;
class ValuesTableWindow;
class WindowFit;

// What the program adds to the designed window: the last run's results, the
// chart's context menu, and the views reached from it and from their keys
// ("Результаты…" F2, "Погрешность…" F3, "Сходимость…" F4, "Итерации Ньютона…"
// F5, each made when it is first opened); exploring the chart, its look and its
// export; the guide ("Справка…" F1); the window's fit to the screen and the
// keyboard's feedback.
class WindowAdditions : public QObject {
  Q_OBJECT

 public:
  explicit WindowAdditions(TForm1& form);

  // Called by the form's handler after a run that ended without an error.
  void RunSucceeded(RunResults results);
  // Called by the form's handler after the message box of an error caused by
  // the text of `field`.
  void InputRejected(EditField field);

  LastRun& Last() const { return *lastRun_; }
  ChartMenu& Menu() const { return *menu_; }
  ChartExplorer& Explorer() const { return *explorer_; }
  CurveTooltip& Tooltip() const { return *tooltip_; }
  ChartAppearance& Appearance() const { return *appearance_; }
  ChartExport& Export() const { return *export_; }
  WindowFit& Fit() const { return *fit_; }
  // Opens the values table, made on first use; it stays until the window goes.
  ValuesTableWindow& ShowValuesTable();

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
  ChartExplorer* explorer_;
  CurveTooltip* tooltip_;
  ChartAppearance* appearance_;
  ChartExport* export_;
  InputFeedback* inputFeedback_;
  WindowFit* fit_;
  ValuesTableWindow* valuesTable_ = nullptr;
};
