#pragma once

#include "window/views/RunView.h"

class CopyableTableView;
class TextTableModel;

// "Результаты" (F2): the table of the last run's results, a column for each
// method (experiment/ResultsTable.h).
class ResultsView : public RunView {
  Q_OBJECT

 public:
  ResultsView(const LastRun& lastRun, const QWidget& mainWindow);

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  TextTableModel* model_;
  CopyableTableView* table_;
};
