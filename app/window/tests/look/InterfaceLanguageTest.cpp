// The interface's language: Russian, as designed, without a setting and in
// every locale; English with the setting language=en, installed as the
// program installs it at start; the chart menu's item that switches it.

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QTranslator>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/ErrorText.h"
#include "experiment/ExactSolutionCheck.h"
#include "experiment/Problem.h"
#include "experiment/ProblemFile.h"
#include "experiment/RunInputs.h"
#include "window/chart/ChartMenu.h"
#include "window/common/MessageBox.h"
#include "window/form/Unit1.h"
#include "window/form/WindowAdditions.h"
#include "window/look/HelpWindow.h"
#include "window/look/InterfaceLanguage.h"
#include "window/views/CopyableTableView.h"
#include "window/views/ResultsView.h"

namespace {

// Checks which language the interface appears in for a stored language setting, and that the
// wording of errors and the menu's language item follow it. Each test that needs a language first
// stores the setting and installs the translation through StartWith, and only then makes a form,
// so the form's texts are created with the translation already in place. The tests share the
// settings key, the application's installed translator and the default QLocale. Qt Test runs
// cleanup after each test function and each data row, which puts all three back, so that no test
// depends on the language another one chose.
const QRegularExpression kCyrillic(QStringLiteral("[А-Яа-яЁё]"));

// Separators are left out, since they carry no caption. Callers use contains() on the list, which
// matches a whole caption and not a part of one, so "Results…" has to be there with its ellipsis
// character.
QStringList MenuTexts(const TForm1& form) {
  QStringList texts;
  for (const QAction* action : Named<QMenu>(form, "chartMenu")->actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

// Keeps the order in which AllSeries gives the series. The tests compare the whole list, so a
// missing, extra or reordered series fails them as a wrong name does.
QStringList SeriesNames(const TForm1& form) {
  QStringList names;
  for (const QLineSeries* series : AllSeries(form)) names << series->name();
  return names;
}

// The texts of a message box that `trigger` shows, each box closed.
QStringList BoxTextsOf(const TForm1& form, const std::function<void()>& trigger) {
  // The closer exists before the trigger runs, so it is already in place when a box opens; its
  // texts are read only once the trigger has returned.
  MessageBoxCloser closer(form);
  trigger();
  return closer.Texts();
}

}  // namespace

// The private slots are the tests. A slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once for each row.
class InterfaceLanguageTest : public QObject {
  Q_OBJECT

 private:
  // Owned by the test and deleted in cleanup; null while the interface is Russian. StartWith
  // overwrites the pointer, so a cleanup has to come between two calls of it.
  QTranslator* translation = nullptr;

  // As the program starts: the translation the settings choose.
  void StartWith(const QVariant& setting) {
    // A null QVariant stands for a user who has never chosen: the key is removed rather than
    // stored empty. Anything else is stored as given, even a value that names no known language.
    QSettings settings;
    if (setting.isNull())
      settings.remove(QLatin1String(kLanguageKey));
    else
      settings.setValue(QLatin1String(kLanguageKey), setting);
    // Writes the change to the permanent storage at once, before RememberedLanguage is asked for
    // the language.
    settings.sync();
    translation = InstallInterfaceTranslation(RememberedLanguage());
  }

 private slots:
  void cleanup() {
    // Deleting a null pointer does nothing, so this also serves the Russian starts, and a second
    // cleanup in a row is harmless.
    delete translation;  // which uninstalls it
    translation = nullptr;
    QSettings().remove(QLatin1String(kLanguageKey));
    // The rows of the first test change the default locale. Going back to Russian matters to the
    // tests after it: the English test sets no locale of its own, yet expects the decimal comma in
    // "Eps = 0,01".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  // Three settings in four locales make twelve rows. "fr" stands for a value that is neither
  // language and has to give Russian just as a missing key does; the en_US rows show that an
  // English system alone does not switch the interface.
  void isRussianWithoutTheEnglishSetting_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"en_US", "ru_RU", "C", "de_DE"}) {
      QTest::addRow("no setting, %s", locale) << QVariant() << QString(locale);
      QTest::addRow("ru, %s", locale) << QVariant("ru") << QString(locale);
      QTest::addRow("unknown value, %s", locale) << QVariant("fr") << QString(locale);
    }
  }

  void isRussianWithoutTheEnglishSetting() {
    QFETCH(QVariant, setting);
    QFETCH(QString, locale);
    // Both the process's locale and the environment a user's session has.
    qputenv("LANG", (locale + ".UTF-8").toLatin1());
    QLocale::setDefault(QLocale(locale));
    StartWith(setting);
    // Unset before the first check, because a failing QCOMPARE returns from the function at once
    // and would leave LANG set for the tests that follow.
    qunsetenv("LANG");
    // The texts in the source are the Russian ones, so Russian needs no translator, and a null
    // pointer is the expected result here, not a failure to load.
    QCOMPARE(translation, nullptr);
    QCOMPARE(ShownLanguage(), InterfaceLanguage::Russian);
    const auto form = ShownForm();
    QCOMPARE(form->Button1->text(), QString("Построить"));
    QCOMPARE(form->Button2->text(), QString("Выход"));
    QCOMPARE(form->CheckBox7->text(), QString("Окончание по условию"));
    QCOMPARE(form->Label7->text(), QString("Кол-во итераций"));
    QCOMPARE(form->Label5->text(), QString("Явный"));
    QCOMPARE(form->Chart1->chart()->title(), QString("Графики"));
    QCOMPARE(SeriesNames(*form),
             QStringList({"Y", "Z", "Y точное", "Z точное", "Y неявное", "Z неявное"}));
    QVERIFY(MenuTexts(*form).contains("Результаты…"));
    QVERIFY(MenuTexts(*form).contains("Язык: English"));
  }

  void isEnglishWithTheEnglishSetting() {
    StartWith("en");
    QVERIFY(translation != nullptr);
    QCOMPARE(ShownLanguage(), InterfaceLanguage::English);
    const auto form = ShownForm();
    QCOMPARE(form->Button1->text(), QString("Build"));
    QCOMPARE(form->Button2->text(), QString("Exit"));
    QCOMPARE(form->CheckBox7->text(), QString("Stop at tolerance"));
    QCOMPARE(form->Label7->text(), QString("Iterations"));
    QCOMPARE(form->Label4->text(), QString("Exact"));
    QCOMPARE(form->Label5->text(), QString("Explicit"));
    QCOMPARE(form->Label6->text(), QString("Implicit"));
    QCOMPARE(form->Chart1->chart()->title(), QString("Charts"));
    QCOMPARE(SeriesNames(*form),
             QStringList({"Y", "Z", "Y exact", "Z exact", "Y implicit", "Z implicit"}));
    QCOMPARE(form->Edit2->accessibleName(), QString("Iterations"));
    QCOMPARE(form->CheckBox1->accessibleName(), QString("Explicit Y"));
    // The pattern lists Ё and ё separately because they lie outside the ranges А-Я and а-я.
    QVERIFY(!form->Chart1->toolTip().contains(kCyrillic));

    const QStringList menu = MenuTexts(*form);
    // The two loops check the menu from both sides. This one requires each listed caption to be
    // present; the next one requires every caption that is present, listed or not, to be free of
    // Cyrillic, except the item that names Russian in Russian.
    for (const char* item : {"Results…", "Errors along t…", "Convergence…", "Newton iterations…",
                             "Original zoom", "Distinguish lines", "Grid points", "Save chart…",
                             "Copy chart", "Save data…", "Table of values…", "Report…", "Print…",
                             "Presentation mode", "Language: русский", "Help…"})
      QVERIFY2(menu.contains(item), item);
    for (const QString& text : menu)
      QVERIFY2(!text.contains(kCyrillic) || text == "Language: русский", qPrintable(text));

    // A run: its messages are numbers, its captions English.
    RunWithSteps(*form, "100");
    QVERIFY2(form->Label2->text().startsWith("E = "), qPrintable(form->Label2->text()));
    QVERIFY2(form->Label3->text().startsWith("E = "), qPrintable(form->Label3->text()));

    // A view: its title, its line of inputs and its table's headers.
    auto* view = qobject_cast<ResultsView*>(OpenByKey(*form, 0));
    // The cast gives null if no view opened or if it is of another type; stopping here keeps the
    // lines below from dereferencing it.
    QVERIFY(view != nullptr);
    QCOMPARE(view->windowTitle(), QString("Results"));
    // QTRY_COMPARE keeps processing events and comparing again until the text matches or its time
    // runs out, so the line need not be filled in at once when the view opens. The words are
    // English but the number keeps the comma of the default locale.
    QTRY_COMPARE(view->InputsText(), QString("Last run: N = 100, stop at tolerance, Eps = 0,01"));
    const QAbstractItemModel& table = *Named<CopyableTableView>(*view, "table")->model();
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QString("Quantity"));
    QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), QString("Explicit"));
    QCOMPARE(table.headerData(2, Qt::Horizontal).toString(), QString("Implicit"));
    // The row labels are only searched for Cyrillic, not compared with fixed texts, so rows may be
    // added without changing this test.
    for (int row = 0; row < table.rowCount(); ++row) {
      const QString label = table.data(table.index(row, 0)).toString();
      QVERIFY2(!label.contains(kCyrillic), qPrintable(label));
    }
    view->close();

    // The window's own messages in English; a rejected field's, English in
    // either language, as it is.
    QCOMPARE(FailureMessage(std::make_exception_ptr(std::bad_alloc()), "a run"),
             QString("Not enough memory for this run; try a smaller N"));
    // "abc" cannot be converted to an integer, so the click ends in a message box instead of a
    // run. The comparison is with a list of one text, which also requires that exactly one box is
    // shown.
    form->Edit1->setText("abc");
    const QStringList error =
        BoxTextsOf(*form, [&] { QTest::mouseClick(form->Button1, Qt::LeftButton); });
    QCOMPARE(error, QStringList("'abc' is not a valid integer value"));
  }

  // Each error in the window's words in either language, and in report
  // mode's, English whatever the interface, all from one wording: a table
  // of the error's kind and value and its three texts.
  void errorsAreWordedOnceForTheWindowAndReportMode() {
    // Binds an error now and words it later, when the check calls the result with the teller. The
    // exception_ptr is copied into the lambda and keeps the exception alive until then.
    const auto failure = [](const std::exception_ptr& error) {
      return [error](ToldBy toldBy) { return WordFailure(error, toldBy).text; };
    };
    // Captures the two pointers by value, which is enough because the cases pass string literals,
    // and those live as long as the program.
    const auto hint = [](const char* separator, const char* number) {
      return [=](ToldBy toldBy) { return NotationHintText(toldBy, separator, number); };
    };
    const std::string internalRu = "Внутренняя ошибка (сбой в программе, а не в ваших данных): ";
    const std::string internalEn = "Internal error (a fault in the program, not in your input): ";
    const std::string notInteger = "'1,5' is not a valid integer value";
    // The table is built once, before any language is installed, so `word` has to be a function:
    // it is called within the language loop and gives the text of the language in force then. A
    // position counted from 0 is told counted from 1: in "-y + x" the x has index 5 and is
    // reported at position 6. Window texts may use “ ” and −, where the report texts of the same
    // cases use ' and -.
    const struct {
      const char* what;
      std::function<std::string(ToldBy)> word;
      std::string russian, english, report;
    } cases[] = {
        {"N no integer",
         failure(std::make_exception_ptr(
             InputError(EditField::Edit1, ConversionError(InputFault::NotAnInteger, "1,5")))),
         notInteger, notInteger, notInteger},
        {"N out of range",
         failure(std::make_exception_ptr(
             InputError(EditField::Edit1, InputFault::StepCountOutOfRange, 1000001))),
         "N must be from 1 to 1000000", "N must be from 1 to 1000000",
         "N must be from 1 to 1000000"},
        {"N = 0",
         failure(std::make_exception_ptr(
             InputError(EditField::Edit1, FloatingPointFault::DivisionByZero))),
         "Floating point division by zero", "Floating point division by zero",
         "Floating point division by zero"},
        {"a fault of the numerics",
         failure(std::make_exception_ptr(FloatingPointError(FloatingPointFault::Overflow))),
         "Floating point overflow", "Floating point overflow", "Floating point overflow"},
        {"out of memory", failure(std::make_exception_ptr(std::bad_alloc())),
         "Недостаточно памяти для этого расчёта; попробуйте меньшее N",
         "Not enough memory for this run; try a smaller N",
         "Not enough memory for this run; try a smaller N"},
        {"a fault of the program", failure(std::make_exception_ptr(std::out_of_range("at"))),
         internalRu + "at", internalEn + "at", internalEn + "at"},
        {"no exception class", failure(std::make_exception_ptr(42)),
         internalRu + "исключение неизвестного типа", internalEn + "an exception of unknown type",
         internalEn + "an exception of unknown type"},
        {"a point locale", hint(".", "0.01"),
         "Дробная часть в этих региональных настройках отделяется точкой: 0.01",
         "This locale writes decimals with a point: 0.01",
         "this locale writes decimals with a point: 0.01"},
        {"a comma locale", hint(",", "1,5E-3"),
         "Дробная часть в этих региональных настройках отделяется запятой: 1,5E-3",
         "This locale writes decimals with a comma: 1,5E-3",
         "this locale writes decimals with a comma: 1,5E-3"},
        {"another separator", hint("٫", "0٫5"),
         "Дробная часть в этих региональных настройках отделяется знаком «٫»: 0٫5",
         "This locale writes decimals with '٫': 0٫5", "this locale writes decimals with '٫': 0٫5"},
        {"data not written", DataNotWrittenText, "данные не удалось записать",
         "the data could not be written", "the data could not be written"},
        {"a problem's expression",
         failure(std::make_exception_ptr(
             ProblemError(ProblemField::G, ProblemFault::Expression, "-y + x",
                          ExpressionError(ExpressionFault::UnknownName, 5, "x")))),
         "z': неизвестное имя «x» в позиции 6 (в y' и z' возможны t, y, z и pi)",
         "z': unknown name “x” at position 6 (y' and z' may name t, y, z and pi)",
         "z': unknown name 'x' at position 6 (y' and z' may name t, y, z and pi)"},
        {"a problem file's line",
         failure(std::make_exception_ptr(ProblemFileError(3, ProblemFileFault::RepeatedKey, "t0"))),
         "строка 3: ключ «t0» задан повторно", "line 3: the key “t0” is given a second time",
         "line 3: the key 't0' is given a second time"},
        {"an exact solution that fails",
         [](ToldBy toldBy) {
           // The separator passed here, not the locale, decides how the numbers are written: 1.5
           // becomes 1,5 and 0.03125 becomes 3,1250E-02.
           return ExactSolutionMismatchText(toldBy, {ExactSolutionPart::EquationZ, 1.5, 0.03125, 1},
                                            ",");
         },
         "точное решение не удовлетворяет уравнению z' = g: при t = 1,5 |z'(t) − g| = 3,1250E-02",
         "the exact solution does not satisfy z' = g: at t = 1,5, |z'(t) − g| = 3,1250E-02",
         "the exact solution does not satisfy z' = g: at t = 1,5, |z'(t) - g| = 3,1250E-02"},
    };
    for (const InterfaceLanguage language :
         {InterfaceLanguage::Russian, InterfaceLanguage::English}) {
      StartWith(language == InterfaceLanguage::English ? "en" : "ru");
      for (const auto& c : cases) {
        QCOMPARE(
            QString::fromStdString(c.word(ToldBy::Window)),
            QString::fromStdString(language == InterfaceLanguage::English ? c.english : c.russian));
        // Compared with the same text in both passes, so a report text that followed the
        // interface's language would fail in the Russian pass.
        QCOMPARE(QString::fromStdString(c.word(ToldBy::ReportMode)),
                 QString::fromStdString(c.report));
      }
      // Qt Test calls cleanup only after the whole function, so each pass ends with its own call.
      // It removes the translator and the setting before the next StartWith; the later automatic
      // call then finds a null pointer.
      cleanup();
    }
  }

  // The English guide names every item of the English chart menu and its
  // key, as the Russian guide does the Russian menu's.
  void theEnglishGuideNamesEveryMenuItem() {
    StartWith("en");
    const auto form = ShownForm();
    QTextBrowser guide;
    guide.setSource(HelpWindow::GuideSource());
    // simplified() turns line breaks and runs of spaces into single spaces, so a name or phrase
    // that spans two lines of the guide is still found.
    const QString text = guide.toPlainText().simplified();
    // Shows that the English guide was loaded before its menu items are looked up. The comparison
    // after it expects an empty list, so a failure reports the items that the guide leaves out.
    QVERIFY(text.contains("Newton's method for the implicit step"));
    QCOMPARE(MenuItemsNotNamedIn(text, *form), QStringList());
  }

  // The item names the other language, remembers it and says what happens:
  // in the language shown, then in the one chosen.
  void theMenuItemChoosesTheOtherLanguageForTheNextStart_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("itemThen");
    // Starts with no key at all, so the row also covers the first choice a user ever makes. The
    // other row starts from a stored "en".
    QTest::newRow("from Russian")
        << QVariant() << "Язык: English"
        << "en"
        << "Интерфейс будет на английском языке со следующего запуска программы.\n\n"
           "The interface will be in English from the program's next start."
        << "Язык: русский";
    QTest::newRow("from English")
        << QVariant("en") << "Language: русский"
        << "ru"
        << "The interface will be in Russian from the program's next start.\n\n"
           "Интерфейс будет на русском языке со следующего запуска программы."
        << "Language: English";
  }

  void theMenuItemChoosesTheOtherLanguageForTheNextStart() {
    QFETCH(QVariant, setting);
    QFETCH(QString, item);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(QString, itemThen);
    StartWith(setting);
    const auto form = ShownForm();
    const QString build = form->Button1->text();
    // The item is looked up by its caption once, and the pointer is kept: triggering changes the
    // caption of this same action, so a later search by the old text would not find it.
    QAction* action = MenuAction(*form, item.toUtf8().constData());
    // The expected list has one element, so the two sentences, parted by an empty line, have to
    // come in a single box.
    QCOMPARE(BoxTextsOf(*form, [action] { action->trigger(); }), QStringList(message));
    QCOMPARE(QSettings().value(QLatin1String(kLanguageKey)).toString(), chosen);
    QCOMPARE(action->text(), itemThen);
    QCOMPARE(form->Button1->text(), build);  // at the next start

    // Chosen back before that start: one sentence, the language shown.
    const QStringList back = BoxTextsOf(*form, [action] { action->trigger(); });
    QCOMPARE(back.size(), 1);
    QVERIFY2(!back[0].contains("\n"), qPrintable(back[0]));
    // Choosing back stores the language and does not remove the key. From Russian the key goes
    // from absent to "en" to "ru", so a null setting is expected to end as "ru"; from English it
    // goes from "en" to "ru" and back to "en".
    QCOMPARE(QSettings().value(QLatin1String(kLanguageKey)).toString(),
             setting.isNull() ? QString("ru") : setting.toString());
    QCOMPARE(action->text(), item);
  }
};

// Created without a parent, so no other QObject deletes it. The class is declared only in this
// source file, which is why the test is handed out as a plain QObject.
QObject* NewInterfaceLanguageTest() { return new InterfaceLanguageTest; }

#include "InterfaceLanguageTest.moc"
