#pragma once

#include <QObject>

#include "experiment/ExperimentWindow.h"
#include "experiment/RunResults.h"

class ChartAppearance;
class ChartExplorer;
class ChartExport;
class ChartMenu;
class CurveTooltip;
class InputFeedback;
class LastRun;
class TForm1;
class ValuesTableWindow;
class WindowFit;

// What the program adds to the designed window: the last run's results, the
// chart's context menu, and the views and tools reached from it; exploring
// the chart, its look and its export; the window's fit to the screen and the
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

 private:
  TForm1& form_;
  LastRun* lastRun_;
  ChartMenu* menu_;
  ChartExplorer* explorer_;
  CurveTooltip* tooltip_;
  ChartAppearance* appearance_;
  ChartExport* export_;
  InputFeedback* inputFeedback_;
  WindowFit* fit_;
  ValuesTableWindow* valuesTable_ = nullptr;
};
