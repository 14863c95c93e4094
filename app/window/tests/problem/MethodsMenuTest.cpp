// "Методы" in the chart's menu: each added method turned on shows its
// caption with its estimate, its check boxes and its curves after the run the
// change starts, and turned off hides them; the choice is kept for the next
// window, and every added method is off in a window that has none kept.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest/QtTest>
#include <memory>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/ProblemPresets.h"

namespace {

// The chart's "Методы" submenu.
QMenu* MethodsSubmenu(const TForm1& form) {
  for (QAction* action : Named<QMenu>(form, "chartMenu")->actions())
    if (action->objectName() == QLatin1String("methodsItem")) return action->menu();
  return nullptr;
}

QAction* MethodItem(const TForm1& form, const QString& key) {
  QMenu* menu = MethodsSubmenu(form);
  return menu == nullptr ? nullptr : menu->findChild<QAction*>(key + QStringLiteral("MethodItem"));
}

// Turns a method's item over as a click on it does, every box of the run
// that follows answered.
void Toggle(TForm1& form, const QString& key) {
  MessageBoxCloser closer(form);
  MethodItem(form, key)->trigger();
}

// The series of the main chart named `name`; null when it has none.
QLineSeries* SeriesNamed(const TForm1& form, const QString& name) {
  for (QAbstractSeries* series : form.Chart1->chart()->series())
    if (series->name() == name) return qobject_cast<QLineSeries*>(series);
  return nullptr;
}

// Whether the widget named `name` is shown; false for none.
bool Shown(const TForm1& form, const QString& name) {
  const auto* widget = form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  return widget != nullptr && widget->isVisible();
}

struct AddedMethod {
  const char* key;
  const char* caption;
  const char* y;
  const char* z;
};

const AddedMethod kAddedMethods[] = {
    {"heun", "Метод Хойна", "Y Хойн", "Z Хойн"},
    {"trapezoid", "Метод трапеций", "Y трапеции", "Z трапеции"},
};

// Whether everything of `method` shows: caption, estimate, boxes, curves
// with points; or, when `on` is false, none of it.
QString ShowsAsIts(const TForm1& form, const AddedMethod& method, bool on) {
  const QString key = QString::fromLatin1(method.key);
  QStringList wrong;
  for (const QString& part : {QStringLiteral("Caption"), QStringLiteral("Estimate"),
                              QStringLiteral("YBox"), QStringLiteral("ZBox")})
    if (Shown(form, key + part) != on) wrong << key + part;
  for (const char* title : {method.y, method.z}) {
    const QLineSeries* series = SeriesNamed(form, QString::fromUtf8(title));
    const bool drawn = series != nullptr && series->isVisible() && series->count() > 0;
    if (drawn != on) wrong << QString::fromUtf8(title);
  }
  if (on) {
    const auto* caption = form.findChild<QLabel*>(key + QStringLiteral("Caption"));
    if (caption == nullptr || caption->text() != QString::fromUtf8(method.caption))
      wrong << QStringLiteral("caption text");
    const auto* estimate = form.findChild<QLabel*>(key + QStringLiteral("Estimate"));
    if (estimate == nullptr || !estimate->text().startsWith(QStringLiteral("Е = ")) ||
        estimate->text().contains(QStringLiteral("—")))
      wrong << QStringLiteral("estimate ") + (estimate ? estimate->text() : QString());
  }
  return wrong.join(QStringLiteral(", "));
}

// Every shown child of the form lies within it, as drawn.
QStringList OutsideTheForm(const TForm1& form) {
  QStringList outside;
  for (const QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->isVisible() && !child->isWindow() && !form.rect().contains(child->geometry()))
      outside << child->objectName();
  return outside;
}

// The added controls that overlap a designed one, as "added/designed".
QStringList OverlappingTheDesigned(const TForm1& form) {
  QStringList overlapping;
  const auto children = form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (const QWidget* added : children) {
    if (!added->isVisible() || added->isWindow() || added == form.Chart1 ||
        !(added->objectName().startsWith(QLatin1String("heun")) ||
          added->objectName().startsWith(QLatin1String("trapezoid"))))
      continue;
    for (const QWidget* designed : children)
      if (designed != added && designed->isVisible() && !designed->isWindow() &&
          !designed->objectName().startsWith(QLatin1String("heun")) &&
          !designed->objectName().startsWith(QLatin1String("trapezoid")) &&
          designed->geometry().intersects(added->geometry()))
        overlapping << added->objectName() + QLatin1Char('/') + designed->objectName();
  }
  return overlapping;
}

}  // namespace

class MethodsMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  void everyAddedMethodIsOffByDefault() {
    const auto form = ShownForm();
    QCOMPARE(form->RunMethods().size(), std::size_t(2));
    QMenu* menu = MethodsSubmenu(*form);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().size(), 2);
    for (const AddedMethod& method : kAddedMethods) {
      QAction* item = MethodItem(*form, QString::fromLatin1(method.key));
      QVERIFY2(item != nullptr, method.key);
      QVERIFY(item->isCheckable());
      QVERIFY(!item->isChecked());
      QCOMPARE(item->text(), QString::fromUtf8(method.caption));
    }
    RunWithSteps(*form, QStringLiteral("100"));
    for (const AddedMethod& method : kAddedMethods) {
      const QString wrong = ShowsAsIts(*form, method, false);
      QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    QCOMPARE(form->Chart1->chart()->series().size(), 6);
  }

  void eachMethodShowsWhileOnAndHidesWhenOff_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kAddedMethods)); ++i)
      QTest::newRow(kAddedMethods[i].key) << i;
  }
  void eachMethodShowsWhileOnAndHidesWhenOff() {
    QFETCH(int, index);
    const AddedMethod& method = kAddedMethods[index];
    const AddedMethod& other = kAddedMethods[1 - index];
    const auto form = ShownForm();
    RunWithSteps(*form, QStringLiteral("100"));
    Toggle(*form, QString::fromLatin1(method.key));
    QVERIFY(MethodItem(*form, QString::fromLatin1(method.key))->isChecked());
    QCOMPARE(form->RunMethods().size(), std::size_t(3));
    QString wrong = ShowsAsIts(*form, method, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    wrong = ShowsAsIts(*form, other, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Its boxes hide and show its curves as the designed ones do.
    auto* yBox = Named<QCheckBox>(*form, (QString::fromLatin1(method.key) + "YBox").toLatin1());
    {
      MessageBoxCloser closer(*form);
      QTest::mouseClick(yBox, Qt::LeftButton, {}, QPoint(4, yBox->height() / 2));
    }
    QTRY_VERIFY(!SeriesNamed(*form, QString::fromUtf8(method.y))->isVisible() ||
                SeriesNamed(*form, QString::fromUtf8(method.y))->count() == 0);
    Toggle(*form, QString::fromLatin1(method.key));
    QCOMPARE(form->RunMethods().size(), std::size_t(2));
    wrong = ShowsAsIts(*form, method, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  void theChoiceIsKeptForTheNextWindow() {
    {
      const auto form = ShownForm();
      Toggle(*form, QStringLiteral("trapezoid"));
    }
    const auto form = ShownForm();
    QVERIFY(MethodItem(*form, QStringLiteral("trapezoid"))->isChecked());
    QVERIFY(!MethodItem(*form, QStringLiteral("heun"))->isChecked());
    QCOMPARE(form->RunMethods().size(), std::size_t(3));
    RunWithSteps(*form, QStringLiteral("100"));
    QString wrong = ShowsAsIts(*form, kAddedMethods[1], true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  // F5 traces the implicit method until the trapezoidal rule, on, is chosen
  // in it; the choice shows that method's iterates, and choosing back the
  // implicit one shows its own again.
  void f5TracesTheChosenNewtonMethod() {
    const auto form = ShownForm();
    Toggle(*form, QStringLiteral("trapezoid"));
    RunWithSteps(*form, QStringLiteral("10"));
    ViewWindow* f5 = OpenByKey(*form, 3);
    QVERIFY(f5 != nullptr);
    auto* method = f5->findChild<QComboBox*>(QStringLiteral("method"));
    QVERIFY(method != nullptr && method->isVisible());
    QCOMPARE(method->count(), 2);
    QCOMPARE(method->itemText(0), QStringLiteral("Неявный"));
    QCOMPARE(method->itemText(1), QStringLiteral("Метод трапеций"));
    const QAbstractItemModel* table = f5->findChild<QTableView*>(QStringLiteral("table"))->model();
    const auto firstIterate = [table] { return table->index(1, 3).data().toString(); };
    const QString implicitY = firstIterate();
    QVERIFY(!implicitY.isEmpty());
    emit method->activated(1);
    QCOMPARE(method->currentIndex(), 1);
    const QString trapezoidY = firstIterate();
    QVERIFY(!trapezoidY.isEmpty());
    QVERIFY2(trapezoidY != implicitY, qPrintable(trapezoidY));
    emit method->activated(0);
    QCOMPARE(firstIterate(), implicitY);
  }

  void aKeptValueThatIsNoBoolIsOff() {
    QSettings().setValue(QStringLiteral("methods/heun"), QStringLiteral("maybe"));
    QSettings().setValue(QStringLiteral("methods/trapezoid"), 1);
    const auto form = ShownForm();
    QCOMPARE(form->RunMethods().size(), std::size_t(2));
    QVERIFY(!MethodItem(*form, QStringLiteral("heun"))->isChecked());
    QVERIFY(!MethodItem(*form, QStringLiteral("trapezoid"))->isChecked());
  }

  // Both on, on the stiff and the oscillator presets: every control within
  // the window. With EULER_SHOTS set, the window's pictures go there.
  void fourMethodsOnThePresetsFitTheWindow_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("steps");
    QTest::newRow("stiff") << QStringLiteral("stiff") << QStringLiteral("1000");
    QTest::newRow("oscillator") << QStringLiteral("oscillator") << QStringLiteral("200");
  }
  void fourMethodsOnThePresetsFitTheWindow() {
    QFETCH(QString, preset);
    QFETCH(QString, steps);
    const auto form = ShownForm();
    form->SetRunProblem(PresetProblem(*FindProblemPreset(preset.toStdString())));
    for (const AddedMethod& method : kAddedMethods) Toggle(*form, QString::fromLatin1(method.key));
    RunWithSteps(*form, steps);
    QCOMPARE(form->RunMethods().size(), std::size_t(4));
    for (const AddedMethod& method : kAddedMethods) {
      const QString wrong = ShowsAsIts(*form, method, true);
      QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    const QStringList outside = OutsideTheForm(*form);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    const QStringList overlapping = OverlappingTheDesigned(*form);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(", ")));
    const QString shots = qEnvironmentVariable("EULER_SHOTS");
    if (!shots.isEmpty())
      QVERIFY(form->grab().save(
          QDir(shots).filePath(QStringLiteral("four-methods-") + preset + QStringLiteral(".png"))));
  }
};

QObject* NewMethodsMenuTest() { return new MethodsMenuTest; }

#include "MethodsMenuTest.moc"
