#pragma once

#include <vector>

#include "experiment/NewtonTrace.h"
#include "window/views/RunView.h"

class CopyableTableView;
class NewtonChangeChart;
class QChartView;
class QComboBox;
class QLabel;
class TextTableModel;

// "Итерации Ньютона" (F5): for the first steps of the last run's N-step pass
// every Newton iterate, its change, the change over the square of the one
// before, and why the step's loop stopped (experiment/NewtonTrace.h); below
// the table the changes of the selected row's step on a logarithmic axis,
// the first row's as a run is shown, and under the chart a line that says
// which changes of 0 that axis leaves off.
class NewtonTraceView : public RunView {
  Q_OBJECT

 public:
  NewtonTraceView(const LastRun& lastRun, const QWidget& mainWindow);

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;
  bool ShowsTrueErrors() const override { return false; }

 private:
  void ShowSelectedStep();
  // The step of the row the selection holds, the current one among several;
  // null when no row is selected.
  const NewtonTraceStep* SelectedStep() const;

  TextTableModel* model_;
  CopyableTableView* table_;
  QLabel* note_;
  QLabel* oneIteration_;
  QLabel* zeroChanges_;
  // Which of the run's Newton methods the trace is of, shown when it has
  // more than one; the method chosen stays chosen for the runs after.
  QComboBox* method_;
  std::vector<const MethodDescription*> newtonMethods_;  // the combo box's, in its order
  const MethodDescription* chosen_ = nullptr;
  NewtonChangeChart* chart_;
  QChartView* chartView_;
  NewtonTrace trace_;
};
