#include "window/chart/ChartMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QtCharts/QChartView>
#include <utility>

#include "window/chart/MainChart.h"

ChartMenu::ChartMenu(const MainChart& mainChart)
    : QObject(&mainChart.Window()),
      window_(mainChart.Window()),
      menu_(new QMenu(&mainChart.Window())) {
  menu_->setObjectName(QStringLiteral("chartMenu"));  // as a test finds it
  QChartView* chart = &mainChart.View();
  chart->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(chart, &QWidget::customContextMenuRequested, this, [this, chart](const QPoint& position) {
    menu_->popup(chart->viewport()->mapToGlobal(position));
  });
  chart->setToolTip(
      tr("Правый щелчок или клавиша меню — результаты (F2), погрешность (F3), "
         "сходимость (F4), итерации Ньютона (F5), фазовая плоскость (F6), масштаб, "
         "сохранение графика и данных, отчёт (Ctrl+R), справка (F1)"));
  // Sees the question whether the focused control keeps a key before the
  // shortcuts do, in every window.
  qApp->installEventFilter(this);
}

QAction* ChartMenu::AddAction(const QString& text, const QKeySequence& shortcut,
                              std::function<void()> trigger, Reach reach) {
  auto* action = new QAction(text, &window_);
  action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [trigger = std::move(trigger)] { trigger(); });
  Add(action, reach);
  return action;
}

void ChartMenu::Add(QAction* action, Reach reach) {
  action->setShortcutContext(Qt::WindowShortcut);
  window_.addAction(action);  // the shortcut works while the menu is closed
  menu_->addAction(action);
  if (reach == Reach::EveryWindow) everyWindow_ << action;
}

void ChartMenu::AddSeparator() { menu_->addSeparator(); }

void ChartMenu::ShareWith(QWidget& window) const {
  window.addActions(everyWindow_);
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool ChartMenu::eventFilter(QObject* watched, QEvent* event) {
  // A control that accepts this event keeps the key from the shortcuts.
  if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  QObject* window = static_cast<QWidget*>(watched)->window();
  for (const QAction* action : menu_->actions())
    if (action->isEnabled() && !action->shortcut().isEmpty() &&
        action->shortcut().matches(pressed) == QKeySequence::ExactMatch &&
        action->associatedObjects().contains(window))
      return true;  // not accepted: the shortcut triggers the item
  return false;
}
