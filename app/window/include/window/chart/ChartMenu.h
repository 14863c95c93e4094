#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class MainChart;
class QWidget;

// The chart's context menu, opened by a right click or by the Menu key while
// the chart has focus. The views and tools the program adds to the window
// each put their item into it; an item's shortcut works anywhere in the main
// window, and the shortcut of an item for every window also in each window
// the menu is shared with (the views, the values table). While an item is
// enabled no control of those windows keeps its shortcut for itself: a line
// edit would otherwise take Ctrl+E as "end of line".
class ChartMenu : public QObject {
  Q_OBJECT

 public:
  explicit ChartMenu(const MainChart& chart);

  // Where an item's shortcut works.
  enum class Reach { MainWindow, EveryWindow };

  QAction* AddAction(const QString& text, const QKeySequence& shortcut,
                     std::function<void()> trigger, Reach reach = Reach::MainWindow);
  // An action made elsewhere, its shortcut working as an item's.
  void Add(QAction* action, Reach reach = Reach::MainWindow);
  void AddSeparator();
  // The shortcuts of the items for every window, those added so far, work in
  // `window` as in the main window, and the items make its context menu
  // outside the widgets that have their own.
  void ShareWith(QWidget& window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;  // the main one
  QMenu* menu_;
  QList<QAction*> everyWindow_;
};
