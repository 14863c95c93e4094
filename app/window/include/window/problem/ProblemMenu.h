#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "experiment/Methods.h"
#include "window/problem/ProblemDialog.h"

class ChartMenu;
class QMenu;
class QWidget;

// "Задача…" (Ctrl+D) in the chart's menu: opens the problem dialog over the
// main window with the problem its runs solve, and hands the one the user
// applies to `apply`.
class ProblemMenu : public QObject {
  Q_OBJECT

 public:
  ProblemMenu(QWidget& window, ChartMenu& menu,
              std::function<std::shared_ptr<const Problem>()> current,
              std::function<void(const AppliedProblem&)> apply);

  // Opens the dialog and waits for the user to apply or cancel it.
  void Open();

 private:
  QWidget& window_;
  std::function<std::shared_ptr<const Problem>()> current_;
  std::function<void(const AppliedProblem&)> apply_;
};

// The problem the settings keep (the texts of its fields), read again as the
// dialog reads it; the exercise when they keep none, or one that no longer
// reads (edited by hand, written by another version).
std::shared_ptr<const Problem> RememberedProblem();
// Keeps `problem` in the settings; the exercise as no problem at all.
void RememberProblem(const Problem& problem);

// "Методы" in the chart's menu: a checkable item for each method of
// AllMethods() beyond the shipped ones, each off until the user turns it on.
// A change is kept in the settings and handed to `apply` with the methods the
// runs march now (RememberedMethods()).
class MethodsMenu : public QObject {
  Q_OBJECT

 public:
  MethodsMenu(QWidget& window, ChartMenu& menu, std::function<void(MethodTable)> apply);

 private:
  std::function<void(MethodTable)> apply_;
};

// The shipped methods, then those of AllMethods() the settings keep turned on
// (`methods/KEY` = true), in the table's order; a value that is not a bool as
// QSettings writes it is off.
MethodTable RememberedMethods();
