#pragma once

// The windows the main one opens beside it, the views F2–F6 and the values
// table, each described once: its title, its item in the chart's menu and
// that item's key, the heading of the lab report's section that shows what
// it shows, and where the settings remember its size and place. The menu,
// each window and the lab report read this table; the window turns the key
// into Qt's and translates the texts.

#include <array>
#include <cstddef>
#include <stdexcept>

#include "experiment/InterfaceText.h"

enum class View { Results, Errors, Convergence, NewtonIterations, PhasePlane, ValuesTable };

struct ViewDescription {
  View view;
  // The window's title and the menu's item that opens it, UTF-8, as the
  // window translates them under kViewsContext.
  const char* title;
  const char* menuText;
  // The item's shortcut, in the portable text of a key sequence ("F2",
  // "Ctrl+T"), the same in every language.
  const char* key;
  // The lab report's section on what the window shows, UTF-8, as the report
  // translates it under "LabReport" (InterfaceText); null when the report has
  // none.
  const char* heading;
  // The settings key under which the window's size and place are remembered
  // (QSettings); a key users' settings files hold, never to change.
  const char* settingsKey;
};

// The context under which the window translates the titles and menu texts.
inline constexpr const char* kViewsContext = "Views";

// In the order of View.
inline constexpr std::array<ViewDescription, 6> kViews{{
    {View::Results, INTERFACE_TEXT_NOOP("Views", "Результаты"),
     INTERFACE_TEXT_NOOP("Views", "Результаты…"), "F2",
     INTERFACE_TEXT_NOOP("LabReport", "Результаты"), "windows/ResultsView/geometry"},
    {View::Errors, INTERFACE_TEXT_NOOP("Views", "Погрешность"),
     INTERFACE_TEXT_NOOP("Views", "Погрешность…"), "F3",
     INTERFACE_TEXT_NOOP("LabReport", "Погрешность"), "windows/ErrorChartView/geometry"},
    {View::Convergence, INTERFACE_TEXT_NOOP("Views", "Сходимость"),
     INTERFACE_TEXT_NOOP("Views", "Сходимость…"), "F4",
     INTERFACE_TEXT_NOOP("LabReport", "Сходимость"), "windows/ConvergenceView/geometry"},
    {View::NewtonIterations, INTERFACE_TEXT_NOOP("Views", "Итерации Ньютона"),
     INTERFACE_TEXT_NOOP("Views", "Итерации Ньютона…"), "F5",
     INTERFACE_TEXT_NOOP("LabReport", "Итерации Ньютона"), "windows/NewtonTraceView/geometry"},
    {View::PhasePlane, INTERFACE_TEXT_NOOP("Views", "Фазовая плоскость"),
     INTERFACE_TEXT_NOOP("Views", "Фазовая плоскость…"), "F6", nullptr,
     "windows/PhasePlaneView/geometry"},
    {View::ValuesTable, INTERFACE_TEXT_NOOP("Views", "Таблица значений"),
     INTERFACE_TEXT_NOOP("Views", "Таблица значений…"), "Ctrl+T", nullptr,
     "windows/ValuesTableWindow/geometry"},
}};

constexpr bool ViewsInTheirOrder() {
  for (std::size_t v = 0; v < kViews.size(); ++v)
    if (kViews[v].view != static_cast<View>(v)) return false;
  return true;
}
static_assert(ViewsInTheirOrder(), "kViews lists the views in the order of View");

constexpr const ViewDescription& ViewOf(View view) {
  return kViews.at(static_cast<std::size_t>(view));
}

// The heading of the lab report's section on `view`, which has one.
constexpr const char* HeadingOf(View view) {
  const char* heading = ViewOf(view).heading;
  if (heading == nullptr) throw std::logic_error("the lab report has no section on this view");
  return heading;
}
