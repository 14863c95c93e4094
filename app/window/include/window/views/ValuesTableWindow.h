#pragma once

#include "window/views/ViewWindow.h"

class LastRun;
class QTableView;
class ValuesTableModel;

// "Таблица значений": a window of its own beside the main one (ViewWindow)
// with the last successful run's values (ValuesTableModel) in a table view
// whose rows all have one height, so that a million of them open and scroll
// at once. It follows each new run; Ctrl+C copies the selection as
// tab-separated text.
class ValuesTableWindow : public ViewWindow {
  Q_OBJECT

 public:
  ValuesTableWindow(const QWidget& mainWindow, const LastRun& lastRun);

  void CopySelection() const;
  // While a new run computes: the table lets go of the last run's results
  // (ValuesTableModel::LetGo), keeping what an open one shows meanwhile.
  void LetGoOfRun();
  // The last run's results back, after a run that failed.
  void TakeBackRun();

 protected:
  // Its rows and columns have fixed sizes from the font.
  void FitToFont() override;

 private:
  void FollowLastRun();

  const LastRun& lastRun_;
  ValuesTableModel* model_;
  QTableView* view_;
};
