#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "experiment/ExperimentWindow.h"
#include "experiment/RunResults.h"
#include "window/chart/MainChart.h"
#include "window/run/RunReading.h"

class ChartAppearance;
class ChartExplorer;
class ChartExport;
class ChartMenu;
class ConvergenceView;
class CurveTooltip;
class ErrorChartView;
class InputFeedback;
class LabReportMenu;
class LanguageMenu;
class LastRun;
class NewtonTraceView;
class PhasePlaneView;
class PresentationMode;
class PinnedCurves;
class ProblemMenu;
class ResultsView;
class UnstableCurves;
class TForm1;
class ValuesTableWindow;
class ViewWindow;
class WindowFit;

// What the program adds to the designed window: the last run's results, the
// chart's context menu, and the views reached from it and from their keys
// (F2–F6 and the values table, as the table of views names them, kViews; each
// made when it is first opened); exploring the chart, its look, the
// runs kept on it for comparison and its export; the presentation mode; the lab
// report; the guide ("Справка…" F1); the window's fit to the screen and the
// keyboard's feedback. The views and the values table are windows of their own
// (ViewWindow), owned here: they close with the main window and go with it; the
// keys of the views, of the values table, of saving the chart and the data, of
// the lab report, of the presentation mode and of the guide work in each.
class WindowAdditions : public QObject {
  Q_OBJECT

 public:
  explicit WindowAdditions(TForm1& form);
  ~WindowAdditions() override;
  WindowAdditions(const WindowAdditions&) = delete;
  WindowAdditions& operator=(const WindowAdditions&) = delete;

  // Called by the form's handler once a run has emptied the chart and
  // computes: the last run's arrays are set aside, since nothing can show
  // them until the run's boxes are closed but an open values table, which
  // keeps the rows it shows.
  void RunComputing();
  // Called by the form's handler after a run that ended without an error;
  // `reading` is what it read.
  void RunSucceeded(RunResults results, RunReading reading);
  // Called by the form's handler after the message box of a run's error: the
  // last run's arrays back, when they were set aside.
  void RunFailed();
  // Called by the form's handler after the message box of an error caused by
  // the text of `field`.
  void InputRejected(EditField field);

  // Called by the form once its runs' methods changed (SetRunMethods) and it
  // has made the controls they need: the chart's tools follow the curves
  // added.
  void RunMethodsChanged();

  // The runs kept on the chart, which the lab report shows (LabReportOf).
  PinnedCurves& Pinned() const { return *pinned_; }
  // Opens the values table, made on first use; it stays until the window goes.
  ValuesTableWindow& ShowValuesTable();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <class View>
  void Open(View*& view);
  template <class Window>
  Window* Adopt(std::unique_ptr<Window> window);

  TForm1& form_;
  MainChart chart_;
  LastRun* lastRun_;
  ChartMenu* menu_;
  ProblemMenu* problem_;
  ResultsView* results_ = nullptr;
  ErrorChartView* errors_ = nullptr;
  ConvergenceView* convergence_ = nullptr;
  NewtonTraceView* newton_ = nullptr;
  PhasePlaneView* phase_ = nullptr;
  ChartExplorer* explorer_;
  PinnedCurves* pinned_;
  CurveTooltip* tooltip_;
  UnstableCurves* unstable_;
  ChartAppearance* appearance_;
  PresentationMode* presentation_;
  ChartExport* export_;
  LabReportMenu* labReport_;
  LanguageMenu* language_;
  InputFeedback* inputFeedback_;
  WindowFit* fit_;
  ValuesTableWindow* valuesTable_ = nullptr;
  std::vector<std::unique_ptr<ViewWindow>> windows_;  // each view above and the values table
};
