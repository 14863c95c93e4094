// The guide ("Справка", F1), driven as a person uses it: its key wherever the
// focus is, the chart's menu, Esc; what it says, and where it opens. Run on
// the desktop screen and, in the entry on_1024x600, on a small one.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWindow>
#include <QtCharts/QChartView>
#include <QtTest/QtTest>
#include <array>
#include <memory>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/ChartMenu.h"
#include "window/HelpWindow.h"
#include "window/Unit1.h"
#include "window/WindowAdditions.h"
#include "window/WindowFit.h"

namespace {

// The help windows there are now, shown or not.
QList<HelpWindow*> HelpWindows() {
  QList<HelpWindow*> found;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<HelpWindow*>(widget)) found << help;
  return found;
}

// The text as a reader sees it, with every run of blanks made one blank.
QString ReadText(const HelpWindow& help) { return help.Browser()->toPlainText().simplified(); }

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // F1 on the main window, through the window system, to whatever has the
  // focus; the help window it opened.
  HelpWindow* PressF1() {
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    QTest::keyClick(form->windowHandle(), Qt::Key_F1);
    const QList<HelpWindow*> shown = HelpWindows();
    return shown.size() == 1 && shown.first()->isVisible() ? shown.first() : nullptr;
  }

  // The controls the focus may be on, in the order of the data's rows.
  std::array<QWidget*, 6> Controls() const {
    return {form->Edit1, form->Edit2, form->Edit3, form->CheckBox7, form->Button1, form->Chart1};
  }

 private slots:
  void init() { form = ShownForm(); }
  void cleanup() {
    form.reset();
    QVERIFY2(HelpWindows().isEmpty(), "the help window outlives the main window");
  }

  void f1OpensTheHelpWhereverTheFocusIs_data() {
    QTest::addColumn<int>("control");
    const char* const names[] = {"N field",       "K field",      "Eps field",
                                 "tolerance box", "build button", "chart"};
    for (int c = 0; c < 6; ++c) QTest::newRow(names[c]) << c;
  }
  void f1OpensTheHelpWhereverTheFocusIs() {
    QFETCH(int, control);
    QWidget* widget = Controls()[control];
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QCOMPARE(help->windowTitle(), QString::fromUtf8("Справка"));
    QVERIFY(QTest::qWaitForWindowActive(help));
  }

  // A second F1 brings the same window back in front, where the reader left it.
  void f1AgainShowsTheSameWindow() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QScrollBar* scroll = help->Browser()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum() / 2);
    help->hide();
    QCOMPARE(PressF1(), help);
    QCOMPARE(scroll->value(), scroll->maximum() / 2);
  }

  void chartMenuOpensTheHelp() {
    QMenu* menu = form->Additions->Menu().Menu();
    QAction* item = MenuAction(*form, "Справка…");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(menu->actions().last() == item);
    const QWidget* viewport = form->Chart1->viewport();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      viewport->mapTo(form.get(), viewport->rect().center()));
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(HelpWindows().size() == 1 && HelpWindows().first()->isVisible());
    QVERIFY(form->Chart1->toolTip().contains("F1"));
  }

  void escClosesIt() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->Browser()->setFocus();
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QVERIFY(form->isVisible());
  }

  // A window of its own: the window system may put it behind the main
  // window, and it does not close or hide with it.
  void isAWindowOfItsOwn() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QVERIFY(help->parentWidget() == nullptr);
    QVERIFY(help->windowHandle()->transientParent() == nullptr);
    QVERIFY(!help->isModal());
    QCOMPARE(help->windowType(), Qt::Window);
    form->hide();
    QVERIFY(help->isVisible());
  }

  // Closing the main window ends the program, the guide open or not.
  void closingTheMainWindowEndsTheProgram() {
    QVERIFY(PressF1() != nullptr);
    // The program's own event loop, which ends when its last window closes;
    // if the guide kept it running, the time limit would end it instead.
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, qApp, &QApplication::quit);
    limit.start(5000);
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QApplication::exec();
    QVERIFY(limit.isActive());
  }

  // Frame included, within the available area of the main window's screen,
  // and still wide enough to read a formula on one line.
  void opensWithinTheScreensAvailableArea() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    const QRect available = form->screen()->availableGeometry();
    const QRect outer(help->pos(), help->size().grownBy(WindowFit::kDesignedFrame));
    qInfo("available %d x %d; help %d x %d at %d, %d", available.width(), available.height(),
          help->width(), help->height(), help->x(), help->y());
    QVERIFY(available.contains(outer));
    QVERIFY(help->width() >= 700);
    QVERIFY(help->height() >= 400);
    // Centred: as much room on the left as on the right, above as below.
    QVERIFY(qAbs((outer.left() - available.left()) - (available.right() - outer.right())) <= 1);
    QVERIFY(qAbs((outer.top() - available.top()) - (available.bottom() - outer.bottom())) <= 1);
  }

  // The guide's parts and the key pieces of each formula, as a reader sees them.
  void saysTheProblemAndTheMethods_data() {
    QTest::addColumn<QString>("piece");
    const char* const pieces[] = {
        // headings
        "Задача", "Явный метод Эйлера", "Неявный метод Эйлера", "Метод Ньютона для неявного шага",
        "Сообщения и подписи «Е = …»", "График и окна", "Клавиши и пункты меню графика",
        // the problem and its exact solution
        "y′ = z/t", "z′ = z(2z + y − 1)/((y − 1)t)", "y(1) = 0,5", "z(1) = 0,25", "t ∈ [1, 2]",
        "y = t/(t + 1)", "z = t/(t + 1)2",
        // the explicit step
        "yi+1 = yi + h·zi/ti", "zi+1 = zi + h·zi(2zi + yi − 1)/((yi − 1)ti)",
        // the implicit step's equations
        "F1(Y, Z) = Y − yi − h·Z/t = 0", "F2(Y, Z) = Z − zi − h·Z(2Z + Y − 1)/((Y − 1)t) = 0",
        // Newton's iteration, its Jacobian and when it stops
        "J·X(k+1) = J·X(k) − F(X(k))", "J11 = 1", "J12 = −h/t", "J21 = 2hz2/((y − 1)2t)",
        "J22 = 1 − h(4z + y − 1)/((y − 1)t)", "после ровно K итераций",
        "max(|Y(k) − Y(k−1)|, |Z(k) − Z(k−1)|) ≤ Eps", "не более 100 итераций на шаг",
        // the messages and captions
        "Y(2) явного метода при N шагах", "Z(2) явного метода при N шагах",
        "Y(2) явного метода при 2N шагах", "Z(2) явного метода при 2N шагах",
        "округлённую до 7 знаков после запятой"};
    for (const char* piece : pieces) QTest::newRow(piece) << QString::fromUtf8(piece);
  }
  void saysTheProblemAndTheMethods() {
    QFETCH(QString, piece);
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QVERIFY2(ReadText(*help).contains(piece), qPrintable(piece));
  }

  // Every item of the chart's menu and its key, so that the guide follows
  // the menu.
  void namesEveryMenuItemAndItsKey() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    const QString text = ReadText(*help);
    for (const QAction* action : form->Additions->Menu().Menu()->actions()) {
      if (action->isSeparator()) continue;
      QVERIFY2(text.contains(action->text()), qPrintable(action->text()));
      const QString key = action->shortcut().toString(QKeySequence::PortableText);
      QVERIFY2(key.isEmpty() || text.contains(key), qPrintable(action->text() + ' ' + key));
    }
  }

  // The guide comes from the program's resources, one file a language; a
  // language without its own file gets the Russian one.
  void guideResourceForEachLanguage() {
    const QString russian = HelpWindow::GuideResource(QStringLiteral("ru"));
    QCOMPARE(russian, QStringLiteral(":/help/help_ru.html"));
    QVERIFY(QFile::exists(russian));
    const QString english = HelpWindow::GuideResource(QStringLiteral("en"));
    QCOMPARE(english, QFile::exists(QStringLiteral(":/help/help_en.html"))
                          ? QStringLiteral(":/help/help_en.html")
                          : russian);
    QCOMPARE(HelpWindow::GuideResource(QStringLiteral("xx")), russian);
    HelpWindow help(QStringLiteral("ru"));
    QCOMPARE(help.Browser()->documentTitle(), QString::fromUtf8("Справка"));
  }
};

QObject* NewHelpWindowTest() { return new HelpWindowTest; }

#include "HelpWindowTest.moc"
