#pragma once

#include "window/RunView.h"

class CopyableTableView;
class QLabel;
class TextTableModel;

// "Итерации Ньютона" (F5): for the first steps of the last run's N-step pass
// every Newton iterate, its change, and why the step's loop stopped
// (experiment/NewtonTrace.h).
class NewtonTraceView : public RunView {
  Q_OBJECT

 public:
  NewtonTraceView(const LastRun& lastRun, const QWidget& mainWindow);

  CopyableTableView* Table() const { return table_; }
  QLabel* Note() const { return note_; }

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  TextTableModel* model_;
  CopyableTableView* table_;
  QLabel* note_;
};
