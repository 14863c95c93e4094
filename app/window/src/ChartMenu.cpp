/*
 * Pops up a menu over the main window's chart and lets other objects fill it, entries standing in
 * the order they were added. An action joins both the form, for its shortcut, and the menu.
 */
#include "window/ChartMenu.h"

#include <QAction>
#include <QMenu>
#include <QtCharts/QChartView>
#include <utility>

#include "window/Unit1.h"

ChartMenu::ChartMenu(TForm1& form) : QObject(&form), form_(form), menu_(new QMenu(&form)) {
  QChartView* chart = form.Chart1;
  chart->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(chart, &QWidget::customContextMenuRequested, this, [this, chart](const QPoint& position) {
    // A scroll area reports this position in its viewport's coordinates, so the viewport maps it
    // to the screen, not the chart view itself.
    menu_->popup(chart->viewport()->mapToGlobal(position));
  });
  chart->setToolTip(
      QString::fromUtf8("Правый щелчок или клавиша меню — результаты (F2), погрешность (F3), "
                        "сходимость (F4), итерации Ньютона (F5), масштаб, сохранение графика "
                        "и данных, справка (F1)"));
}

QAction* ChartMenu::AddAction(const QString& text, const QKeySequence& shortcut,
                              std::function<void()> trigger) {
  auto* action = new QAction(text, &form_);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, [trigger = std::move(trigger)] { trigger(); });
  form_.addAction(action);  // the shortcut works while the menu is closed
  menu_->addAction(action);
  return action;
}

void ChartMenu::AddSeparator() { menu_->addSeparator(); }
