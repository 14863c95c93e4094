// The lab report of the last run, as a person makes it: "Отчёт…" and Ctrl+R
// with the file dialog answered, from the main window and from a view,
// "Печать…" through the print dialog; what the PDF and the HTML file hold;
// files that cannot be written.

#include <sys/resource.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest/QtTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <optional>
#include <variant>

#include "FileSizeLimit.h"
#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/LabReport.h"
#include "experiment/RunPasses.h"
#include "window/chart/PinnedCurves.h"
#include "window/common/FileSaving.h"
#include "window/form/FormControls.h"
#include "window/labreport/LabReportDocument.h"
#include "window/labreport/LabReportMenu.h"
#include "window/labreport/LabReportTitle.h"
#include "window/look/InterfaceLanguage.h"
#include "window/run/LastRun.h"
#include "window/views/ErrorChart.h"
#include "window/views/ResultsView.h"

namespace {

// What every report of a default run says, under a Russian locale: the
// headings, the four messages and the two captions.
QStringList DefaultRunTexts() {
  QStringList texts;
  for (const char* heading : kLabReportHeadings) texts << QString::fromUtf8(heading);
  texts << "N = 100, окончание по условию, Eps = 0,01"
        << "0,667392062399073"
        << "0,222166887141359"
        << "0,667028773378216"
        << "0,222194431119395"
        << "Е = 0,0003633"
        << "Е = 0,0003593"
        // Why the Newton table has no ratios, as the Newton view says it.
        << "Каждый шаг закончился после одной итерации: уменьшите Eps (например, 1E-15) или N, "
           "чтобы увидеть квадратичную сходимость.";
  return texts;
}

// The text pdftotext reads from a PDF with the given options, or none when
// it cannot read it.
std::optional<QString> PdfToText(const QString& path, const QStringList& options) {
  const QString reader = QStandardPaths::findExecutable("pdftotext");
  if (reader.isEmpty()) qFatal("the tests need pdftotext (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, options + QStringList{"-enc", "UTF-8", path, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file, as pdftotext (poppler-utils) reads it; lines are
// joined, so that a text broken over two lines is still found.
QString PdfText(const QString& path) {
  const std::optional<QString> text = PdfToText(path, {});
  if (!text) return {};
  return text->simplified();
}

// Each page of a PDF file as pdftoppm (poppler-utils) renders it, small and
// grey, into files named after the prefix in the folder; none when it cannot.
QList<QImage> PdfPagesRendered(const QString& path, const QString& folder, const QString& prefix) {
  const QString renderer = QStandardPaths::findExecutable("pdftoppm");
  if (renderer.isEmpty()) qFatal("the tests need pdftoppm (Debian package poppler-utils)");
  QProcess process;
  process.start(renderer, {"-r", "20", "-gray", path, folder + "/" + prefix});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  QList<QImage> pages;
  for (const QString& name : QDir(folder).entryList({prefix + "*.pgm"}, QDir::Files, QDir::Name))
    pages << QImage(folder + "/" + name);
  return pages;
}

// Whether each page of a PDF file has anything drawn above its footer, as
// pdftoppm (poppler-utils) renders it: text that lies outside a page's clip
// is drawn invisibly there and would be read by pdftotext.
QList<bool> PdfPagesDrawnOn(const QString& path, const QString& folder) {
  QList<bool> drawn;
  for (const QImage& page : PdfPagesRendered(path, folder, "page")) {
    // Above the footer: the upper nine tenths of the page.
    bool any = false;
    for (int y = 0; y < page.height() * 9 / 10 && !any; ++y)
      for (int x = 0; x < page.width() && !any; ++x) any = qGray(page.pixel(x, y)) < 160;
    drawn << any;
  }
  return drawn;
}

// The last line of each page's text above its footer, as pdftotext -bbox
// places its words: text clipped at the foot of a page is no part of it.
QStringList PdfPagesLastLines(const QString& path) {
  const std::optional<QString> text = PdfToText(path, {"-bbox"});
  if (!text) return {};
  const QString& boxes = *text;
  static const QRegularExpression page(
      QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\">"));
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QStringList lastLines;
  for (const QString& text : boxes.split(QStringLiteral("</page>"))) {
    const QRegularExpressionMatch size = page.match(text);
    if (!size.hasMatch()) continue;
    // The footer: 2.5 lines of 8 points over the bottom margin of 15 mm.
    const double bodyBottom = size.captured(1).toDouble() - 15 / 25.4 * 72 - 20;
    double lastTop = -1;
    QStringList line;
    for (const QRegularExpressionMatch& w : word.globalMatch(text)) {
      const double top = w.captured(1).toDouble();
      if (w.captured(2).toDouble() > bodyBottom) continue;
      if (top > lastTop + 2) {
        line.clear();
        lastTop = top;
      }
      line << w.captured(3);
    }
    lastLines << line.join(' ');
  }
  return lastLines;
}

// The number of pages of a PDF file, as pdfinfo (poppler-utils) counts them.
int PdfPageCount(const QString& path) {
  const QString reader = QStandardPaths::findExecutable("pdfinfo");
  if (reader.isEmpty()) qFatal("the tests need pdfinfo (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, {path});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return 0;
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                        QRegularExpression::MultilineOption);
  return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

// The lines of text of page `page` (from 1) of a PDF file, blank ones left
// out, as pdftotext reads that page alone.
QStringList PdfPageLines(const QString& path, int page) {
  const QString p = QString::number(page);
  const std::optional<QString> text = PdfToText(path, {"-f", p, "-l", p});
  if (!text) return {};
  QStringList lines;
  for (const QString& line : text->split('\n'))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types `text` into `widget` key by key, letters beyond ASCII (Cyrillic) as
// the keys that type them.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// The title block's fields in `dialog` by their names, what each holds, and
// the text typed over each field named in `typed`, as a person types it.
std::map<QString, QString> FillTitleFields(QWidget& dialog,
                                           const std::map<QString, QString>& typed) {
  std::map<QString, QString> found;
  for (const LabReportAuthorField& field : kLabReportAuthorFields) {
    const QString name = QString::fromLatin1(field.name);
    auto* edit = dialog.findChild<QLineEdit*>(name);
    if (edit == nullptr) continue;
    found[name] = edit->text();
    const auto text = typed.find(name);
    if (text == typed.end()) continue;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    Type(edit, text->second);
  }
  return found;
}

// Answers the next print dialog by printing to the PDF file `path`, with
// `typed` typed into the title block's fields of its tab, which a person
// opens with the dialog's options button and the tab's own; notes what the
// fields held, and whether they could be seen.
class PrintDialogAnswer : public QObject {
 public:
  explicit PrintDialogAnswer(QString path, std::map<QString, QString> typed = {})
      : path_(std::move(path)), typed_(std::move(typed)) {
    connect(&timer_, &QTimer::timeout, this, &PrintDialogAnswer::Answer);
    timer_.start(5);
  }
  bool answered = false;
  std::map<QString, QString> found;
  bool fieldsShown = false;

 private:
  void Answer() {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    answered = true;
    timer_.stop();
    if (!typed_.empty()) ShowTitleFields(*dialog);
    found = FillTitleFields(*dialog, typed_);
    if (path_.isEmpty()) return dialog->reject();
    // Qt's own dialog: without a print server, its one printer is a PDF file.
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    if (printers == nullptr || file == nullptr) qFatal("the print dialog has no file printer");
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(path_);
    dialog->accept();
  }

  // Opens the dialog's options ("Параметры >>") and the title block's tab.
  void ShowTitleFields(QPrintDialog& dialog) {
    auto* fields = dialog.findChild<LabReportTitleFields*>();
    if (fields == nullptr) return;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->isVisible() && button->text().endsWith(QLatin1String(">>")))
        QTest::mouseClick(button, Qt::LeftButton);
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
      const int tab = tabs->indexOf(fields);
      if (tab >= 0 && tabs->isVisible())
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tab).center());
    }
    fieldsShown = fields->isVisible();
  }

  QString path_;
  std::map<QString, QString> typed_;
  QTimer timer_;
};

// Answers the next file dialog as a person does once it has come up, the
// active window, and shown its folder: notes what the title block's fields
// hold, types `typed` over those named, then chooses the filter, types the
// file's whole name over the one offered and presses the save button; or,
// for an empty name, presses Cancel.
class TitledSaveAnswer : public QObject {
 public:
  TitledSaveAnswer(QString path, QString filter, std::map<QString, QString> typed = {})
      : path_(std::move(path)), filter_(std::move(filter)), typed_(std::move(typed)) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, &TitledSaveAnswer::Answer);
    timer_.start(5);
  }
  ~TitledSaveAnswer() override { QCoreApplication::instance()->removeEventFilter(this); }
  TitledSaveAnswer(const TitledSaveAnswer&) = delete;
  TitledSaveAnswer& operator=(const TitledSaveAnswer&) = delete;

  bool answered = false;
  std::map<QString, QString> found;
  bool fieldsShown = false;  // each of them, as the dialog came up

 protected:
  // A dialog lists its folder after it shows: it says so once it has.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched))
        if (auto* model = dialog->findChild<QFileSystemModel*>())
          connect(model, &QFileSystemModel::directoryLoaded, this, [this] { loaded_ = true; });
    return QObject::eventFilter(watched, event);
  }

 private:
  void Answer() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || !loaded_ ||
        QApplication::activeWindow() != dialog)
      return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (name == nullptr || buttons == nullptr) qFatal("the file dialog is not Qt's own");
    answered = true;
    timer_.stop();
    const QList<LabReportTitleFields*> title = dialog->findChildren<LabReportTitleFields*>();
    fieldsShown = title.size() == 1 && title[0]->isVisible();
    for (const QLineEdit* edit :
         title.isEmpty() ? QList<QLineEdit*>() : title[0]->findChildren<QLineEdit*>())
      fieldsShown = fieldsShown && edit->isVisible();
    found = FillTitleFields(*dialog, typed_);
    if (path_.isEmpty()) {
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      return;
    }
    dialog->selectNameFilter(filter_);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    Type(name, path_);
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
        return QTest::mouseClick(button, Qt::LeftButton);
  }

  QString path_, filter_;
  std::map<QString, QString> typed_;
  bool loaded_ = false;
  QTimer timer_;
};

// The lines of `pdftotext -layout`, which sets the words of a line apart as
// far as they stand apart on the page; non-breaking spaces read as spaces.
QStringList PdfLayoutLines(const QString& path) {
  const std::optional<QString> text = PdfToText(path, {"-layout"});
  if (!text) return {};
  return QString(*text).replace(QChar::Nbsp, QLatin1Char(' ')).split('\n');
}

// How far down each page of a PDF file something is drawn above its footer,
// as a part of the page's height, as pdftoppm (poppler-utils) renders it.
QList<double> PdfPagesFilledTo(const QString& path, const QString& folder) {
  QList<double> filled;
  for (const QImage& page : PdfPagesRendered(path, folder, "filled")) {
    int lowest = 0;
    for (int y = 0; y < page.height() * 9 / 10; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 160) lowest = y;
    filled << double(lowest) / page.height();
  }
  return filled;
}

// A regular expression of the words and cells of `parts`, each one as
// written, the spaces between them (at least `gap`) as pdftotext sets them.
QString Apart(const QStringList& parts, int gap) {
  QStringList escaped;
  for (const QString& part : parts) escaped << QRegularExpression::escape(part);
  return escaped.join(QString("\\s{%1,}").arg(gap));
}

// Whether a line of `lines` (PdfLayoutLines) holds the title block's field
// `label` with its `value` beside it.
bool HoldsField(const QStringList& lines, const QString& label, const QString& value) {
  const QRegularExpression field(QRegularExpression::escape(label + ':') + "\\s+" +
                                 QRegularExpression::escape(value) + "(\\s|$)");
  return std::any_of(lines.begin(), lines.end(),
                     [&field](const QString& line) { return field.match(line).hasMatch(); });
}

}  // namespace

class LabReportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir> folder;

  LabReportMenu& Report() const { return PartOf<LabReportMenu>(*form); }
  QStringList FolderEntries() const { return EntriesOf(folder->path()); }
  static void VerifyHolds(const QString& text, const QStringList& parts) {
    for (const QString& part : parts)
      QVERIFY2(text.contains(part), qPrintable("no «" + part + "» in the report"));
  }

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    form = ShownForm();
  }
  void cleanup() {
    form.reset();
    folder.reset();
  }

  // Both items with their keys, after the chart's other items; neither
  // before a run has succeeded.
  void itemsWaitForASuccessfulRun() {
    QAction* save = MenuAction(*form, "Отчёт…");
    QAction* print = MenuAction(*form, "Печать…");
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QVERIFY(!save->isEnabled() && !print->isEnabled());
    RunWithSteps(*form, "abc");
    QVERIFY(!save->isEnabled() && !print->isEnabled());
    RunWithSteps(*form, "100");
    QVERIFY(save->isEnabled() && print->isEnabled());
    QVERIFY(form->Chart1->toolTip().contains("Ctrl+R"));
  }

  // Ctrl+R, the PDF filter and a name without an ending: report-like.pdf,
  // A4, its text holding every section and the run's numbers.
  void ctrlRWritesThePdf() {
    RunWithSteps(*form, "100");
    FileDialogAnswer answer(folder->filePath("lab"), LabReportMenu::kPdfFilter);
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(answer.answered);
    QCOMPARE(FolderEntries(), QStringList{"lab.pdf"});
    const QString path = folder->filePath("lab.pdf");
    QVERIFY(Contents(path).startsWith("%PDF-"));
    VerifyHolds(PdfText(path), DefaultRunTexts());
  }

  // The menu item, through the chart's context menu, and the HTML filter:
  // one file with everything in it, the charts as SVG drawings.
  void theMenuItemWritesTheHtml() {
    RunWithSteps(*form, "100");
    FileDialogAnswer answer(folder->filePath("lab"), LabReportMenu::kHtmlFilter);
    QMenu* menu = Named<QMenu>(*form, "chartMenu");
    const QWidget* viewport = form->Chart1->viewport();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      viewport->mapTo(form.get(), viewport->rect().center()));
    QTRY_VERIFY(menu->isVisible());
    QAction* item = MenuAction(*form, "Отчёт…");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(answer.answered);
    QCOMPARE(FolderEntries(), QStringList{"lab.html"});
    const QString html = QString::fromUtf8(Contents(folder->filePath("lab.html")));
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    VerifyHolds(html, DefaultRunTexts());
    // Nothing outside the file: no picture, style sheet or script it names.
    for (const char* reference : {"src=", "<link", "<script", "<img", "url(http", "@import"})
      QVERIFY2(!html.contains(reference), reference);
    // Three drawings, each one an SVG that Qt can read, with the axis titles.
    const QStringList drawings = html.split("<svg").mid(1);
    QCOMPARE(drawings.size(), 3);
    for (const QString& rest : drawings) {
      const QString svg = "<svg" + rest.left(rest.indexOf("</svg>") + 6);
      QVERIFY(QSvgRenderer(svg.toUtf8()).isValid());
    }
    QVERIFY(drawings[1].contains(">t</text>"));  // the error chart's time axis
    // Annotated as a saved picture is: the main chart's axes titled, though
    // the window's chart has no titles.
    QVERIFY(drawings[0].contains(">Y, Z</text>"));
  }

  // From a view: its key and its context menu, the dialog over that view.
  void aViewHasTheItems() {
    RunWithSteps(*form, "100");
    form->activateWindow();
    QTest::keyClick(form->windowHandle(), Qt::Key_F2);
    ResultsView* view = Opened<ResultsView>();
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(view->actions().contains(Named<QAction>(*form, "labReportAction")));
    QVERIFY(view->actions().contains(Named<QAction>(*form, "printAction")));
    // The dialog shows over the view.
    FileDialogAnswer answer(folder->filePath("from-view.pdf"), LabReportMenu::kPdfFilter);
    QTest::keyClick(view->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(answer.answered);
    QCOMPARE(answer.over, view);
    QCOMPARE(FolderEntries(), QStringList{"from-view.pdf"});
  }

  // A folder that does not exist: a box names the file and the reason, and
  // nothing is left behind.
  void aFailedWriteSaysWhy() {
    RunWithSteps(*form, "4");
    MessageBoxCloser closer(*form);
    const QString path = folder->filePath("missing/lab.pdf");
    FileDialogAnswer answer(path, LabReportMenu::kPdfFilter);
    MenuAction(*form, "Отчёт…")->trigger();
    QVERIFY(answer.answered);
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(closer.boxes[0].text,
             "Не удалось сохранить «" + path + "»: No such file or directory");
    QVERIFY(!closer.boxes[0].waitCursor);
    QCOMPARE(FolderEntries(), QStringList());
  }

  // Cut off halfway, as on a full disk: the earlier report stays as it was,
  // and no part of the new one is left under any name.
  void aWriteCutOffLeavesTheEarlierReport_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << "lab.pdf";
    QTest::newRow("HTML") << "lab.html";
  }
  void aWriteCutOffLeavesTheEarlierReport() {
    QFETCH(QString, name);
    RunWithSteps(*form, "4");
    const QString path = folder->filePath(name);
    Report().Save(path);
    const QByteArray earlier = Contents(path);
    QVERIFY(earlier.size() > qsizetype{8} * 1024);
    RunWithSteps(*form, "100");
    try {
      const FileSizeLimit full(rlim_t{8} * 1024);
      Report().Save(path);
      QFAIL("no error");
    } catch (const FileWriteError& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               "cannot write " + path + ": " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    }
    QCOMPARE(Contents(path), earlier);
    QCOMPARE(FolderEntries(), QStringList{name});
  }

  // A name of another ending is no report: the error says which endings work.
  void aNameOfAnotherEndingIsAnError() {
    RunWithSteps(*form, "4");
    const QString path = folder->filePath("lab.txt");
    try {
      Report().Save(path);
      QFAIL("no error");
    } catch (const FileWriteError& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               "cannot write " + path + ": a lab report's name ends in .pdf or .html");
    }
    QCOMPARE(FolderEntries(), QStringList());
  }

  // Ctrl+P opens the print dialog; what it prints is the same document.
  void ctrlPPrintsThroughThePrintDialog() {
    RunWithSteps(*form, "100");
    const QString path = folder->filePath("printed.pdf");
    {
      PrintDialogAnswer cancel({});
      QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
      QVERIFY(cancel.answered);
    }
    QCOMPARE(FolderEntries(), QStringList());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    PrintDialogAnswer answer(path);
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(answer.answered);
    VerifyHolds(PdfText(path), DefaultRunTexts());
  }

  // A report has no page without text of its own (a page that holds only the
  // space after a table, say), with and without kept runs.
  void noPageIsEmpty_data() {
    QTest::addColumn<int>("keptRuns");
    QTest::newRow("no kept run") << 0;
    QTest::newRow("two kept runs") << 2;
  }
  void noPageIsEmpty() {
    QFETCH(int, keptRuns);
    for (int r = 0; r < keptRuns; ++r) {
      RunWithSteps(*form, QString::number(10 * (r + 1)));
      form->Additions->Pinned().PinLastRun();
    }
    RunWithSteps(*form, "100");
    const QString path = folder->filePath("lab.pdf");
    Report().Document()->Save(path);
    const QList<bool> drawn = PdfPagesDrawnOn(path, folder->path());
    QVERIFY(drawn.size() >= 4);
    for (qsizetype p = 0; p < drawn.size(); ++p)
      QVERIFY2(drawn[p],
               qPrintable(QString("page %1 of %2 is empty").arg(p + 1).arg(drawn.size())));
  }

  // A section's heading is never the last line of a page, its text on the
  // next: the comparison's, after the error chart with two kept runs, say.
  void noHeadingEndsAPage_data() {
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QStringList>("keptRuns");
    QTest::newRow("Russian, none kept") << InterfaceLanguage::Russian << QStringList();
    QTest::newRow("Russian, two kept") << InterfaceLanguage::Russian << QStringList{"100", "10"};
    QTest::newRow("English, two kept") << InterfaceLanguage::English << QStringList{"100", "10"};
  }
  void noHeadingEndsAPage() {
    QFETCH(InterfaceLanguage, language);
    QFETCH(QStringList, keptRuns);
    const std::unique_ptr<QTranslator> translation(InstallInterfaceTranslation(language));
    for (const QString& n : keptRuns) {
      RunWithSteps(*form, n);
      form->Additions->Pinned().PinLastRun();
    }
    RunWithSteps(*form, "50");
    const QString path = folder->filePath("lab.pdf");
    const auto document = Report().Document();
    document->Save(path);
    QStringList headings;
    for (std::size_t s = 0; s < document->Report().sections.size(); ++s)
      headings << QString("%1. %2").arg(s + 1).arg(
          QString::fromStdString(document->Report().sections[s].heading));
    const QStringList lastLines = PdfPagesLastLines(path);
    QVERIFY(lastLines.size() >= 4);
    for (qsizetype p = 0; p < lastLines.size(); ++p)
      QVERIFY2(!headings.contains(lastLines[p]),
               qPrintable(QString("page %1 ends with «%2»").arg(p + 1).arg(lastLines[p])));
  }

  // The sections that start a page do so: in the PDF each one's heading is
  // the first line of a page, and the errors' follows the solutions' chart
  // on its page; in the HTML exactly those headings break the page in
  // print. With kept runs too, whose comparison lengthens the report.
  void theSectionsThatStartAPageDoSo_data() {
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QStringList>("keptRuns");
    QTest::newRow("Russian, none kept") << InterfaceLanguage::Russian << QStringList();
    QTest::newRow("Russian, two kept") << InterfaceLanguage::Russian << QStringList{"100", "10"};
    QTest::newRow("English, none kept") << InterfaceLanguage::English << QStringList();
  }
  void theSectionsThatStartAPageDoSo() {
    QFETCH(InterfaceLanguage, language);
    QFETCH(QStringList, keptRuns);
    const std::unique_ptr<QTranslator> translation(InstallInterfaceTranslation(language));
    for (const QString& n : keptRuns) {
      RunWithSteps(*form, n);
      form->Additions->Pinned().PinLastRun();
    }
    RunWithSteps(*form, "50");
    const auto document = Report().Document();
    const std::vector<LabReportSection>& sections = document->Report().sections;
    const auto heading = [&sections](std::size_t s) {
      return QString("%1. %2").arg(s + 1).arg(QString::fromStdString(sections[s].heading));
    };
    QStringList startingPages, others;
    for (std::size_t s = 0; s < sections.size(); ++s)
      (sections[s].startsPage ? startingPages : others) << heading(s);
    QCOMPARE(startingPages.size(), 3);

    const QString path = folder->filePath("lab.pdf");
    document->Save(path);
    const int pages = PdfPageCount(path);
    QVERIFY(pages >= 4);
    QStringList firstLines;
    std::map<QString, int> pageOf;  // each heading's page
    for (int p = 1; p <= pages; ++p) {
      const QStringList lines = PdfPageLines(path, p);
      QVERIFY2(!lines.isEmpty(), qPrintable(QString("page %1 has no text").arg(p)));
      firstLines << lines.first();
      for (std::size_t s = 0; s < sections.size(); ++s)
        if (lines.contains(heading(s))) pageOf[heading(s)] = p;
    }
    for (const QString& starting : startingPages)
      QVERIFY2(firstLines.contains(starting),
               qPrintable("«" + starting + "» starts no page: " + firstLines.join(" | ")));
    QCOMPARE(pageOf.size(), sections.size());
    const QString solutions = heading(3), errors = heading(4);
    QVERIFY(startingPages.contains(solutions) && others.contains(errors));
    QCOMPARE(pageOf[errors], pageOf[solutions]);

    const QString html = QString::fromUtf8(document->Html());
    static const QRegularExpression rule(
        QStringLiteral("@media print\\s*\\{[^}]*h2\\.page\\s*\\{[^}]*"
                       "(break-before:\\s*page|page-break-before:\\s*always)"));
    QVERIFY2(rule.match(html).hasMatch(), "no page break before h2.page in print");
    static const QRegularExpression headingTag(
        QStringLiteral("<h2( class=\"page\")?>([^<]*)</h2>"));
    QStringList breaking, flowing;
    for (const QRegularExpressionMatch& h2 : headingTag.globalMatch(html))
      (h2.capturedLength(1) > 0 ? breaking : flowing) << h2.captured(2);
    QCOMPARE(breaking, startingPages);
    QCOMPARE(flowing, others);
    QCOMPARE(html.count("<h2"), int(sections.size()));
  }

  // "Отчёт…" asks who hands the report in, in its save dialog: the title
  // block's fields, empty at first, typed into there, are on the first page
  // of the PDF and the HTML file, remembered, and in the dialog next time.
  void theSaveDialogAsksForTheTitleBlock() {
    RunWithSteps(*form, "40");
    const std::map<QString, QString> typed{{"student", "Иванов Иван"},
                                           {"group", "ПМ-21"},
                                           {"variant", "7"},
                                           {"teacher", "Петров П. П."}};
    const QString pdf = folder->filePath("lab.pdf");
    {
      TitledSaveAnswer answer(pdf, LabReportMenu::kPdfFilter, typed);
      Press(*form, Qt::CTRL | Qt::Key_R);
      QVERIFY(answer.answered);
      QVERIFY(answer.fieldsShown);
      QCOMPARE(answer.found,
               (std::map<QString, QString>{
                   {"student", ""}, {"group", ""}, {"variant", ""}, {"teacher", ""}}));
    }
    QCOMPARE(FolderEntries(), QStringList{"lab.pdf"});
    const QStringList firstPage = PdfLayoutLines(pdf).mid(0, 6);
    for (const auto& [name, text] : std::map<QString, QString>{{"Студент", "Иванов Иван"},
                                                               {"Группа", "ПМ-21"},
                                                               {"Вариант", "7"},
                                                               {"Преподаватель", "Петров П. П."}})
      QVERIFY2(HoldsField(firstPage, name, text), qPrintable(firstPage.join('\n')));
    const QSettings settings;
    QCOMPARE(settings.value("labReport/student").toString(), QString("Иванов Иван"));
    QCOMPARE(settings.value("labReport/teacher").toString(), QString("Петров П. П."));
    // Next time the dialog has them; a field emptied is left out.
    QVERIFY(Activate(*form));
    {
      TitledSaveAnswer answer(folder->filePath("lab.html"), LabReportMenu::kHtmlFilter,
                              {{"variant", ""}});
      Press(*form, Qt::CTRL | Qt::Key_R);
      QVERIFY(answer.answered);
      QCOMPARE(answer.found, typed);
    }
    const QString html = QString::fromUtf8(Contents(folder->filePath("lab.html")));
    QVERIFY(html.contains("<th>Студент:</th><td>Иванов Иван</td>"));
    QVERIFY(html.contains("<th>Преподаватель:</th><td>Петров П. П.</td>"));
    QVERIFY(!html.contains("Вариант:"));
    // The title block comes before the first section.
    QVERIFY(html.indexOf("Студент:") < html.indexOf("<h2"));
    // Cancelled, the dialog remembers nothing and saves nothing.
    QVERIFY(Activate(*form));
    {
      TitledSaveAnswer cancel({}, {}, {{"student", "Сидоров"}});
      Press(*form, Qt::CTRL | Qt::Key_R);
      QVERIFY(cancel.answered);
    }
    QCOMPARE(QSettings().value("labReport/student").toString(), QString("Иванов Иван"));
    QCOMPARE(FolderEntries(), (QStringList{"lab.html", "lab.pdf"}));
  }

  // "Печать…" has the title block's fields in a tab of its dialog, with what
  // the save dialog remembered; what is typed there is printed and
  // remembered too.
  void thePrintDialogAsksForTheTitleBlock() {
    RunWithSteps(*form, "40");
    RememberAuthor({"Иванов", "ПМ-21", "", ""});
    const QString path = folder->filePath("printed.pdf");
    PrintDialogAnswer answer(path, {{"teacher", "Петров"}});
    Press(*form, Qt::CTRL | Qt::Key_P);
    QVERIFY(answer.answered);
    QVERIFY(answer.fieldsShown);
    QCOMPARE(answer.found,
             (std::map<QString, QString>{
                 {"student", "Иванов"}, {"group", "ПМ-21"}, {"variant", ""}, {"teacher", ""}}));
    const QStringList firstPage = PdfLayoutLines(path).mid(0, 6);
    QVERIFY2(HoldsField(firstPage, "Студент", "Иванов") &&
                 HoldsField(firstPage, "Группа", "ПМ-21") &&
                 HoldsField(firstPage, "Преподаватель", "Петров"),
             qPrintable(firstPage.join('\n')));
    QVERIFY(!firstPage.join('\n').contains("Вариант"));
    QCOMPARE(QSettings().value("labReport/teacher").toString(), QString("Петров"));
  }

  // What is typed for the title block is plain text: markup shows as its
  // characters, escaped in the HTML file; tabs and line breaks are spaces;
  // control characters (a terminal's escape, a bell) and the bidirectional
  // overrides, which would reorder the text, are left out. Typed in the
  // dialog, remembered by hand in the settings, or given on the command line
  // (ProgramTest), it is the same.
  void typedTextIsPlainText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("inHtml");
    QTest::newRow("markup") << "<b>Иванов</b> & Co"
                            << "<b>Иванов</b> & Co"
                            << "&lt;b&gt;Иванов&lt;/b&gt; &amp; Co";
    QTest::newRow("an image") << "<img src=x>"
                              << "<img src=x>"
                              << "&lt;img src=x&gt;";
    QTest::newRow("an entity") << "&lt;b&gt;"
                               << "&lt;b&gt;"
                               << "&amp;lt;b&amp;gt;";
    QTest::newRow("escape and bell")
        << QString("Иванов\x1b[31m красный\x07") << "Иванов[31m красный"
        << "Иванов[31m красный";
    QTest::newRow("line breaks and tabs") << "  Иванов\nИван\r\n\tИванович  "
                                          << "Иванов Иван Иванович"
                                          << "Иванов Иван Иванович";
    QTest::newRow("bidirectional override")
        << QString::fromUtf8("\u202Eвонави\u202C \u2066ПМ\u2069") << "вонави ПМ"
        << "вонави ПМ";
  }
  void typedTextIsPlainText() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, inHtml);
    RunWithSteps(*form, "4");
    // As a hand-edited settings file has it, in every field.
    QSettings settings;
    for (const LabReportAuthorField& field : kLabReportAuthorFields)
      settings.setValue(QString("labReport/") + field.name, typed);
    settings.sync();
    const auto document = Report().Document();
    const std::vector<LabReportField>& block = document->Report().titleBlock;
    QCOMPARE(block.size(), std::size(kLabReportAuthorFields));
    for (const LabReportField& field : block) QCOMPARE(QString::fromStdString(field.value), shown);
    const QString html = QString::fromUtf8(document->Html());
    QCOMPARE(html.count("<td>" + inHtml + "</td>"), 4);
    for (const QChar c : html)
      QVERIFY2(c == '\n' ||
                   (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format),
               qPrintable(QString("U+%1 in the HTML").arg(c.unicode(), 4, 16, QChar('0'))));
    const QString pdf = folder->filePath("lab.pdf");
    document->Save(pdf);
    const QStringList firstPage = PdfLayoutLines(pdf).mid(0, 6);
    QVERIFY2(HoldsField(firstPage, "Студент", shown), qPrintable(firstPage.join('\n')));
    QVERIFY(!firstPage.join('\n').contains(QChar(0x1b)));
    QVERIFY(!firstPage.join('\n').contains(QChar(0x202E)));
  }

  // Markup typed into the save dialog's fields is shown as typed.
  void markupTypedInTheDialogIsShownAsTyped() {
    RunWithSteps(*form, "4");
    const QString markup = "<i>Иванов</i> <a href=\"x\">ссылка</a>";
    TitledSaveAnswer answer(folder->filePath("lab.html"), LabReportMenu::kHtmlFilter,
                            {{"student", markup}});
    Press(*form, Qt::CTRL | Qt::Key_R);
    QVERIFY(answer.answered);
    const QString html = QString::fromUtf8(Contents(folder->filePath("lab.html")));
    QVERIFY2(html.contains("<td>" + markup.toHtmlEscaped() + "</td>"), qPrintable(html.left(2000)));
    QVERIFY(!html.contains("<i>Иванов") && !html.contains("<a href"));
  }

  // The columns of every table stand apart in the PDF, as pdftotext's layout
  // mode reads it: each row's cells in their order on one line, at least two
  // spaces apart (N and h, N and the comparison's "Eps = 0,01"), and each
  // heading's first word on the table's first line two spaces after the
  // heading before it, not run into it ("Изменение(k) /", "Остановка").
  void tableColumnsStandApart_data() {
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::newRow("Russian") << InterfaceLanguage::Russian;
    QTest::newRow("English") << InterfaceLanguage::English;
  }
  void tableColumnsStandApart() {
    QFETCH(InterfaceLanguage, language);
    const std::unique_ptr<QTranslator> translation(InstallInterfaceTranslation(language));
    for (const QString& n : {QString("10"), QString("20")}) {
      RunWithSteps(*form, n);
      form->Additions->Pinned().PinLastRun();
    }
    RunWithSteps(*form, "40");
    const auto document = Report().Document();
    const QString path = folder->filePath("lab.pdf");
    document->Save(path);
    const QStringList lines = PdfLayoutLines(path);
    const auto onALine = [&lines](const QString& pattern) {
      const QRegularExpression line("^\\s*" + pattern + "\\s*$");
      return std::any_of(lines.begin(), lines.end(),
                         [&line](const QString& l) { return line.match(l).hasMatch(); });
    };
    int tables = 0;
    for (const LabReportSection& section : document->Report().sections)
      for (const LabReportBlock& block : section.blocks) {
        const auto* table = std::get_if<TextTable>(&block);
        if (table == nullptr) continue;
        ++tables;
        QStringList firstWords;
        for (const std::string& heading : table->headers)
          firstWords << QString::fromStdString(heading).split(QRegularExpression("\\s")).first();
        QStringList headingPattern;
        for (const QString& word : firstWords) headingPattern << QRegularExpression::escape(word);
        const QString headings = headingPattern.join("(?:\\s\\S+)*\\s{2,}") + "(?:\\s\\S+)*";
        QVERIFY2(onALine(headings),
                 qPrintable(QString::fromStdString(section.heading) + ": no line of headings «" +
                            firstWords.join(" | ") + "»"));
        for (const std::vector<std::string>& row : table->rows) {
          QStringList cells;
          for (const std::string& cell : row)
            if (!cell.empty()) cells << QString::fromStdString(cell);
          QVERIFY2(onALine(Apart(cells, 2)), qPrintable(QString::fromStdString(section.heading) +
                                                        ": no line «" + cells.join(" | ") + "»"));
        }
      }
    QCOMPARE(tables, 8);  // results 2, convergence 2, Newton 2, comparison 2
  }

  // No page but the last is left mostly blank: a short section follows the
  // one before it on its page where it fits (the comparison of kept runs
  // after the Newton steps), and the first page holds the title block and
  // the sections before the charts, however long the names typed.
  void noPageButTheLastIsMostlyBlank_data() {
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QStringList>("keptRuns");
    QTest::addColumn<QString>("N");
    QTest::addColumn<QString>("Eps");
    QTest::addColumn<QString>("name");
    const QString longName = "Константинопольский-Младший Александр Александрович";
    QTest::newRow("none kept") << InterfaceLanguage::Russian << QStringList() << "40"
                               << "0,01" << QString();
    QTest::newRow("two kept") << InterfaceLanguage::Russian << QStringList{"10", "20"} << "40"
                              << "0,01"
                              << "Иванов Иван Иванович";
    QTest::newRow("three kept, English")
        << InterfaceLanguage::English << QStringList{"10", "20", "30"} << "40"
        << "0,01"
        << "Иванов Иван Иванович";
    QTest::newRow("two kept, Eps 1E-15")
        << InterfaceLanguage::Russian << QStringList{"10", "20"} << "40"
        << "1E-15"
        << "Иванов";
    QTest::newRow("long names, Eps not reached")
        << InterfaceLanguage::Russian << QStringList{"10"} << "100"
        << "1E-300" << longName;
  }
  void noPageButTheLastIsMostlyBlank() {
    QFETCH(InterfaceLanguage, language);
    QFETCH(QStringList, keptRuns);
    QFETCH(QString, N);
    QFETCH(QString, Eps);
    QFETCH(QString, name);
    const std::unique_ptr<QTranslator> translation(InstallInterfaceTranslation(language));
    if (!name.isEmpty())
      RememberAuthor({name.toStdString(), (name + ", группа ПМ-21-1").toStdString(), "17",
                      name.toStdString()});
    for (const QString& n : keptRuns) {
      RunWithSteps(*form, n);
      form->Additions->Pinned().PinLastRun();
    }
    form->Edit3->setText(Eps);
    RunWithSteps(*form, N);
    const QString path = folder->filePath("lab.pdf");
    Report().Document()->Save(path);
    const QList<double> filled = PdfPagesFilledTo(path, folder->path());
    QVERIFY(filled.size() >= 4);
    for (qsizetype p = 0; p + 1 < filled.size(); ++p)
      QVERIFY2(filled[p] > 0.5, qPrintable(QString("page %1 of %2 is drawn on down to %3 only")
                                               .arg(p + 1)
                                               .arg(filled.size())
                                               .arg(filled[p])));
  }

  // The date is in the report's language whatever the system's locale:
  // Russian, or English with the English interface.
  void theDateIsInTheReportsLanguage_data() {
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("date");
    const QString russian = "суббота, 2 января 2027 г.";
    const QString english = "Saturday, January 2, 2027";
    for (const QLocale& system : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Russian, QLocale::Russia)}) {
      QTest::addRow("%s, Russian", qPrintable(system.name()))
          << system << InterfaceLanguage::Russian << russian;
      QTest::addRow("%s, English", qPrintable(system.name()))
          << system << InterfaceLanguage::English << english;
    }
  }
  void theDateIsInTheReportsLanguage() {
    QFETCH(QLocale, system);
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, date);
    const std::unique_ptr<QTranslator> translation(InstallInterfaceTranslation(language));
    RunWithSteps(*form, "4");
    const QLocale before;
    QLocale::setDefault(system);
    const QString made = LabReportDate(QDate(2027, 1, 2));
    const QString today = LabReportDate();
    const auto document = Report().Document();
    QLocale::setDefault(before);
    QVERIFY(document != nullptr);
    QCOMPARE(made, date);
    const QString html = QString::fromUtf8(document->Html());
    QVERIFY2(html.contains(today), qPrintable(today));
  }

  // A formula or a range is never broken over lines: "1 ≤ t ≤ 2" at the end
  // of the problem's first line, for one, in the PDF; in the HTML file each
  // is in an element that keeps it on one line.
  void formulasStayOnOneLine() {
    RunWithSteps(*form, "40");
    const auto document = Report().Document();
    const QString path = folder->filePath("lab.pdf");
    document->Save(path);
    QStringList lines;
    for (int page = 1; page <= 4; ++page) lines += PdfPageLines(path, page);
    for (QString& line : lines) line.replace(QChar::Nbsp, QLatin1Char(' '));
    const QString all = lines.join('\n');
    for (const char* formula :
         {"1 ≤ t ≤ 2", "y(1) = 0,5", "z(1) = 0,25", "h = 1 / N = 0,025", "2·y(2N) − y(N)",
          "|Y − y(2)|", "|Z − z(2)|", "t = 2", "Порядок = log2(E(N) / E(2N))"})
      QVERIFY2(all.contains(QString::fromUtf8(formula)),
               qPrintable(QString::fromUtf8(formula) + " is broken:\n" + all));
    const QString html = QString::fromUtf8(document->Html());
    QVERIFY(html.contains("<span class=\"formula\">1 ≤ t ≤ 2</span>"));
    QVERIFY(html.contains("<span class=\"formula\">h = 1 / N = 0,025</span>"));
    static const QRegularExpression noWrap(
        QStringLiteral("\\.formula[^{}]*\\{[^}]*white-space:\\s*nowrap"));
    QVERIFY(noWrap.match(html).hasMatch());
  }

  // The report's main chart draws the run's curves whose boxes are checked,
  // whatever the window's chart shows after a run that failed.
  void theMainChartIsTheLastSuccessfulRuns() {
    RunWithSteps(*form, "100");
    {
      MessageBoxCloser closer(*form);
      QTest::mouseClick(form->CheckBox3, Qt::LeftButton);  // a run without Y exact
    }
    QVERIFY(!form->CheckBox3->isChecked());
    form->Edit3->setText("abc");
    RunWithSteps(*form, "50");  // fails at Eps, the curves already emptied
    QCOMPARE(form->Series1->count(), 0);
    const auto document = Report().Document();
    QVERIFY(document != nullptr);
    QCOMPARE(QString::fromStdString(document->Report().inputs),
             QString("N = 100, окончание по условию, Eps = 0,01"));
    const QList<QAbstractSeries*> curves = document->Chart(LabReportChart::Solutions).series();
    QCOMPARE(curves.size(), 6);
    for (int c = 0; c < 6; ++c)
      QCOMPARE(static_cast<QLineSeries*>(curves[c])->count(), c == 2 ? 0 : 101);
    QCOMPARE(curves[4]->name(), QString("Y неявное"));
    QCOMPARE(static_cast<QLineSeries*>(curves[4])->pen(), form->Series5->pen());
    const auto& errors = static_cast<ErrorChart&>(document->Chart(LabReportChart::Errors));
    QCOMPARE(errors.Curves()[0]->count(), 101);
  }

  // A run that kept no arrays, as report mode's for --lab-report, has its
  // charts' curves computed again: the same report, its charts drawn alike,
  // as the same run with its arrays has.
  void aRunWithoutArraysHasTheSameReport_data() {
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<int>("steps");
    QTest::newRow("N 20000, Eps 0,01") << true << 20000;
    QTest::newRow("N 3001, K 3") << false << 3001;
  }
  void aRunWithoutArraysHasTheSameReport() {
    QFETCH(bool, toTolerance);
    QFETCH(int, steps);
    RunInputs inputs;
    inputs.N = steps;
    inputs.toTolerance = toTolerance;
    inputs.K = 3;
    inputs.Eps = 0.01;
    const RunResults withArrays = ComputePasses(inputs);
    const RunResults without = ComputePasses(inputs, {}, false);
    QVERIFY(without.T.empty());
    const QString date = QString::fromUtf8("1 января 2027 г.");
    const LabReportDocument kept = LabReportOf(*form, withArrays, date);
    const LabReportDocument again = LabReportOf(*form, without, date);
    for (const LabReportChart chart : {LabReportChart::Solutions, LabReportChart::Errors}) {
      const QList<QAbstractSeries*> a = kept.Chart(chart).series();
      const QList<QAbstractSeries*> b = again.Chart(chart).series();
      QCOMPARE(b.size(), a.size());
      for (qsizetype s = 0; s < a.size(); ++s) {
        QCOMPARE(static_cast<QLineSeries*>(b[s])->points(),
                 static_cast<QLineSeries*>(a[s])->points());
        QVERIFY(static_cast<QLineSeries*>(a[s])->count() > 1);
      }
    }
    QCOMPARE(again.Html(), kept.Html());
  }
};

QObject* NewLabReportTest() { return new LabReportTest; }

#include "LabReportTest.moc"
