// The lab report of the last run, as a person makes it: "Отчёт…" and Ctrl+R
// with the file dialog answered, from the main window and from a view,
// "Печать…" through the print dialog; what the PDF and the HTML file hold;
// files that cannot be written.

#include <sys/resource.h>

#include <QComboBox>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTranslator>
#include <QtTest/QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include "FileSizeLimit.h"
#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/LabReport.h"
#include "experiment/RunPasses.h"
#include "window/ErrorChart.h"
#include "window/FileSaving.h"
#include "window/InterfaceLanguage.h"
#include "window/LabReportDocument.h"
#include "window/LabReportMenu.h"
#include "window/LastRun.h"
#include "window/PinnedCurves.h"
#include "window/ResultsView.h"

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
        << "Е = 0,0003593";
  return texts;
}

// The text of a PDF file, as pdftotext (poppler-utils) reads it; lines are
// joined, so that a text broken over two lines is still found.
QString PdfText(const QString& path) {
  const QString reader = QStandardPaths::findExecutable("pdftotext");
  if (reader.isEmpty()) qFatal("the tests need pdftotext (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, {"-enc", "UTF-8", path, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Whether each page of a PDF file has anything drawn above its footer, as
// pdftoppm (poppler-utils) renders it: text that lies outside a page's clip
// is drawn invisibly there and would be read by pdftotext.
QList<bool> PdfPagesDrawnOn(const QString& path, const QString& folder) {
  const QString renderer = QStandardPaths::findExecutable("pdftoppm");
  if (renderer.isEmpty()) qFatal("the tests need pdftoppm (Debian package poppler-utils)");
  QProcess process;
  const QString prefix = folder + "/page";
  process.start(renderer, {"-r", "20", "-gray", path, prefix});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  QList<bool> drawn;
  const QStringList pages = QDir(folder).entryList({"page*.pgm"}, QDir::Files, QDir::Name);
  for (const QString& name : pages) {
    const QImage page(folder + "/" + name);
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
  const QString reader = QStandardPaths::findExecutable("pdftotext");
  if (reader.isEmpty()) qFatal("the tests need pdftotext (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, {"-bbox", "-enc", "UTF-8", path, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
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
  const QString reader = QStandardPaths::findExecutable("pdftotext");
  if (reader.isEmpty()) qFatal("the tests need pdftotext (Debian package poppler-utils)");
  QProcess process;
  const QString p = QString::number(page);
  process.start(reader, {"-f", p, "-l", p, "-enc", "UTF-8", path, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next print dialog by printing to the PDF file `path`.
class PrintDialogAnswer : public QObject {
 public:
  explicit PrintDialogAnswer(QString path) : path_(std::move(path)) {
    connect(&timer_, &QTimer::timeout, this, &PrintDialogAnswer::Answer);
    timer_.start(5);
  }
  bool answered = false;

 private:
  void Answer() {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    answered = true;
    timer_.stop();
    if (path_.isEmpty()) return dialog->reject();
    // Qt's own dialog: without a print server, its one printer is a PDF file.
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    if (printers == nullptr || file == nullptr) qFatal("the print dialog has no file printer");
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(path_);
    dialog->accept();
  }

  QString path_;
  QTimer timer_;
};

}  // namespace

class LabReportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir> folder;

  LabReportMenu& Report() const { return form->Additions->LabReport(); }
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
    QMenu* menu = form->Additions->Menu().Menu();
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
    ResultsView* view = form->Additions->Results();
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(view->actions().contains(Report().SaveAction()));
    QVERIFY(view->actions().contains(Report().PrintAction()));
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
    const LabReportDocument kept(*form, withArrays, date);
    const LabReportDocument again(*form, without, date);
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
