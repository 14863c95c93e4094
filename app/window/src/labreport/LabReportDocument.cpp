#include "window/labreport/LabReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "experiment/ConvergenceStudy.h"
#include "experiment/Curves.h"
#include "experiment/NewtonTrace.h"
#include "experiment/RecomputedPass.h"
#include "window/chart/AutomaticRange.h"
#include "window/chart/ChartCopy.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartPicture.h"
#include "window/chart/MainChart.h"
#include "window/chart/PinnedCurves.h"
#include "window/chart/ThinnedCurves.h"
#include "window/common/FileSaving.h"
#include "window/common/UserLocale.h"
#include "window/labreport/LabReportTitle.h"
#include "window/look/InterfaceLanguage.h"
#include "window/views/ConvergenceChart.h"
#include "window/views/ErrorChart.h"

namespace {

// The report is laid out in the units of the screen's logical pixels, in
// which Qt lays out text and charts; a page's painter is scaled from them to
// the device's resolution.
qreal UnitsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 96;
}

// The width a chart is laid out at, in units: wider than the text on a page,
// into which it is drawn smaller, so that its legend has room.
constexpr qreal kChartWidth = 780;

// Each chart's height for its width: the two charts along t share a page.
qreal HeightShare(LabReportChart chart) {
  switch (chart) {
    case LabReportChart::Solutions:
      return 0.6;
    case LabReportChart::Errors:
      return 0.56;
    case LabReportChart::Convergence:
      return 0.62;
  }
  return 0.6;
}

// The pixel columns a chart's curves are thinned to: twice the plot area's
// width, so that a printed curve keeps its outline.
int ColumnsOf(const QChart& chart) { return std::max(1, int(chart.plotArea().width() * 2)); }

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A formula or a range in a text, as "1 ≤ t ≤ 2", "h = 1 / N = 0,025" or
// "2·y(2N) − y(N)": terms joined by operators set between spaces, a term
// ending before the punctuation of the sentence around it.
const QRegularExpression& Formula() {
  static const QRegularExpression formula(
      QStringLiteral("\\S*[^\\s,;:.](?: [=≤≥+−/·×] \\S*[^\\s,;:.])+"));
  return formula;
}

// The text with the spaces inside its formulas made non-breaking, so that a
// line never ends inside one.
QString KeepingFormulas(QString text) {
  for (const QRegularExpressionMatch& formula : Formula().globalMatch(text))
    for (qsizetype i = formula.capturedStart(); i < formula.capturedEnd(); ++i)
      if (text[i] == QLatin1Char(' ')) text[i] = QChar::Nbsp;
  return text;
}

// Text on the page: its formulas kept whole.
QString PageText(const std::string& utf8) { return KeepingFormulas(Text(utf8)); }

// A cell's lines as the cell shows them, its formulas kept whole.
QString CellText(const std::string& utf8) {
  return PageText(utf8).replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// A number, or a word that heads a column of numbers, is never broken over
// lines (at its decimal separator, say); a text of words in such a column is.
bool KeptWhole(const TextTable& table, int column, const std::string& text) {
  return table.IsNumberColumn(column) && text.find(' ') == std::string::npos;
}

QString SectionHeading(const LabReport& report, std::size_t section) {
  return QString("%1. %2").arg(section + 1).arg(Text(report.sections[section].heading));
}

}  // namespace

std::optional<LabReportFormat> LabReportFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return LabReportFormat::Pdf;
  if (suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) return LabReportFormat::Html;
  return std::nullopt;
}

QPageLayout LabReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15),
                     QPageLayout::Millimeter);
}

QString LabReportDate(const QDate& day) {
  const QLocale language(ShownLanguage() == InterfaceLanguage::English ? QLocale::English
                                                                       : QLocale::Russian);
  return language.toString(day, QLocale::LongFormat);
}

// Each chart alone in a scene of its own, laid out at its size, with what its
// picture says beyond it.
struct LabReportDocument::Charts {
  std::array<QGraphicsScene, 3> scenes;
  std::array<QChart*, 3> charts{};
  std::array<ChartCaptions, 3> captions;

  void Place(LabReportChart which, QChart* chart) {
    const auto index = static_cast<std::size_t>(which);
    scenes[index].addItem(chart);
    charts[index] = chart;
    chart->resize(kChartWidth, kChartWidth * HeightShare(which));
    chart->layout()->activate();
  }
  void SetCaptions(LabReportChart which, ChartCaptions text) {
    captions[static_cast<std::size_t>(which)] = std::move(text);
  }
};

LabReportDocument::LabReportDocument(const MainChart& chart, const PinnedCurves& pinned,
                                     const RunResults& results, const QString& date,
                                     const LabReportAuthor& author)
    : charts_(std::make_unique<Charts>()) {
  const std::string separator = LocaleDecimalSeparator();
  const ConvergenceStudy study = RunConvergenceStudy(results.inputs);
  report_ = MakeLabReport(results, study, TraceNewton(results.inputs), date.toStdString(),
                          separator, PlainAuthor(author));
  AddComparison(report_, pinned.Runs(), results, separator);

  // The main chart in the window's look, with the run's curves of the boxes
  // checked, fitted as a run fits it.
  QChart* shown = &chart.Chart();
  std::unique_ptr<QChart> copy = CopyOfChart(*shown);
  charts_->Place(LabReportChart::Solutions, copy.get());
  QChart* solutions = copy.release();  // the scene's now
  auto* errors = new ErrorChart;
  charts_->Place(LabReportChart::Errors, errors);
  const int solutionColumns = ColumnsOf(*solutions);
  const int errorColumns = ColumnsOf(*errors);
  // The curves of a run without its arrays (report mode's) are computed
  // again, in one march for both charts.
  ThinnedSolutions thinned;
  ThinnedErrors thinnedErrors;
  if (results.T.empty()) {
    ThinRecomputedPass(RecomputedPass(results.inputs), solutionColumns, &thinned, errorColumns,
                       &thinnedErrors);
  } else {
    thinned = ThinnedSolutionsOf(results, solutionColumns);
    thinnedErrors = ThinnedErrorsOf(results, errorColumns);
  }
  const std::vector<CurveDescription> described = CurvesOf(results.inputs.methods);
  QList<QList<QPointF>> curves;
  for (std::size_t c = 0; c < described.size(); ++c)
    curves << (chart.BoxOf(described[c])->isChecked() ? thinned[c] : QList<QPointF>());
  const QList<QAbstractSeries*> series = solutions->series();
  QList<QLineSeries*> copied;  // of the run's own curves
  QList<const QAbstractSeries*> own;
  for (const CurveDescription& curve : described) {
    copied << static_cast<QLineSeries*>(series[shown->series().indexOf(chart.SeriesOf(curve))]);
    own << copied.back();
  }
  // The kept runs' curves the window shows beside the run's, as it draws them.
  FitAxesToCurves(*solutions, curves + PointsOfOtherVisibleSeries(*solutions, own));
  for (qsizetype c = 0; c < copied.size(); ++c) copied[c]->replace(curves[c]);

  errors->ShowRun(results.inputs.methods, thinnedErrors, pinned.ThinnedKeptErrors(errorColumns));
  auto* convergence = new ConvergenceChart;
  charts_->Place(LabReportChart::Convergence, convergence);
  convergence->SetRichardsonShown(true);  // as the report's tables have it
  convergence->ShowStudy(&study);
  const QString inputs = Text(report_.inputs);
  charts_->SetCaptions(LabReportChart::Solutions, MainChartCaptions(inputs));
  charts_->SetCaptions(LabReportChart::Errors, CaptionsOfTitledAxes(*errors, inputs));
  charts_->SetCaptions(LabReportChart::Convergence,
                       CaptionsOfTitledAxes(*convergence, DescribeStudy(study, separator)));
  for (QChart* chart : charts_->charts) chart->layout()->activate();
}

LabReportDocument::~LabReportDocument() = default;

QChart& LabReportDocument::Chart(LabReportChart chart) const {
  return *charts_->charts[static_cast<std::size_t>(chart)];
}

void LabReportDocument::PaintChart(LabReportChart which, QPainter& painter,
                                   const QRectF& target) const {
  QChart& chart = Chart(which);
  PaintAnnotatedChart(chart, charts_->captions[static_cast<std::size_t>(which)], chart.size(),
                      painter, target);
}

namespace {

constexpr int kChartObject = QTextFormat::UserObject + 1;
constexpr int kChartProperty = QTextFormat::UserProperty + 1;
// Marks a section's heading among the report's blocks, and the heading of a
// section that starts a page.
constexpr int kHeadingProperty = QTextFormat::UserProperty + 2;
constexpr int kStartsPageProperty = QTextFormat::UserProperty + 3;

// Draws the charts the document holds as objects in its text.
class ChartObjects : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  explicit ChartObjects(const LabReportDocument& document) : document_(document) {}

  QSizeF intrinsicSize(QTextDocument* text, int, const QTextFormat& format) override {
    const QSizeF size = document_.Chart(ChartOf(format)).size();
    const qreal width = text->pageSize().width();
    return size.width() <= width ? size : size * (width / size.width());
  }
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                  const QTextFormat& format) override {
    document_.PaintChart(ChartOf(format), *painter, rect);
  }

 private:
  static LabReportChart ChartOf(const QTextFormat& format) {
    return static_cast<LabReportChart>(format.intProperty(kChartProperty));
  }

  const LabReportDocument& document_;
};

QTextCharFormat CharFormat(qreal points, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  return format;
}

QTextBlockFormat BlockFormat(qreal above, qreal below, Qt::Alignment alignment = Qt::AlignLeft) {
  QTextBlockFormat format;
  format.setTopMargin(above);
  format.setBottomMargin(below);
  format.setAlignment(alignment);
  return format;
}

// A cell of a number column is aligned to the right.
QTextBlockFormat CellFormat(const TextTable& table, int column, const std::string& text) {
  QTextBlockFormat format =
      BlockFormat(0, 0, table.IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft);
  format.setNonBreakableLines(KeptWhole(table, column, text));
  return format;
}

// A section at most this part of a page high is never parted by a page's foot.
constexpr qreal kShortSection = 0.4;

// The room between two columns' texts, in units, half of it on each side of
// their border, so that their numbers and words never run together.
constexpr qreal kColumnGap = 12;

// Writes the text into a cell, which is as high as its text even when empty.
void FillCell(const QTextTableCell& cell, const QTextBlockFormat& block,
              const QTextCharFormat& text, const QString& content) {
  QTextCursor in = cell.firstCursorPosition();
  in.setBlockFormat(block);
  in.setBlockCharFormat(text);
  in.insertText(content, text);
}

// Lays the report out as text for pages of `pageSize` units; `objects` draws
// its charts.
class PagedText {
 public:
  PagedText(const LabReport& report, ChartObjects& objects, QSizeF pageSize) {
    text_.setDocumentMargin(0);
    text_.setPageSize(pageSize);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10);
    text_.setDefaultFont(font);
    text_.setMetaInformation(QTextDocument::DocumentTitle, Text(report.title));
    text_.documentLayout()->registerHandler(kChartObject, &objects);
    QTextCursor cursor(&text_);
    // One change for the layout: laid out after each insertion, the tables
    // would take seconds.
    cursor.beginEditBlock();
    cursor.setBlockFormat(BlockFormat(0, 4));
    cursor.insertText(Text(report.title), CharFormat(16, true));
    if (!report.titleBlock.empty()) Add(cursor, report.titleBlock);
    cursor.insertBlock(BlockFormat(0, 6), CharFormat(10));
    cursor.insertText(PageText(report.inputs));
    for (std::size_t s = 0; s < report.sections.size(); ++s) {
      QTextBlockFormat heading = BlockFormat(10, 4);
      heading.setProperty(kHeadingProperty, true);
      if (report.sections[s].startsPage) {
        heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        heading.setProperty(kStartsPageProperty, true);
      }
      cursor.insertBlock(heading, CharFormat(13, true));
      cursor.insertText(SectionHeading(report, s));
      for (const LabReportBlock& block : report.sections[s].blocks)
        std::visit([&](const auto& content) { Add(cursor, content); }, block);
    }
    cursor.endEditBlock();
  }

  QTextDocument& Document() { return text_; }

  // Whether the title and the sections before the first that starts a page
  // end on the first page, after Paginate.
  bool FirstPageHoldsTheOpening() {
    QAbstractTextDocumentLayout& layout = *text_.documentLayout();
    for (QTextBlock block = text_.begin(); block.isValid(); block = block.next())
      if (block.blockFormat().boolProperty(kStartsPageProperty))
        return layout.blockBoundingRect(block).top() < 2 * text_.pageSize().height();
    return true;
  }

  // The pages' breaks after the layout: a heading at the foot of a page, its
  // text on the next, goes to the next too, and so does a short section that
  // would be parted by the foot of its page (the comparison of kept runs
  // after the Newton steps, say), which otherwise follows the section before
  // it on that section's page. A section that starts a page starts the one
  // after the text before it, which may have spilt onto a page of its own
  // (the empty line after a table that ends at the foot of a page, or the
  // table's border): that break is dropped where it would leave a page
  // without text, the heading then going to the top of that page by itself.
  void Paginate() {
    const qreal pageHeight = text_.pageSize().height();
    QAbstractTextDocumentLayout& layout = *text_.documentLayout();
    const auto pageOf = [&](qreal y) { return int(y / pageHeight); };
    const auto isHeading = [](const QTextBlock& block) {
      return block.blockFormat().boolProperty(kHeadingProperty);
    };
    for (QTextBlock block = text_.begin(); block.isValid(); block = block.next()) {
      if (!isHeading(block)) continue;
      QTextBlockFormat format = block.blockFormat();
      const qreal top = layout.blockBoundingRect(block).top();
      const int headingPage = pageOf(top);
      if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        QTextBlock before = block.previous();
        while (before.isValid() && before.text().isEmpty()) before = before.previous();
        if (!before.isValid() ||
            headingPage <= pageOf(layout.blockBoundingRect(before).bottom()) + 1)
          continue;
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
      } else {
        const QTextBlock after = block.next();
        // The section's last text: before the next heading, or the last.
        QTextBlock last = block;
        for (QTextBlock b = after; b.isValid() && !isHeading(b); b = b.next())
          if (!b.text().isEmpty()) last = b;
        const qreal bottom = layout.blockBoundingRect(last).bottom();
        const bool headingAlone =
            after.isValid() && pageOf(layout.blockBoundingRect(after).bottom()) != headingPage;
        const bool shortAndParted =
            pageOf(bottom) != headingPage && bottom - top <= kShortSection * pageHeight;
        if (!headingAlone && !shortAndParted) continue;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      }
      QTextCursor(block).setBlockFormat(format);
    }
  }

 private:
  static void Add(QTextCursor& cursor, const LabReportParagraph& paragraph) {
    cursor.insertBlock(BlockFormat(1.5, 1.5), CharFormat(10));
    cursor.insertText(PageText(paragraph.text));
  }
  static void Add(QTextCursor& cursor, const LabReportFormulas& formulas) {
    for (const std::string& line : formulas.lines) {
      QTextBlockFormat format = BlockFormat(1, 1);
      format.setLeftMargin(36);
      cursor.insertBlock(format, CharFormat(11, false, true));
      cursor.insertText(PageText(line));
    }
  }
  static void Add(QTextCursor& cursor, const TextTable& table) {
    const int columns = int(table.headers.size());
    const int rows = int(table.rows.size()) + 1;
    QTextTableFormat format;
    format.setCellPadding(1);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderBrush(QColor(140, 140, 140));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setHeaderRowCount(1);  // repeated on each page the table goes on to
    format.setTopMargin(3);
    format.setBottomMargin(5);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(BlockFormat(0, 0), CharFormat(10));
    QTextTable* cells = cursor.insertTable(rows, columns, format);
    const QTextCharFormat headingText = CharFormat(8.5, true);
    const QTextCharFormat cellText = CharFormat(8.5);
    for (int c = 0; c < columns; ++c) {
      QTextTableCell cell = cells->cellAt(0, c);
      const std::string& heading = table.headers[std::size_t(c)];
      FillCell(cell, CellFormat(table, c, heading), headingText, CellText(heading));
      QTextCharFormat background = cell.format();
      background.setBackground(QColor(235, 235, 235));
      cell.setFormat(background);
    }
    for (int r = 1; r < rows; ++r) {
      const std::vector<std::string>& row = table.rows[std::size_t(r - 1)];
      for (int c = 0; c < columns && c < int(row.size()); ++c) {
        const std::string& content = row[std::size_t(c)];
        FillCell(cells->cellAt(r, c), CellFormat(table, c, content), cellText, CellText(content));
      }
    }
    PadColumns(*cells);
    cursor.movePosition(QTextCursor::End);
  }
  // Every cell keeps half the gap between columns on either side.
  static void PadColumns(QTextTable& cells) {
    for (int r = 0; r < cells.rows(); ++r)
      for (int c = 0; c < cells.columns(); ++c) {
        QTextTableCell cell = cells.cellAt(r, c);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setLeftPadding(kColumnGap / 2);
        format.setRightPadding(kColumnGap / 2);
        cell.setFormat(format);
      }
  }
  // Who hands the report in, two fields a line, without rules.
  static void Add(QTextCursor& cursor, const std::vector<LabReportField>& titleBlock) {
    constexpr int kFieldsALine = 2;
    const int rows = int((titleBlock.size() + kFieldsALine - 1) / kFieldsALine);
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(0.5);
    format.setTopMargin(2);
    format.setBottomMargin(3);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(BlockFormat(0, 0), CharFormat(10));
    QTextTable* cells = cursor.insertTable(rows, 2 * kFieldsALine, format);
    for (std::size_t f = 0; f < titleBlock.size(); ++f) {
      const int row = int(f) / kFieldsALine;
      const int column = 2 * (int(f) % kFieldsALine);
      FillCell(cells->cellAt(row, column), BlockFormat(0, 0), CharFormat(10, true),
               Text(titleBlock[f].label) + QLatin1Char(':'));
      FillCell(cells->cellAt(row, column + 1), BlockFormat(0, 0), CharFormat(10),
               Text(titleBlock[f].value));
    }
    PadColumns(*cells);
    cursor.movePosition(QTextCursor::End);
  }
  static void Add(QTextCursor& cursor, const LabReportFigure& figure) {
    cursor.insertBlock(BlockFormat(6, 2, Qt::AlignHCenter), CharFormat(10));
    QTextCharFormat object;
    object.setObjectType(kChartObject);
    object.setProperty(kChartProperty, static_cast<int>(figure.chart));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    cursor.insertBlock(BlockFormat(2, 8, Qt::AlignHCenter), CharFormat(9, false, true));
    cursor.insertText(PageText(figure.caption));
  }

  QTextDocument text_;
};

}  // namespace

bool LabReportDocument::Paint(QPagedPaintDevice& device) const {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const qreal unitsPerInch = UnitsPerInch();
  // From units to the device's pixels, and from points to units.
  const qreal scale = device.logicalDpiY() / unitsPerInch;
  const QRectF paper = device.pageLayout().paintRect(QPageLayout::Inch);
  const QSizeF page = paper.size() * unitsPerInch;
  QFont footerFont = QGuiApplication::font();
  footerFont.setPointSizeF(8);
  const qreal footerHeight = 2.5 * footerFont.pointSizeF() / 72 * unitsPerInch;
  const QSizeF body(page.width(), page.height() - footerHeight);

  // The first page holds what comes before the first section that starts a
  // page; where it would not (a title block of long names, say), the whole
  // report is laid out on a larger page and drawn smaller, a little at a time.
  ChartObjects objects(*this);
  std::unique_ptr<PagedText> paged;
  qreal shrink = 1;
  for (const qreal smaller : {1.0, 0.95, 0.9, 0.85}) {
    shrink = smaller;
    paged = std::make_unique<PagedText>(report_, objects, body / shrink);
    paged->Paginate();
    if (paged->FirstPageHoldsTheOpening()) break;
  }
  QTextDocument& text = paged->Document();
  const QSizeF laidOut = text.pageSize();
  const int pages = text.pageCount();
  for (int p = 0; p < pages; ++p) {
    if (p > 0 && !device.newPage()) return false;
    painter.save();
    painter.scale(scale * shrink, scale * shrink);
    painter.translate(0, -p * laidOut.height());
    text.drawContents(&painter, QRectF(QPointF(0, p * laidOut.height()), laidOut));
    painter.restore();
    // The footer in the device's own pixels, where a font in points has its size.
    painter.setFont(footerFont);
    painter.setPen(QColor(90, 90, 90));
    const QRectF footer(0, body.height() * scale, page.width() * scale, footerHeight * scale);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, Text(report_.inputs));
    painter.drawText(
        footer, Qt::AlignRight | Qt::AlignBottom,
        QCoreApplication::translate("LabReportDocument", "стр. %1 из %2").arg(p + 1).arg(pages));
  }
  return painter.end();
}

namespace {

QString Escaped(const std::string& utf8) { return Text(utf8).toHtmlEscaped(); }

// The text escaped, each of its formulas in an element that keeps it on one
// line (class "formula").
QString EscapedKeepingFormulas(const std::string& utf8) {
  const QString text = Text(utf8);
  QString html;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& formula : Formula().globalMatch(text)) {
    html += text.mid(from, formula.capturedStart() - from).toHtmlEscaped();
    html += QLatin1String("<span class=\"formula\">") + formula.captured().toHtmlEscaped() +
            QLatin1String("</span>");
    from = formula.capturedEnd();
  }
  return html + text.mid(from).toHtmlEscaped();
}

// The chart as an SVG drawing, its own XML declaration left out so that it
// stands inside the HTML text, and the names of its parts (gradients) made
// its own with `prefix`, which no other drawing of the page has.
QString SvgOf(const LabReportDocument& document, LabReportChart which, const QString& prefix) {
  const QChart& chart = document.Chart(which);
  const QSize size = chart.size().toSize();
  QString drawing = QString::fromUtf8(
      SvgDrawing(size, int(UnitsPerInch()), chart.title(), [&](QPaintDevice& device) {
        QPainter painter(&device);
        document.PaintChart(which, painter, QRectF(QPointF(0, 0), size));
      }));
  drawing.remove(0, drawing.indexOf(QLatin1String("<svg")));
  return drawing.replace(QLatin1String("id=\""), "id=\"" + prefix)
      .replace(QLatin1String("url(#"), "url(#" + prefix);
}

const char* const kStyle = R"(
body { font-family: "Liberation Sans", "DejaVu Sans", Arial, sans-serif; color: #000;
       max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.4; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; }
table { border-collapse: collapse; margin: 0.5em 0 1em; font-size: 0.85em; }
th, td { border: 1px solid #8c8c8c; padding: 0.15em 0.45em; vertical-align: top; }
th { background: #ebebeb; text-align: left; }
table.author { margin: 0.3em 0 0.6em; font-size: 1em; }
table.author th, table.author td { border: none; background: none; padding: 0.1em 1.2em 0.1em 0; }
.number { text-align: right; }
.whole, .formula { white-space: nowrap; }
.formulas { margin: 0.4em 2.5em; font-style: italic; }
figure { margin: 1em 0; text-align: center; }
figure svg { width: 100%; height: auto; }
figcaption { font-size: 0.9em; font-style: italic; }
@media print { h2.page { break-before: page; } table, figure { break-inside: avoid; } }
)";

}  // namespace

QByteArray LabReportDocument::Html() const {
  QString html;
  const auto add = [&html](const QString& part) { html += part; };
  // The report is in the interface's language.
  const QString language =
      QLatin1String(ShownLanguage() == InterfaceLanguage::English ? "en" : "ru");
  add(QString("<!DOCTYPE html>\n<html lang=\"%3\">\n<head>\n<meta charset=\"utf-8\">\n"
              "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n")
          .arg(Escaped(report_.title), QString::fromLatin1(kStyle), language));
  add(QString("<h1>%1</h1>\n").arg(Escaped(report_.title)));
  if (!report_.titleBlock.empty()) {
    // Two fields a line, as on paper.
    add("<table class=\"author\">\n");
    for (std::size_t f = 0; f < report_.titleBlock.size(); ++f) {
      if (f % 2 == 0) add("<tr>");
      add(QString("<th>%1:</th><td>%2</td>")
              .arg(Escaped(report_.titleBlock[f].label), Escaped(report_.titleBlock[f].value)));
      if (f % 2 == 1 || f + 1 == report_.titleBlock.size()) add("</tr>\n");
    }
    add("</table>\n");
  }
  add(QString("<p>%1</p>\n").arg(Escaped(report_.inputs)));
  for (std::size_t s = 0; s < report_.sections.size(); ++s) {
    add(QString("<h2%1>%2</h2>\n")
            .arg(report_.sections[s].startsPage ? QString(" class=\"page\"") : QString(),
                 SectionHeading(report_, s).toHtmlEscaped()));
    for (const LabReportBlock& block : report_.sections[s].blocks) {
      if (const auto* paragraph = std::get_if<LabReportParagraph>(&block)) {
        add(QString("<p>%1</p>\n").arg(EscapedKeepingFormulas(paragraph->text)));
      } else if (const auto* formulas = std::get_if<LabReportFormulas>(&block)) {
        QStringList lines;
        for (const std::string& line : formulas->lines) lines << EscapedKeepingFormulas(line);
        add(QString("<p class=\"formulas\">%1</p>\n").arg(lines.join("<br>")));
      } else if (const auto* table = std::get_if<TextTable>(&block)) {
        const auto cell = [table](const char* tag, int column, const std::string& text) {
          QStringList classes;
          if (table->IsNumberColumn(column)) classes << "number";
          if (KeptWhole(*table, column, text)) classes << "whole";
          return QString("<%1%2>%3</%1>")
              .arg(QLatin1String(tag),
                   classes.isEmpty() ? QString() : " class=\"" + classes.join(' ') + "\"",
                   Escaped(text).replace(QLatin1Char('\n'), QLatin1String("<br>")));
        };
        add("<table>\n<thead><tr>");
        for (std::size_t c = 0; c < table->headers.size(); ++c)
          add(cell("th", int(c), table->headers[c]));
        add("</tr></thead>\n<tbody>\n");
        for (const std::vector<std::string>& row : table->rows) {
          add("<tr>");
          for (std::size_t c = 0; c < row.size(); ++c) add(cell("td", int(c), row[c]));
          add("</tr>\n");
        }
        add("</tbody>\n</table>\n");
      } else if (const auto* figure = std::get_if<LabReportFigure>(&block)) {
        add(QString("<figure>\n%1\n<figcaption>%2</figcaption>\n</figure>\n")
                .arg(SvgOf(*this, figure->chart,
                           QString("chart%1-").arg(static_cast<int>(figure->chart))),
                     EscapedKeepingFormulas(figure->caption)));
      }
    }
  }
  add("</body>\n</html>\n");
  return html.toUtf8();
}

namespace {

// Qt's PDF writer dates the document to the second it is written
// ("/CreationDate (D:20261222153012+01'00')"); the report keeps the day
// alone (D:20261222), so that its bytes depend on its inputs and its date
// only. What is cut off becomes blanks after the string, where PDF allows
// them, so that no offset in the file moves.
void KeepCreationDay(QByteArray& pdf) {
  static const QByteArray kDate("/CreationDate (D:");
  const qsizetype day = pdf.indexOf(kDate);
  if (day < 0) return;
  constexpr qsizetype kDayDigits = 8;  // YYYYMMDD
  const qsizetype end = day + kDate.size() + kDayDigits;
  const qsizetype close = pdf.indexOf(')', end);
  if (close < 0) return;
  pdf[end] = ')';
  for (qsizetype i = end + 1; i <= close; ++i) pdf[i] = ' ';
}

}  // namespace

void LabReportDocument::Save(const QString& path) const {
  const std::optional<LabReportFormat> format = LabReportFormatOf(path);
  if (!format)
    throw FileWriteError(path, QString("a lab report's name ends in %1").arg(kLabReportEndings));
  if (*format == LabReportFormat::Html) {
    const QByteArray html = Html();
    SaveFile(path, [&html](QIODevice& file) {
      return WriteAll(file, std::string_view(html.constData(), std::size_t(html.size())));
    });
    return;
  }
  // The PDF writer ignores a write that stops short, as one does on a full
  // disk: the document is made in memory and written in one piece.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setPageLayout(LabReportPageLayout());
    writer.setTitle(Text(report_.title));
    writer.setCreator(QCoreApplication::applicationName());
    if (!Paint(writer)) throw std::logic_error("the PDF writer cannot be painted on");
  }
  QByteArray bytes = pdf.data();
  KeepCreationDay(bytes);
  SaveFile(path, [&bytes](QIODevice& file) {
    return WriteAll(file, std::string_view(bytes.constData(), std::size_t(bytes.size())));
  });
}

#include "LabReportDocument.moc"
