#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class TForm1;

// The chart's context menu, opened by a right click or by the Menu key while
// the chart has focus. The views and tools the program adds to the window
// each put their item into it; an item's shortcut works anywhere in the
// window.
class ChartMenu : public QObject {
  Q_OBJECT

 public:
  explicit ChartMenu(TForm1& form);

  QAction* AddAction(const QString& text, const QKeySequence& shortcut,
                     std::function<void()> trigger);
  // An action made elsewhere, its shortcut working in the window too.
  void Add(QAction* action);
  void AddSeparator();
  QMenu* Menu() const { return menu_; }

 private:
  TForm1& form_;
  QMenu* menu_;
};
