// The pictures the program writes, as they look wherever they are opened:
// a saved chart has a page figure's proportions whatever its window's shape,
// with its whole title and the run's inputs; the text of the SVG drawings
// (saved charts, the HTML report's) names a family Qt drew it in, with a
// generic family after it, and headless Chromium draws it in that family;
// the axes write their numbers in one notation in every locale.

#include <unistd.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include <cmath>
#include <optional>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartPicture.h"
#include "window/labreport/LabReportMenu.h"
#include "window/look/PresentationMode.h"
#include "window/views/ConvergenceView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/NewtonTraceView.h"

namespace {

constexpr double kPageFigure = 4.0 / 3.0;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of each text element of an SVG drawing, in order.
QStringList SvgTexts(const QByteArray& svg) {
  QXmlStreamReader xml(svg);
  QStringList texts;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  return texts;
}

// Every value of a font-family attribute in `xml`, an SVG drawing or an HTML
// page with drawings in it: of any element, or of the text elements only.
QStringList FontFamilyAttributes(const QString& xml, bool ofText) {
  static const QRegularExpression any(QStringLiteral("font-family=\"([^\"]*)\""));
  static const QRegularExpression text(QStringLiteral("<text [^>]*font-family=\"([^\"]*)\""));
  QStringList values;
  for (const QRegularExpressionMatch& m : (ofText ? text : any).globalMatch(xml))
    values << m.captured(1);
  return values;
}

// The families of a CSS font-family list, unquoted, in order.
QStringList FamiliesOf(const QString& list) {
  QStringList families;
  for (QString family : list.split(QLatin1Char(','))) {
    family = family.trimmed();
    if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') &&
        family.back() == family.front())
      family = family.mid(1, family.size() - 2);
    families << family;
  }
  return families;
}

// The fonts a PDF file holds, as pdffonts (poppler-utils) lists them, the
// subset's prefix left out ("LiberationSans-Bold").
QStringList PdfFonts(const QString& path) {
  const QString reader = QStandardPaths::findExecutable("pdffonts");
  if (reader.isEmpty()) qFatal("the tests need pdffonts (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, {path});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  QStringList fonts;
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
  for (const QString& line : lines.mid(2)) {  // after the heading and its rule
    const QString name = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!name.isEmpty()) fonts << name.section(QLatin1Char('+'), -1);
  }
  return fonts;
}

// Headless Chromium (Debian package chromium) drawing `page`: a screenshot
// of `size` at `png`, and the page printed at `pdf`. False when it failed,
// with what it said in `said`.
bool DrawInChromium(const QString& page, QSize size, const QString& png, const QString& pdf,
                    QString& said) {
  const QString chromium = QStandardPaths::findExecutable("chromium");
  for (const QString& output : {QString("--screenshot=") + png, QString("--print-to-pdf=") + pdf}) {
    const QTemporaryDir profile;  // a new, empty profile each time
    QStringList arguments{"--headless",
                          "--disable-gpu",
                          "--no-first-run",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--disable-sync",
                          "--no-pdf-header-footer",
                          "--user-data-dir=" + profile.path(),
                          QString("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                          output,
                          QUrl::fromLocalFile(page).toString()};
    // Chromium's sandbox refuses to run as root.
    if (geteuid() == 0) arguments.prepend("--no-sandbox");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(chromium, arguments);
    const bool finished = process.waitForFinished(120000);
    said += QString::fromUtf8(process.readAll());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
      return false;
  }
  return true;
}

// How much of `image` is darker than light grey: a page with its text and
// lines drawn has some, an empty one none.
double DarkShare(const QImage& image) {
  qint64 dark = 0, all = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      dark += qGray(image.pixel(x, y)) < 160;
      ++all;
    }
  return all > 0 ? double(dark) / double(all) : 0;
}

// The numbers the axes of `view`'s chart show, as they read on the screen.
QStringList AxisNumbers(const QChartView& view) {
  static const QRegularExpression number(
      QStringLiteral("^[-\u2212]?[0-9][0-9.,]*([eE][-+\u2212]?[0-9]+)?$"));
  QStringList numbers;
  for (QGraphicsItem* item : view.scene()->items()) {
    auto* text = qobject_cast<QGraphicsTextItem*>(item->toGraphicsObject());
    if (text == nullptr || !text->isVisible()) continue;
    const QString shown = text->toPlainText();
    if (number.match(shown).hasMatch()) numbers << shown;
  }
  return numbers;
}

// A window's shape for the pictures it saves.
struct Shape {
  const char* name;
  QSize size;  // empty: as the window opens
};
const Shape kShapes[] = {{"as opened", {}}, {"wide strip", {1500, 400}}, {"tall", {560, 1000}}};

// The windows a picture is saved from, the main one (-1) and kOwnWindows,
// each in every shape.
void AddWindowShapeRows() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QSize>("shape");
  for (int w = -1; w < int(kOwnWindows.size()); ++w)
    for (const Shape& shape : kShapes) {
      const QString name = w < 0 ? QStringLiteral("main window") : kOwnWindows[w].name;
      QTest::newRow(qPrintable(name + ", " + shape.name)) << w << shape.size;
    }
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;
  std::unique_ptr<QTemporaryDir> folder;

  // The window `w` (-1 the main one) after a default run, active.
  QWidget* Open(int w) {
    RunWithSteps(*form, "100");
    QWidget* window = w < 0 ? static_cast<QWidget*>(form.get()) : OpenByKey(*form, std::size_t(w));
    if (window != nullptr && !Activate(*window)) return nullptr;
    return window;
  }

  // The picture Ctrl+S saves in `window`: its own chart's, or the main one's.
  ChartPicture& PictureOf(const QWidget& window) const {
    const auto* view = qobject_cast<const ViewWindow*>(&window);
    ChartPicture* own = view != nullptr ? view->ExportablePicture() : nullptr;
    return own != nullptr ? *own : PartOf<ChartPicture>(*form);
  }

  // Saves the picture of `window` by Ctrl+S as `name` through the dialog's
  // `filter`; the file's path, or nothing when the dialog did not show.
  std::optional<QString> SaveByKey(QWidget& window, const QString& name, const QString& filter) {
    if (!Activate(window)) return std::nullopt;
    const FileDialogAnswer answer(folder->filePath(name), filter);
    Press(window, Qt::CTRL | Qt::Key_S);
    if (!answer.answered) return std::nullopt;
    return folder->filePath(name);
  }

  // The three charts whose pictures say what they show: the main one (0),
  // the error view's (1) and the convergence view's (2).
  static void AddChartRows() {
    QTest::addColumn<int>("chart");
    QTest::newRow("main chart") << 0;
    QTest::newRow("errors F3") << 1;
    QTest::newRow("convergence F4") << 2;
  }
  QWidget* OpenChart(int chart) { return Open(chart == 0 ? -1 : chart); }

 private slots:
  void init() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    form = ShownForm();
  }
  void cleanup() {
    // The presentation is remembered: the next test starts without it.
    if (form != nullptr) PartOf<PresentationMode>(*form).SetOn(false);
    form.reset();
    folder.reset();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  // Ctrl+S as PNG and as SVG and Ctrl+Shift+C, in every window, wide or
  // tall: a picture of about 4:3, as a figure on a page has, the PNG at
  // twice the SVG drawing's pixels.
  void everySavedPictureIsAPageFigure_data() { AddWindowShapeRows(); }
  void everySavedPictureIsAPageFigure() {
    QFETCH(int, window);
    QFETCH(QSize, shape);
    QWidget* from = Open(window);
    QVERIFY(from != nullptr);
    if (!shape.isEmpty()) {
      from->resize(shape);
      QCoreApplication::sendPostedEvents();
      // The window has the shape the row means, as far from 4:3 as that.
      const double ratio = double(from->width()) / from->height();
      QVERIFY2(shape.width() > shape.height() ? ratio > 2.5 : ratio < 0.9,
               qPrintable(QString("%1 x %2").arg(from->width()).arg(from->height())));
    }
    const auto png = SaveByKey(*from, "picture.png", ChartExport::kPngFilter);
    const auto svg = SaveByKey(*from, "picture.svg", ChartExport::kSvgFilter);
    QVERIFY(png && svg);
    const QImage image(*png, "PNG");
    const QSize drawing = QSvgRenderer(*svg).viewBox().size();
    QGuiApplication::clipboard()->clear();
    QVERIFY(Activate(*from));
    Press(*from, Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    const QImage copied = QGuiApplication::clipboard()->image();
    for (const QSize size : {image.size(), drawing, copied.size()}) {
      QVERIFY(!size.isEmpty());
      const double ratio = double(size.width()) / size.height();
      QVERIFY2(std::abs(ratio - kPageFigure) < 0.02,
               qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
    }
    const qreal ratio = PictureOf(*from).View().devicePixelRatioF();
    QCOMPARE(image.size(), drawing * ChartPicture::kPngScale * ratio);
    QCOMPARE(copied.size(), drawing * ratio);
    // Large enough for a page: the text keeps its size on the screen.
    QVERIFY2(drawing.width() >= 640, qPrintable(QString::number(drawing.width())));
  }

  // Each chart's picture has its whole title and the run's inputs under it,
  // whether its window is narrow or presented.
  void eachPictureHasItsWholeTitleAndTheInputs_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("width");  // of the chart's window; 0 as opened
    QTest::addColumn<bool>("presented");
    const char* const charts[] = {"main chart", "errors F3", "convergence F4"};
    for (int chart = 0; chart < 3; ++chart) {
      QTest::newRow(qPrintable(QString(charts[chart]) + ", as opened")) << chart << 0 << false;
      QTest::newRow(qPrintable(QString(charts[chart]) + ", narrow")) << chart << 300 << false;
      QTest::newRow(qPrintable(QString(charts[chart]) + ", presented")) << chart << 0 << true;
      QTest::newRow(qPrintable(QString(charts[chart]) + ", narrow, presented"))
          << chart << 300 << true;
    }
  }
  void eachPictureHasItsWholeTitleAndTheInputs() {
    QFETCH(int, chart);
    QFETCH(int, width);
    QFETCH(bool, presented);
    if (presented) PartOf<PresentationMode>(*form).SetOn(true);
    QWidget* window = OpenChart(chart);
    QVERIFY(window != nullptr);
    if (width > 0) {
      window->resize(width, window->height());
      QCoreApplication::sendPostedEvents();
    }
    ChartPicture& picture = PictureOf(*window);
    const QString path = folder->filePath("picture.svg");
    picture.Save(path);
    const QStringList texts = SvgTexts(Contents(path));
    const QString all = texts.join(QString());
    const QString title = picture.View().chart()->title();
    QVERIFY(!title.isEmpty());
    QVERIFY2(all.contains(title), qPrintable(texts.join('|')));
    const QString inputs = picture.Captions().inputs;
    QVERIFY(inputs.startsWith("N = 100, окончание по условию, Eps = 0,01"));
    QVERIFY2(all.contains(inputs), qPrintable(texts.join('|')));
    QVERIFY2(!all.contains(QChar(0x2026)), qPrintable(texts.join('|')));  // nothing cut short
  }

  // F3's picture is the same whether its window is as opened, with the
  // legend under the chart, or at its least size, where the window's legend
  // goes beside the chart: the picture's legend stands where it was designed
  // and wraps to the picture's width.
  void theErrorPictureIsTheSameAtAnyWindowSize() {
    QWidget* window = OpenChart(1);
    QVERIFY(window != nullptr);
    ChartPicture& picture = PictureOf(*window);
    const QChart& chart = *picture.View().chart();
    QCOMPARE(chart.legend()->alignment(), Qt::AlignBottom);
    const QImage opened = picture.Image(1);
    window->resize(1, 1);
    QTRY_COMPARE(chart.legend()->alignment(), Qt::AlignRight);
    const QImage least = picture.Image(1);
    QCOMPARE(least.size(), opened.size());
    QVERIFY(least == opened);
  }

  // Every font-family of a saved chart's drawing and of the HTML report's
  // drawings names first an installed face and last a generic family for a
  // reader without it; that of each text, the face Qt drew the chart's text
  // in.
  void theDrawingsNameTheirFaceAndAGenericFamily_data() {
    AddChartRows();
    QTest::newRow("lab report HTML") << 3;
  }
  void theDrawingsNameTheirFaceAndAGenericFamily() {
    QFETCH(int, chart);
    QString xml;
    QFont drawn;
    if (chart < 3) {
      QWidget* window = OpenChart(chart);
      QVERIFY(window != nullptr);
      ChartPicture& picture = PictureOf(*window);
      picture.Save(folder->filePath("picture.svg"));
      xml = QString::fromUtf8(Contents(folder->filePath("picture.svg")));
      drawn = picture.View().chart()->titleFont();
    } else {
      RunWithSteps(*form, "100");
      PartOf<LabReportMenu>(*form).Save(folder->filePath("report.html"));
      xml = QString::fromUtf8(Contents(folder->filePath("report.html")));
      drawn = form->Chart1->chart()->titleFont();
    }
    const QString face = QFontInfo(drawn).family();
    QVERIFY2(QFontDatabase::families().contains(face), qPrintable(face));
    const QStringList lists = FontFamilyAttributes(xml, false);
    QVERIFY(lists.size() > 10);
    for (const QString& list : lists) {
      const QStringList families = FamiliesOf(list);
      QVERIFY2(families.size() >= 2, qPrintable(list));
      QVERIFY2(QFontDatabase::families().contains(families.first()), qPrintable(list));
      QVERIFY2(families.last() == "sans-serif", qPrintable(list));
    }
    // Each text in the face it was drawn in.
    const QStringList ofTexts = FontFamilyAttributes(xml, true);
    QVERIFY(ofTexts.size() > 10);
    for (const QString& list : ofTexts)
      QVERIFY2(FamiliesOf(list).first() == face, qPrintable(list + " drawn in " + face));
  }

  // A saved drawing and the HTML report as headless Chromium draws them: the
  // charts' text in their face, no serif face standing in for it (the
  // drawing has no other text; the report's own is in its style sheet's
  // sans-serif faces); the screenshot has the text and lines drawn.
  void chromiumDrawsTheTextInTheChartsFace_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("saved chart SVG") << "convergence.svg";
    QTest::newRow("lab report HTML") << "report.html";
  }
  void chromiumDrawsTheTextInTheChartsFace() {
    if (QStandardPaths::findExecutable("chromium").isEmpty())
      QSKIP("no chromium on PATH (Debian package chromium; Ubuntu ships it only as a snap)");
    QFETCH(QString, file);
    const QString page = folder->filePath(file);
    if (file.endsWith(".svg")) {
      QWidget* window = OpenChart(2);
      QVERIFY(window != nullptr);
      PictureOf(*window).Save(page);
    } else {
      RunWithSteps(*form, "100");
      PartOf<LabReportMenu>(*form).Save(page);
    }
    const QString face = QFontInfo(form->Chart1->chart()->titleFont()).family();
    const QString png = folder->filePath("chromium.png"), pdf = folder->filePath("chromium.pdf");
    const QSize size(1000, 800);
    QString said;
    QVERIFY2(DrawInChromium(page, size, png, pdf, said), qPrintable(said));
    const QStringList fonts = PdfFonts(pdf);
    const QString what = fonts.join(", ") + " (" + face + ")";
    // A face's PostScript name is its family's without spaces, then its style.
    const QString faceName = QString(face).remove(QLatin1Char(' '));
    QVERIFY2(fonts.contains(faceName), qPrintable(what));
    for (const QString& font : fonts) {
      QVERIFY2(!font.contains("Serif") || font.contains("Sans"), qPrintable(what));
      if (file.endsWith(".svg")) QVERIFY2(font.startsWith(faceName), qPrintable(what));
    }
    const QImage screenshot(png);
    QCOMPARE(screenshot.size(), size);
    const double dark = DarkShare(screenshot);
    QVERIFY2(dark > 0.002, qPrintable(QString::number(dark)));
  }

  // The axes' numbers of every chart in the tables' notation, whatever the
  // locale: an exponent after a capital E with its sign and two digits
  // (1E-05), the locale's decimal separator, a negative number after the
  // legends' minus sign (−2E-06), never a hyphen.
  void theAxesWriteNumbersInOneNotation_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C", "ru_RU", "en_US", "de_DE"}) QTest::newRow(locale) << locale;
  }
  void theAxesWriteNumbersInOneNotation() {
    QFETCH(QString, locale);
    form.reset();
    QLocale::setDefault(QLocale(locale));
    form = ShownForm();
    RunWithSteps(*form, "20000");  // errors small enough for the error view's exponents
    static const QRegularExpression exponent(QStringLiteral("[eE]"));
    static const QRegularExpression notation(
        QStringLiteral("^\u2212?[0-9]+([.,][0-9]+)?E[-+][0-9]{2,3}$"));
    const QString separator = QLocale().decimalPoint();
    struct Chart {
      const char* name;
      const QChartView* view;
      bool exponents;  // whether its axes have some at N = 20000
      bool negatives;  // and negative numbers: the error view's
    };
    std::vector<Chart> charts{{"main", form->Chart1, false, false}};
    for (const std::size_t w : {1, 2, 3}) {
      const ViewWindow* view = OpenByKey(*form, w);
      QVERIFY2(view != nullptr, kOwnWindows[w].name);
      const QChartView* chart = view->findChild<QChartView*>();
      QVERIFY(chart != nullptr);
      charts.push_back({kOwnWindows[w].name, chart, true, w == 1});
    }
    for (const Chart& chart : charts) {
      const QStringList numbers = AxisNumbers(*chart.view);
      QVERIFY2(numbers.size() >= 4, chart.name);
      int exponents = 0, negatives = 0;
      for (const QString& number : numbers) {
        const QString what = QString("%1: %2 among %3").arg(chart.name, number, numbers.join(' '));
        if (number.contains(exponent)) {
          ++exponents;
          QVERIFY2(notation.match(number).hasMatch(), qPrintable(what));
        }
        if (number.contains(QRegularExpression("[.,]")))
          QVERIFY2(number.contains(separator), qPrintable(what));
        QVERIFY2(!number.startsWith('-'), qPrintable(what));
        if (number.startsWith(QChar(0x2212))) ++negatives;
      }
      if (chart.exponents) QVERIFY2(exponents > 0, qPrintable(numbers.join(' ')));
      if (chart.negatives) QVERIFY2(negatives > 0, qPrintable(numbers.join(' ')));
    }
  }
};

QObject* NewPicturesTest() { return new PicturesTest; }

#include "PicturesTest.moc"
