// The guide ("Справка", F1), driven as a person uses it: its key wherever the
// focus is and from every window of the program, the chart's menu, Esc, its
// links; what it says in each language, and where it opens. Run on the
// desktop screen and, in the entry on_1024x600, on a netbook's.

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>
#include <QWindow>
#include <QXmlStreamReader>
#include <QtCharts/QChartView>
#include <QtTest/QtTest>
#include <array>
#include <memory>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/InterfaceText.h"
#include "experiment/ProblemPresets.h"
#include "window/chart/ChartMenu.h"
#include "window/common/WindowFit.h"
#include "window/form/Unit1.h"
#include "window/form/WindowAdditions.h"
#include "window/look/HelpWindow.h"
#include "window/look/InterfaceLanguage.h"

namespace {

// The help windows there are now, shown or not.
QList<HelpWindow*> HelpWindows() {
  QList<HelpWindow*> found;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<HelpWindow*>(widget)) found << help;
  return found;
}

// The text as a reader sees it, with every run of blanks made one blank.
QString ReadText(const HelpWindow& help) {
  return Named<QTextBrowser>(help, "browser")->toPlainText().simplified();
}

const QUrl kRussianGuide(QStringLiteral("qrc:/help/help_ru.html"));
const QUrl kEnglishGuide(QStringLiteral("qrc:/help/help_en.html"));

// What a translation into English gives the help window, as the interface's
// translation does: its texts, and the address of the English guide.
class EnglishHelpTexts : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (qstrcmp(context, "HelpWindow") != 0) return {};
    const QString text = QString::fromUtf8(source);
    if (text == QString::fromUtf8("Справка")) return QStringLiteral("Help");
    if (text == QString::fromUtf8("Справка…")) return QString::fromUtf8("Help…");
    if (text == kRussianGuide.toString()) return kEnglishGuide.toString();
    return {};
  }
};

// A link of the guide: where it is in the text, and the section it goes to.
struct GuideLink {
  int position;
  QString target;
};

QList<GuideLink> InternalLinks(const QTextDocument& document) {
  QList<GuideLink> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QString href = fragment.charFormat().anchorHref();
      if (href.startsWith('#'))
        links.append({fragment.position() + fragment.length() / 2, href.mid(1)});
    }
  return links;
}

// The top of the block that holds the anchor `name`, in the document's
// coordinates; -1 when there is none.
qreal AnchorTop(const QTextDocument& document, const QString& name) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(name))
        return document.documentLayout()->blockBoundingRect(block).top();
  return -1;
}

// What a guide's file holds as markup: the ids of its sections' headings in
// order, every id, the targets of its links within it, and its text.
struct GuideFile {
  QString error;  // the parser's, empty when it parsed
  QString title;
  QStringList sections;
  QStringList ids;
  QStringList linkTargets;
  QString text;
};

GuideFile ReadGuideFile(const QString& path) {
  GuideFile guide;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    guide.error = QStringLiteral("cannot open ") + path;
    return guide;
  }
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::Characters) guide.text += xml.text();
    if (token != QXmlStreamReader::StartElement) continue;
    const QString id = xml.attributes().value(QStringLiteral("id")).toString();
    if (!id.isEmpty()) guide.ids << id;
    if (xml.name() == QLatin1String("h2")) guide.sections << id;
    if (xml.name() == QLatin1String("title")) {
      guide.title = xml.readElementText();
      guide.text += guide.title;
    }
    const QString href = xml.attributes().value(QStringLiteral("href")).toString();
    if (href.startsWith('#')) guide.linkTargets << href.mid(1);
  }
  if (xml.hasError())
    guide.error =
        QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
  guide.text = guide.text.simplified();
  return guide;
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // F1 in `window`, through the window system, to whatever has the focus;
  // the help window it opened.
  HelpWindow* PressF1(QWidget& window) {
    if (!Activate(window)) return nullptr;
    Press(window, Qt::Key_F1);
    const QList<HelpWindow*> shown = HelpWindows();
    return shown.size() == 1 && shown.first()->isVisible() ? shown.first() : nullptr;
  }
  HelpWindow* PressF1() { return PressF1(*form); }

  // The controls the focus may be on, in the order of the data's rows.
  std::array<QWidget*, 6> Controls() const {
    return {form->Edit1, form->Edit2, form->Edit3, form->CheckBox7, form->Button1, form->Chart1};
  }

  // The keys of the chart's menu's items, as the guides write them.
  QStringList MenuKeys() const {
    QStringList keys;
    for (const QAction* action : Named<QMenu>(*form, "chartMenu")->actions())
      if (!action->shortcut().isEmpty())
        keys << action->shortcut().toString(QKeySequence::PortableText);
    return keys;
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
    QVERIFY(Activate(*form));
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QCOMPARE(help->windowTitle(), QString::fromUtf8("Справка"));
    QCOMPARE(Named<QTextBrowser>(*help, "browser")->source(), kRussianGuide);
    QCOMPARE(Named<QTextBrowser>(*help, "browser")->documentTitle(), QString::fromUtf8("Справка"));
    QVERIFY(QTest::qWaitForWindowActive(help));
  }

  // F1 works in the views and the values table as in the main window, and
  // their keys in the help window.
  void f1OpensTheHelpFromEveryWindow_data() { AddOwnWindowRows(); }
  void f1OpensTheHelpFromEveryWindow() {
    QFETCH(int, window);
    RunWithSteps(*form, "10");
    ViewWindow* view = OpenByKey(*form, window);
    QVERIFY(view != nullptr);
    HelpWindow* help = PressF1(*view);
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(help));
    view->close();
    Named<QTextBrowser>(*help, "browser")->setFocus();
    QCOMPARE(OpenByKey(*help, window), view);
  }

  // Closed as by its title bar, it opens again where the reader left it.
  void closingAndOpeningAgain() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QScrollBar* scroll = Named<QTextBrowser>(*help, "browser")->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum() / 2);
    // The guide's layout may still settle while it is closed and opened (a
    // long document is laid out a piece at a time), which moves the maximum
    // but not the place it was read at.
    const int readAt = scroll->value();
    QVERIFY(readAt > 0);
    const QPoint place = help->pos();
    QVERIFY(help->close());
    QVERIFY(!help->isVisible());
    QVERIFY(form->isVisible());
    QCOMPARE(PressF1(), help);
    QCOMPARE(scroll->value(), readAt);
    QCOMPARE(help->pos(), place);
    QVERIFY(QTest::qWaitForWindowActive(help));
    Press(*help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QCOMPARE(PressF1(), help);
  }

  void chartMenuOpensTheHelp() {
    QMenu* menu = Named<QMenu>(*form, "chartMenu");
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
    Named<QTextBrowser>(*help, "browser")->setFocus();
    Press(*help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QVERIFY(form->isVisible());
  }

  // Each link of the guide, clicked, brings its section's heading to the top
  // of the text (as far as the text can scroll).
  void linksGoToTheirSections() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QTextBrowser& browser = *Named<QTextBrowser>(*help, "browser");
    const QTextDocument& document = *browser.document();
    const QList<GuideLink> links = InternalLinks(document);
    QVERIFY(links.size() >= 8);
    QScrollBar* scroll = browser.verticalScrollBar();
    for (const GuideLink& link : links) {
      const qreal top = AnchorTop(document, link.target);
      QVERIFY2(top >= 0, qPrintable(link.target));
      QTextCursor cursor(browser.document());
      cursor.setPosition(link.position);
      browser.setTextCursor(cursor);
      browser.ensureCursorVisible();
      const QPoint at = browser.cursorRect(cursor).center();
      QVERIFY(browser.anchorAt(at) == '#' + link.target);
      QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
      QTRY_COMPARE(browser.source().fragment(), link.target);
      const int expected = qMin(qRound(top), scroll->maximum());
      QVERIFY2(qAbs(scroll->value() - expected) <= browser.fontMetrics().lineSpacing(),
               qPrintable(QStringLiteral("%1: at %2, not %3")
                              .arg(link.target)
                              .arg(scroll->value())
                              .arg(expected)));
      QCOMPARE(browser.source().adjusted(QUrl::RemoveFragment), kRussianGuide);
    }
  }

  // A window of its own: the window system may put it behind the main
  // window, and it does not hide with it.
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

  // Closing the main window closes the guide and ends the program.
  void closingTheMainWindowEndsTheProgram() {
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    // The program's own event loop, which ends when its last window closes.
    QVERIFY(ProgramEndsAfter([this] { form->close(); }));
    QVERIFY(!help->isVisible());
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
        "Сообщения и подписи «Е = …»", "Окна F2–F6", "График", "Клавиши и пункты меню графика",
        // the problem and its exact solution
        "y′ = z/t", "z′ = z(2z + y − 1)/((y − 1)t)", "y(1) = 0,5", "z(1) = 0,25", "t ∈ [1, 2]",
        "y = t/(t + 1)", "z = t/(t + 1)2",
        // the explicit step
        "yi+1 = yi + h·zi/ti", "zi+1 = zi + h·zi(2zi + yi − 1)/((yi − 1)ti)",
        // the implicit step's equations
        "F1(Y, Z) = Y − yi − h·Z/t = 0", "F2(Y, Z) = Z − zi − h·Z(2Z + Y − 1)/((Y − 1)t) = 0",
        // Newton's iteration, its Jacobian and when it stops
        "J·X(k+1) = J·X(k) − F(X(k))", "J11 = 1", "J12 = −h/t", "J21 = 2hz2/((y − 1)2t)",
        "J22 = 1 − h(4z + y − 1)/((y − 1)t)", "Δk = max(|Y(k) − Y(k−1)|, |Z(k) − Z(k−1)|)",
        "после ровно K итераций", "Δk ≤ Eps", "не более 100 итераций на шаг", "Δk ≈ C·Δk−12",
        // the messages and captions
        "Y(2) явного метода при N шагах", "Z(2) явного метода при N шагах",
        "Y(2) явного метода при 2N шагах", "Z(2) явного метода при 2N шагах",
        "Е = max(|YN(2) − Y2N(2)|, |ZN(2) − Z2N(2)|)", "округлённую до 7 знаков после запятой",
        // the views: Richardson's correction, the orders, Newton's ratio
        "yR = 2·y2N(2) − yN(2)", "log2(E(N)/E(2N)) (около 1)", "около 2", "Δk/Δk−12",
        "первых 20 неявных шагов"};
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
    QCOMPARE(MenuItemsNotNamedIn(ReadText(*help), *form), QStringList());
  }

  // Each language's guide is in the resources as well-formed markup, with the
  // Russian one's sections in the same order, links that each reach an id of
  // its own, and every key of the chart's menu.
  void everyGuideIsComplete_data() {
    QTest::addColumn<QUrl>("guide");
    QTest::addColumn<QString>("title");
    QTest::newRow("ru") << kRussianGuide << QString::fromUtf8("Справка");
    QTest::newRow("en") << kEnglishGuide << QStringLiteral("Help");
  }
  void everyGuideIsComplete() {
    QFETCH(QUrl, guide);
    QFETCH(QString, title);
    const QString file = ':' + guide.path();
    QVERIFY2(QFile::exists(file), qPrintable(file));
    const GuideFile read = ReadGuideFile(file);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.title, title);
    const QStringList sections = ReadGuideFile(':' + kRussianGuide.path()).sections;
    QCOMPARE(sections.size(), 8);
    QCOMPARE(read.sections, sections);
    QVERIFY(!read.linkTargets.isEmpty());
    for (const QString& target : read.linkTargets)
      QVERIFY2(read.ids.contains(target), qPrintable(target));
    for (const QString& section : sections)
      QVERIFY2(read.linkTargets.contains(section), qPrintable(section));
    for (const QString& key : MenuKeys()) QVERIFY2(read.text.contains(key), qPrintable(key));
  }

  // The guide lists every preset, in the interface's language, from the table
  // the program ships them in: its title, its key (the NAME of --problem),
  // its number of steps and its explanation, as the problem dialog shows it.
  void listsEveryPresetWithItsExplanation_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QUrl>("guide");
    QTest::newRow("ru") << int(InterfaceLanguage::Russian) << kRussianGuide;
    QTest::newRow("en") << int(InterfaceLanguage::English) << kEnglishGuide;
  }
  void listsEveryPresetWithItsExplanation() {
    QFETCH(int, language);
    QFETCH(QUrl, guide);
    const std::unique_ptr<QTranslator> translation(
        InstallInterfaceTranslation(InterfaceLanguage(language)));
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    QCOMPARE(Named<QTextBrowser>(*help, "browser")->source(), guide);
    const QString text = ReadText(*help);
    for (const ProblemPreset& preset : kProblemPresets) {
      const QString name = QString::fromStdString(InterfaceText("Problems", preset.name));
      const QString explanation =
          QString::fromStdString(InterfaceText("Problems", preset.explanation)).simplified();
      // The English texts are the translation's, not the Russian sources.
      if (language == int(InterfaceLanguage::English))
        QVERIFY2(explanation != QString::fromUtf8(preset.explanation).simplified(), preset.key);
      const QString heading = language == int(InterfaceLanguage::English)
                                  ? QStringLiteral("%1 (key %2, default N = %3).")
                                  : QString::fromUtf8("%1 (ключ %2, N = %3 по умолчанию).");
      const QString listed =
          heading.arg(name, QString::fromUtf8(preset.key)).arg(preset.defaultN) + ' ' + explanation;
      QVERIFY2(text.contains(listed), qPrintable(listed));
    }
  }

  // The guide, its window's title and its menu item follow the interface's
  // language, also while the window is open, and back.
  void followsTheInterfaceLanguage() {
    QAction* item = MenuAction(*form, "Справка…");
    HelpWindow* help = PressF1();
    QVERIFY(help != nullptr);
    {
      EnglishHelpTexts english;
      QVERIFY(QCoreApplication::installTranslator(&english));
      QCOMPARE(HelpWindow::GuideSource(), kEnglishGuide);
      QTRY_COMPARE(help->windowTitle(), QStringLiteral("Help"));
      QCOMPARE(Named<QTextBrowser>(*help, "browser")->source(), kEnglishGuide);
      QVERIFY(ReadText(*help).contains("Newton's method for the implicit step"));
      QTRY_COMPARE(item->text(), QString::fromUtf8("Help…"));
      QVERIFY(QCoreApplication::removeTranslator(&english));
    }
    QCOMPARE(HelpWindow::GuideSource(), kRussianGuide);
    QTRY_COMPARE(help->windowTitle(), QString::fromUtf8("Справка"));
    QCOMPARE(Named<QTextBrowser>(*help, "browser")->source(), kRussianGuide);
    QVERIFY(ReadText(*help).contains(QString::fromUtf8("Метод Ньютона для неявного шага")));
    QTRY_COMPARE(item->text(), QString::fromUtf8("Справка…"));
  }
};

QObject* NewHelpWindowTest() { return new HelpWindowTest; }

#include "HelpWindowTest.moc"
