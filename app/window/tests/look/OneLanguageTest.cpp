// One language at a time. In the English interface every text of every
// window, menu, message box and file dialog is English (but for the item
// that names Russian), Qt's own texts that no translation holds among them,
// such as the type names of a file dialog's files; in the Russian interface
// those are Russian whatever the locale. Numbers keep the user's locale in
// either language. Each view is titled as its menu item says, and the English
// guide reads as English.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeView>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChartView>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/PinnedCurves.h"
#include "window/common/UserLocale.h"
#include "window/labreport/LabReportDocument.h"
#include "window/labreport/LabReportMenu.h"
#include "window/look/HelpWindow.h"
#include "window/look/InterfaceLanguage.h"

namespace {

const QRegularExpression kCyrillic(QStringLiteral("[А-Яа-яЁё]"));

// The menu item that names the other language, in that language.
const QString kRussianNamed = QStringLiteral("Language: русский");

// Adds `text`, said by `where`, to `texts` when it is not empty.
void Note(QStringList& texts, const QString& where, const QString& text) {
  if (!text.trimmed().isEmpty()) texts << where + ": " + text;
}

// Every text of `model` under `parent`, its headers too when `parent` is the
// root: display texts and tooltips, at most `rows` rows.
void NoteModel(QStringList& texts, const QString& where, const QAbstractItemModel& model,
               const QModelIndex& parent, int rows) {
  for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
    if (!parent.isValid()) {
      for (int c = 0; c < model.columnCount(); ++c)
        Note(texts, where + " heading", model.headerData(c, Qt::Horizontal, role).toString());
    }
    for (int r = 0; r < std::min(model.rowCount(parent), rows); ++r)
      for (int c = 0; c < model.columnCount(parent); ++c)
        Note(texts, where, model.index(r, c, parent).data(role).toString());
  }
}

// What a chart view shows: its chart's title, axes and series, and every
// text item of its scene (axis labels, legend entries, notes).
void NoteChart(QStringList& texts, const QString& where, const QChartView& view) {
  const QChart& chart = *view.chart();
  Note(texts, where + " title", chart.title());
  for (const QAbstractAxis* axis : chart.axes()) Note(texts, where + " axis", axis->titleText());
  for (const QAbstractSeries* series : chart.series())
    Note(texts, where + " series", series->name());
  for (QGraphicsItem* item : view.scene()->items())
    if (const auto* text = qobject_cast<QGraphicsTextItem*>(item->toGraphicsObject()))
      Note(texts, where + " scene", text->toPlainText());
}

// Every text `window` and its widgets hold, shown or not: titles, tooltips,
// accessible names, labels, buttons, fields, lists, tables (their first rows),
// documents, charts, and the actions of their menus.
QStringList TextsOf(const QWidget& window) {
  QStringList texts;
  QList<const QWidget*> widgets{&window};
  for (const QWidget* child : window.findChildren<QWidget*>()) widgets << child;
  for (const QWidget* w : widgets) {
    const QString where = QString::fromLatin1(w->metaObject()->className());
    Note(texts, where + " title", w->windowTitle());
    Note(texts, where + " tooltip", w->toolTip());
    Note(texts, where + " status tip", w->statusTip());
    Note(texts, where + " what's this", w->whatsThis());
    Note(texts, where + " accessible name", w->accessibleName());
    Note(texts, where + " accessible description", w->accessibleDescription());
    for (const QAction* action : w->actions()) {
      Note(texts, where + " action", action->text());
      Note(texts, where + " action tooltip", action->toolTip());
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) Note(texts, where, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      Note(texts, where, button->text());
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) Note(texts, where, box->title());
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      Note(texts, where, edit->text());
      Note(texts, where + " placeholder", edit->placeholderText());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) Note(texts, where + " item", combo->itemText(i));
    if (const auto* menu = qobject_cast<const QMenu*>(w)) Note(texts, where, menu->title());
    if (const auto* browser = qobject_cast<const QTextBrowser*>(w))
      Note(texts, where, browser->toPlainText());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
      if (view->model() != nullptr) NoteModel(texts, where, *view->model(), view->rootIndex(), 60);
    }
    if (const auto* chart = qobject_cast<const QChartView*>(w)) NoteChart(texts, where, *chart);
  }
  return texts;
}

// The texts among `texts` with a Cyrillic letter, but for the item that
// names Russian.
QStringList Russian(const QStringList& texts) {
  QStringList russian;
  for (const QString& text : texts)
    if (QString(text).remove(kRussianNamed).contains(kCyrillic)) russian << text;
  russian.removeDuplicates();
  return russian;
}

// Files of the kinds the program saves and one more, in a folder of their
// own, each of kFileSize bytes.
constexpr qint64 kFileSize = 500;  // "500 bytes", "500 байт"
struct FilesOfEachType {
  QTemporaryDir folder;
  const QStringList names{"chart.png",  "chart.svg",   "euler.csv",
                          "report.pdf", "report.html", "notes.txt"};
  FilesOfEachType() {
    for (const QString& name : names) {
      QFile file(folder.filePath(name));
      if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(kFileSize, 'x')) != kFileSize)
        qWarning("cannot write %s", qPrintable(name));
    }
  }
};

// A file as a file dialog's list of details shows it.
struct ListedFile {
  QString size, type, date;
};

// What a file dialog showed once it had listed a folder: every text of it,
// and each of the folder's files as its list of details shows it.
struct FileDialogTexts {
  bool shown = false;
  QStringList texts;
  QMap<QString, ListedFile> files;  // by the file's name
};

// The patterns of a file dialog's filter: "PNG (*.png)" -> {"*.png"}.
QStringList PatternsOf(const QString& filter) {
  QStringList patterns;
  static const QRegularExpression pattern(QStringLiteral(R"(\*\.\w+)"));
  for (const QRegularExpressionMatch& m : pattern.globalMatch(filter)) patterns << m.captured();
  return patterns;
}

// The files the list of details of `dialog` shows, by name: the columns
// Name, Size, Type and Date Modified of each of its rows.
QMap<QString, ListedFile> ListedFiles(const QFileDialog& dialog) {
  QMap<QString, ListedFile> files;
  const auto* view = dialog.findChild<QTreeView*>();
  if (view == nullptr || view->model() == nullptr) return files;
  const QAbstractItemModel& model = *view->model();
  const QModelIndex folder = view->rootIndex();
  for (int r = 0; r < model.rowCount(folder); ++r) {
    const auto column = [&](int c) { return model.index(r, c, folder).data().toString(); };
    files[column(0)] = {column(1), column(2), column(3)};
  }
  return files;
}

// Answers the next file dialog: goes to `files`' folder and chooses each of
// its filters in turn, as a person would; waits each time until the dialog
// lists every file the filter shows with its type; notes what the dialog
// shows and cancels it.
class FileDialogReader : public QObject {
 public:
  explicit FileDialogReader(const FilesOfEachType& files) : files_(files) {
    connect(&timer_, &QTimer::timeout, this, &FileDialogReader::Read);
    timer_.start(5);
  }
  FileDialogTexts read;

 private:
  void Read() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer_.stop();
    read.shown = true;
    dialog->setDirectory(files_.folder.path());
    for (const QString& filter : dialog->nameFilters()) {
      dialog->selectNameFilter(filter);
      const QStringList shown =
          QDir(files_.folder.path()).entryList(PatternsOf(filter), QDir::Files);
      QMap<QString, ListedFile> listed;
      const auto allListed = [&] {
        listed = ListedFiles(*dialog);
        return std::all_of(shown.begin(), shown.end(), [&](const QString& name) {
          return listed.contains(name) && !listed[name].type.isEmpty();
        });
      };
      if (shown.isEmpty() || !QTest::qWaitFor(allListed, 20000)) {
        qWarning("the filter %s listed none of its files", qPrintable(filter));
        continue;
      }
      for (const QString& name : shown) read.files[name] = listed[name];
      read.texts << TextsOf(*dialog);
    }
    static_cast<QDialog*>(dialog)->reject();  // public there
  }

  const FilesOfEachType& files_;
  QTimer timer_;
};

// The files of `files` as a file dialog of `texts`, the locale of Qt's own
// texts, lists them: the type names the MIME database has in its language,
// the size and the date as it writes them. Asked while no file dialog reads
// the database.
QMap<QString, ListedFile> ListedIn(const QLocale& texts, const FilesOfEachType& files) {
  const QLocale before;
  QLocale::setDefault(texts);
  QMap<QString, ListedFile> listed;
  for (const QString& name : files.names) {
    const QFileInfo file(files.folder.filePath(name));
    listed[name] = {texts.formattedDataSize(file.size()),
                    QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).comment(),
                    texts.toString(file.lastModified(), QLocale::ShortFormat)};
  }
  QLocale::setDefault(before);
  return listed;
}

// The file dialog `open` shows, read as FileDialogReader reads it, and the
// files it lists as they are listed in `texts`.
std::pair<FileDialogTexts, QMap<QString, ListedFile>> FileDialogOf(
    const std::function<void()>& open, const QLocale& texts) {
  const FilesOfEachType files;
  const QMap<QString, ListedFile> expected = ListedIn(texts, files);
  FileDialogReader reader(files);
  open();
  if (!QTest::qWaitFor([&] { return reader.read.shown; }, 20000))
    qWarning("no file dialog was shown");
  return {reader.read, expected};
}

}  // namespace

class OneLanguageTest : public QObject {
  Q_OBJECT

 private:
  QTranslator* translation = nullptr;
  std::optional<TextsLocale> textsLocale;
  std::unique_ptr<TForm1> form;

  // As the program starts in `language`, remembered, on a system of
  // `locale`: the translation, then the locale of Qt's own texts, then the
  // window.
  void StartIn(InterfaceLanguage language, const QLocale& locale) {
    QLocale::setDefault(locale);
    RememberLanguage(language);
    translation = InstallInterfaceTranslation(RememberedLanguage());
    textsLocale.emplace(LocaleOfTexts(language));
    form = ShownForm();
  }

  // Presses `key` in the main window, whatever has the focus there.
  void PressInForm(QKeyCombination key) {
    if (!Activate(*form)) qWarning("the main window cannot be activated");
    Press(*form, key);
  }

 private slots:
  void cleanup() {
    form.reset();
    textsLocale.reset();
    delete translation;  // which uninstalls it
    translation = nullptr;
    QSettings().remove(QLatin1String(kLanguageKey));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  // A run, every view, the table of values and the guide open, the chart's
  // menu made: nothing Russian in any of their texts, nor in the run's boxes.
  void everyWindowOfTheEnglishInterfaceIsEnglish() {
    StartIn(InterfaceLanguage::English, QLocale(QLocale::Russian, QLocale::Russia));
    QStringList boxes;
    {
      MessageBoxCloser closer(*form);
      form->Edit1->setText("40");
      QTest::mouseClick(form->Button1, Qt::LeftButton);
      for (const ShownBox& box : closer.boxes) boxes << "box: " + box.title << "box: " + box.text;
    }
    QCOMPARE(boxes.size(), 8);
    QVERIFY(Activate(*form));
    PressInForm(Qt::CTRL | Qt::Key_K);  // a kept run's label in the legends
    QCOMPARE(form->Additions->Pinned().Runs().Runs().size(), std::size_t(1));
    RunWithSteps(*form, "20");
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w)
      QVERIFY2(OpenByKey(*form, w) != nullptr, kOwnWindows[w].name);
    PressInForm(Qt::Key_F1);
    HelpWindow* help = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<HelpWindow*>(window); shown && shown->isVisible())
          help = shown;
      return help != nullptr;
    }));
    QVERIFY(QTest::qWaitForWindowExposed(help));

    QStringList texts = boxes;
    for (const QWidget* window : QApplication::topLevelWidgets()) texts << TextsOf(*window);
    QVERIFY(texts.size() > 200);
    QVERIFY2(Russian(texts).isEmpty(), qPrintable(Russian(texts).join('\n')));
    QVERIFY(std::any_of(texts.begin(), texts.end(),
                        [](const QString& t) { return t.endsWith(": " + kRussianNamed); }));
  }

  // The file dialogs of the main window and of the convergence view, once
  // they have listed a folder with a file of every type the program saves:
  // the dialog's own texts and the type, size and date of every file in the
  // interface's language, whatever the locale of the system and the user's
  // numbers (Qt writes the sizes and dates by the system's), and the
  // numbers of the views in the user's.
  void theFileDialogsSpeakTheInterfacesLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("English, ru_RU") << true << QLocale(QLocale::Russian, QLocale::Russia) << ",";
    QTest::newRow("English, de_DE") << true << QLocale(QLocale::German, QLocale::Germany) << ",";
    QTest::newRow("Russian, en_US")
        << false << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    QTest::newRow("Russian, C") << false << QLocale::c() << ".";
  }
  void theFileDialogsSpeakTheInterfacesLanguage() {
    QFETCH(bool, english);
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    StartIn(english ? InterfaceLanguage::English : InterfaceLanguage::Russian, locale);
    QCOMPARE(QString::fromStdString(LocaleDecimalSeparator()), separator);
    QCOMPARE(form->Edit3->text(), "0" + separator + "01");
    RunWithSteps(*form, "10");

    struct Dialog {
      const char* name;
      std::function<void()> open;
    };
    const std::vector<Dialog> dialogs{
        {"save chart", [&] { PressInForm(Qt::CTRL | Qt::Key_S); }},
        {"save data", [&] { PressInForm(Qt::CTRL | Qt::Key_E); }},
        {"lab report", [&] { PressInForm(Qt::CTRL | Qt::Key_R); }},
        {"convergence CSV", [&] {
           auto* view = qobject_cast<ConvergenceView*>(OpenByKey(*form, 2));
           if (view == nullptr) return;
           for (QPushButton* button : view->findChildren<QPushButton*>())
             if (QString(button->text()).remove('&').startsWith(english ? "Save" : "Сохранить"))
               return QTest::mouseClick(button, Qt::LeftButton);
           qWarning("the convergence view has no save button");
         }}};
    const QLocale texts = LocaleOfTexts(RememberedLanguage());
    QCOMPARE(texts.language(), english ? QLocale::English : QLocale::Russian);
    for (const Dialog& dialog : dialogs) {
      const auto [read, expected] = FileDialogOf(dialog.open, texts);
      QVERIFY2(read.shown, dialog.name);
      QVERIFY2(!read.files.isEmpty(), dialog.name);
      for (auto file = read.files.cbegin(); file != read.files.cend(); ++file) {
        const ListedFile& shown = file.value();
        const QString what = QString("%1: %2 is listed as \"%3\", \"%4\", \"%5\"")
                                 .arg(dialog.name, file.key(), shown.size, shown.type, shown.date);
        QVERIFY2(shown.type == expected[file.key()].type, qPrintable(what));
        QVERIFY2(shown.type.contains(kCyrillic) != english, qPrintable(what));
        QVERIFY2(shown.size == expected[file.key()].size, qPrintable(what));
        QVERIFY2(shown.size.contains(kCyrillic) != english, qPrintable(what));
        QVERIFY2(shown.date == expected[file.key()].date, qPrintable(what));
      }
      if (english)
        QVERIFY2(Russian(read.texts).isEmpty(), qPrintable(Russian(read.texts).join('\n')));
      QVERIFY(Activate(*form));
    }
    // The numbers of a view keep the user's separator in either language.
    const auto* results = qobject_cast<ResultsView*>(OpenByKey(*form, 0));
    QVERIFY(results != nullptr);
    QVERIFY2(results->InputsText().endsWith("Eps = 0" + separator + "01"),
             qPrintable(results->InputsText()));
  }

  // A view's title is its menu item's text: F3's reads as what it shows,
  // not as an error message, in English.
  void eachViewIsTitledAsItsMenuItem_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("errorsTitle");
    QTest::newRow("English") << true << "Errors along t";
    QTest::newRow("Russian") << false << "Погрешность";
  }
  void eachViewIsTitledAsItsMenuItem() {
    QFETCH(bool, english);
    QFETCH(QString, errorsTitle);
    StartIn(english ? InterfaceLanguage::English : InterfaceLanguage::Russian,
            QLocale(QLocale::Russian, QLocale::Russia));
    RunWithSteps(*form, "10");
    QStringList items;
    for (const QAction* action : Named<QMenu>(*form, "chartMenu")->actions())
      items << action->text();
    for (const std::size_t w : {0, 1, 2, 3}) {
      const ViewWindow* view = OpenByKey(*form, w);
      QVERIFY2(view != nullptr, kOwnWindows[w].name);
      const QString item = view->windowTitle() + "…";
      QVERIFY2(items.contains(item), qPrintable(item + " among " + items.join(" | ")));
    }
    QCOMPARE(Opened<ErrorChartView>()->windowTitle(), errorsTitle);
  }

  // The lab report of the English interface as HTML, its charts' drawings
  // and a kept run included: nothing Russian, its date neither.
  void theEnglishLabReportIsEnglish() {
    StartIn(InterfaceLanguage::English, QLocale(QLocale::Russian, QLocale::Russia));
    RunWithSteps(*form, "10");
    PressInForm(Qt::CTRL | Qt::Key_K);
    RunWithSteps(*form, "40");
    const QTemporaryDir folder;
    const auto document = PartOf<LabReportMenu>(*form).Document();
    QVERIFY(document != nullptr);
    document->Save(folder.filePath("lab.html"));
    QFile html(folder.filePath("lab.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains("Newton"));
    const QRegularExpressionMatch russian =
        QRegularExpression(QStringLiteral(".{0,40}[А-Яа-яЁё]+.{0,20}")).match(page);
    QVERIFY2(!russian.hasMatch(), qPrintable(russian.captured()));
  }

  // The English guide: no Russian word, and no sentence broken by a dash
  // before a comma.
  void theEnglishGuideReadsAsEnglish() {
    StartIn(InterfaceLanguage::English, QLocale(QLocale::Russian, QLocale::Russia));
    QTextBrowser guide;
    guide.setSource(HelpWindow::GuideSource());
    const QString text = guide.toPlainText().simplified();
    QVERIFY(text.contains("Newton's method"));
    QStringList russian;
    for (const QString& word : text.split(' '))
      if (word.contains(kCyrillic)) russian << word;
    QCOMPARE(russian, QStringList({"русский"}));  // the menu item that names Russian
    const QRegularExpressionMatch broken =
        QRegularExpression(QStringLiteral(".{0,40}[—–] ?,.{0,20}")).match(text);
    QVERIFY2(!broken.hasMatch(), qPrintable(broken.captured()));
  }
};

QObject* NewOneLanguageTest() { return new OneLanguageTest; }

#include "OneLanguageTest.moc"
