/*
 * Adds to the chart's menu an item that opens the problem dialog and a submenu that turns added
 * methods on or off, and keeps both choices in the settings. An accepted problem or a changed
 * table of methods goes out through the callback given to each menu. RememberedProblem and
 * RememberedMethods rebuild the choices from the settings, falling back to the exercise and the
 * shipped methods.
 */
#include "window/problem/ProblemMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QString>
#include <string>
#include <utility>

#include "experiment/Problem.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/CurveLook.h"
#include "window/common/RememberedSettings.h"

namespace {

// The settings' group and the key of each field, as a problem file names it.
constexpr const char* kGroup = "problem";
// The settings' group of the added methods turned on or off, a key each.
constexpr const char* kMethodsGroup = "methods";

// Compared by address, so both lists must point to the same description objects; an equal copy
// would count as an added method.
bool Shipped(const MethodDescription& method) {
  for (const MethodDescription* shipped : ShippedMethods())
    if (shipped == &method) return true;
  return false;
}

// Gives "methods/" and the method's key. The menu and RememberedMethods both build the key here,
// so what one writes the other finds.
QString MethodSettingKey(const MethodDescription& method) {
  return QLatin1String(kMethodsGroup) + QLatin1Char('/') +
         QString::fromUtf8(method.key.data(), qsizetype(method.key.size()));
}

struct RememberedField {
  const char* key;
  std::string ProblemText::*member;
};

// Serves both reading and writing, so a field added here is remembered and restored alike.
// Changing a key loses the value users have stored under it.
const RememberedField kRememberedFields[] = {
    {"name", &ProblemText::name},     {"f", &ProblemText::f},
    {"g", &ProblemText::g},           {"t0", &ProblemText::t0},
    {"t1", &ProblemText::t1},         {"y0", &ProblemText::y0},
    {"z0", &ProblemText::z0},         {"exactY", &ProblemText::exactY},
    {"exactZ", &ProblemText::exactZ},
};

}  // namespace

ProblemMenu::ProblemMenu(QWidget& window, ChartMenu& menu,
                         std::function<std::shared_ptr<const Problem>()> current,
                         std::function<void(const AppliedProblem&)> apply)
    : QObject(&window), window_(window), current_(std::move(current)), apply_(std::move(apply)) {
  QAction* item =
      menu.AddAction(tr("Задача…"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { Open(); });
  item->setObjectName(QStringLiteral("problemItem"));
}

void ProblemMenu::Open() {
  // With no current problem the dialog starts from the exercise.
  const std::shared_ptr<const Problem> shown = current_();
  ProblemDialog dialog(&window_, shown != nullptr ? shown->text : ExerciseProblem().text);
  if (dialog.exec() == QDialog::Accepted && dialog.Applied()) apply_(*dialog.Applied());
}

std::shared_ptr<const Problem> RememberedProblem() {
  QSettings settings;
  settings.beginGroup(QLatin1String(kGroup));
  // An empty group means the exercise, which RememberProblem stores by leaving nothing behind.
  if (settings.childKeys().isEmpty()) return SharedExerciseProblem();
  ProblemText text;
  for (const RememberedField& field : kRememberedFields)
    text.*field.member = RememberedText(settings, QLatin1String(field.key)).toStdString();
  // Stored text is parsed afresh, and text that no longer reads gives the exercise instead of an
  // error.
  try {
    return ReadProblem(text);
  } catch (const ProblemError&) {
    return SharedExerciseProblem();
  }
}

void RememberProblem(const Problem& problem) {
  QSettings settings;
  // Removed before the exercise is tested for, so returning to the exercise also clears the
  // problem stored earlier.
  settings.remove(QLatin1String(kGroup));
  if (problem.IsExercise()) return;
  settings.beginGroup(QLatin1String(kGroup));
  for (const RememberedField& field : kRememberedFields)
    settings.setValue(QLatin1String(field.key), QString::fromStdString(problem.text.*field.member));
}

MethodsMenu::MethodsMenu(QWidget& window, ChartMenu& menu, std::function<void(MethodTable)> apply)
    : QObject(&window), apply_(std::move(apply)) {
  auto* methods = new QMenu(tr("Методы"), &window);
  methods->menuAction()->setObjectName(QStringLiteral("methodsItem"));
  const QSettings settings;
  for (const MethodDescription* method : AllMethods()) {
    // Shipped methods get no item, as RememberedMethods always includes them.
    if (Shipped(*method)) continue;
    QAction* item = methods->addAction(CurveText(method->name));
    item->setObjectName(QString::fromUtf8(method->key.data(), qsizetype(method->key.size())) +
                        QStringLiteral("MethodItem"));
    item->setCheckable(true);
    // Checked before toggled is connected, so restoring the state neither writes the settings nor
    // calls apply_.
    item->setChecked(RememberedChoice(settings, MethodSettingKey(*method), false));
    connect(item, &QAction::toggled, this, [this, method](bool on) {
      // Written before apply_, because RememberedMethods reads the new state back from the
      // settings.
      QSettings().setValue(MethodSettingKey(*method), on);
      apply_(RememberedMethods());
    });
  }
  menu.Add(methods->menuAction());
}

MethodTable RememberedMethods() {
  const QSettings settings;
  // Shipped methods come first, then the added ones turned on, in the order of AllMethods and not
  // in that of their choosing.
  MethodTable methods = ShippedMethods();
  for (const MethodDescription* method : AllMethods())
    if (!Shipped(*method) && RememberedChoice(settings, MethodSettingKey(*method), false))
      methods.push_back(method);
  return methods;
}
