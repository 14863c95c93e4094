/*
 * Saves the main chart as a PNG or SVG picture and the last run's results as CSV, and puts the
 * actions for this in the chart's menu. ChartPicture does the drawing and calls back here for the
 * captions and file name when it needs them, so they follow the latest run. The free functions
 * take a paint callback, which lets one drawing routine serve both the raster and the vector
 * format.
 */
#include "window/chart/ChartExport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtCharts/QChartView>

#include "experiment/InterfaceText.h"
#include "experiment/Problem.h"
#include "experiment/RunInputs.h"
#include "window/chart/ChartFonts.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/MainChart.h"
#include "window/chart/PinnedCurves.h"
#include "window/common/FileSaving.h"
#include "window/common/ResultsFile.h"
#include "window/common/SaveDialog.h"
#include "window/common/UserLocale.h"
#include "window/run/LastRun.h"

// The filters only fill the save dialogs; the format of a picture is decided by FormatOf from the
// path's suffix.
const QString ChartExport::kPngFilter = QStringLiteral("PNG (*.png)");
const QString ChartExport::kSvgFilter = QStringLiteral("SVG (*.svg)");
const QString ChartExport::kCsvFilter = QStringLiteral("CSV (*.csv)");

ChartExport::ChartExport(const MainChart& chart, const LastRun& lastRun, ChartMenu& menu,
                         const PinnedCurves& pinned)
    : QObject(&chart.Window()),
      window_(chart.Window()),
      lastRun_(lastRun),
      pinned_(pinned),
      picture_(new ChartPicture(
          chart.View(), [this] { return Captions(); },
          [this] {
            // Before there are results the picture can still be saved, under a plain name without
            // N.
            const auto results = lastRun_.Results();
            return results ? RunFileName(QStringLiteral("chart"), results->inputs.N)
                           : QStringLiteral("chart");
          },
          this)) {
  constexpr ChartMenu::Reach everyWindow = ChartMenu::Reach::EveryWindow;
  // The same actions are shared with other windows, so the picture they act on is chosen when they
  // are triggered, not here.
  picture_->SetTarget([this]() -> ChartPicture& { return ActivePicture(); });
  menu.Add(picture_->SaveAction(), everyWindow);
  menu.Add(picture_->CopyAction(), everyWindow);
  saveData_ = menu.AddAction(
      tr("Сохранить данные…"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { AskAndSaveData(); },
      everyWindow);
  // Disabled until the last run first changes, as there is no data to write before that.
  saveData_->setEnabled(false);
  connect(&lastRun, &LastRun::Changed, this, [this] { saveData_->setEnabled(true); });
}

// Looks at the last suffix only, in either case: "a.SVG" is SVG, while "a.svg.png", "a.pdf" and
// "a" with no suffix are all PNG.
ChartExport::PictureFormat ChartExport::FormatOf(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
             ? PictureFormat::Svg
             : PictureFormat::Png;
}

QImage PaintedImage(const QWidget& widget, QSize size, qreal scale,
                    const std::function<void(QPaintDevice&)>& paint) {
  const qreal ratio = widget.devicePixelRatioF() * scale;
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels, and the drawing need not cover them all.
  image.fill(Qt::white);
  paint(image);
  return image;
}

// The widget only supplies the screen's measures: its pixel ratio for a PNG, its resolution for an
// SVG. pngScale has no effect on an SVG.
void SavePictureFile(const QString& path, const QWidget& widget, QSize size, qreal pngScale,
                     const QString& title, const std::function<void(QPaintDevice&)>& paint) {
  if (ChartExport::FormatOf(path) == ChartExport::PictureFormat::Png) {
    // Encoded in memory and written in one piece: the PNG writer would
    // note a failed write on standard error besides failing.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    const bool encoded = PaintedImage(widget, size, pngScale, paint).save(&png, "PNG");
    const QByteArray& bytes = png.data();
    // A failed encoding is reported through the same result as a failed write, and nothing is
    // written then.
    SaveFile(path, [encoded, &bytes](QIODevice& file) {
      return encoded &&
             WriteAll(file, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
    return;
  }
  // One SVG pixel to one pixel of the screen.
  const QByteArray drawing = SvgDrawing(size, widget.logicalDpiX(), title, paint);
  SaveFile(path, [&drawing](QIODevice& file) {
    return WriteAll(file, std::string_view(drawing.constData(), std::size_t(drawing.size())));
  });
}

// Draws into memory, then rewrites the font families in the finished text, copying everything
// between them unchanged.
QByteArray SvgDrawing(QSize size, int resolution, const QString& title,
                      const std::function<void(QPaintDevice&)>& paint) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // In a scope of its own, so that the generator is done with the buffer before the text is read
    // from it.
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // The same rectangle as the size, so that one unit of the drawing is one pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // Fonts sized in points are turned into pixels by this, so it must be the screen's resolution
    // for text to keep its size against the rest.
    svg.setResolution(resolution);
    svg.setTitle(title);
    paint(svg);
  }
  // The generator names the family of each font alone, as Qt knows it.
  const QString drawn = QString::fromUtf8(buffer.data());
  static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
  // The list for each family already met, so that a font is looked up once however many times the
  // drawing names it.
  QHash<QString, QString> named;
  QString svg;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& m : family.globalMatch(drawn)) {
    auto list = named.constFind(m.captured(1));
    if (list == named.cend())
      list = named.insert(m.captured(1), CssFontFamilies(m.captured(1)).toHtmlEscaped());
    // Only the name between the quotes is replaced. Where the system has that face, "Liberation
    // Sans" becomes "'Liberation Sans', 'Arial', sans-serif"; the single quotes inside do not end
    // the attribute.
    svg += QStringView(drawn).mid(done, m.capturedStart(1) - done);
    svg += *list;
    done = m.capturedEnd(1);
  }
  // The rest after the last family; with no match `done` is still 0 and this is the whole drawing.
  svg += QStringView(drawn).mid(done);
  return svg.toUtf8();
}

// Does nothing without results. The pinned curves go into the same file as the run.
void ChartExport::SaveData(const QString& path) const {
  const auto results = lastRun_.Results();
  if (!results) return;
  SaveResultsCsv(path, *results, pinned_.Labelled());
}

ChartCaptions MainChartCaptions(const QString& inputs) {
  return {QStringLiteral("t"), QStringLiteral("Y, Z"), inputs};
}

// Without results the inputs are empty, and the picture then keeps the chart's title as it is.
ChartCaptions ChartExport::Captions() const {
  const auto results = lastRun_.Results();
  if (!results) return MainChartCaptions(QString());
  QString inputs =
      QString::fromStdString(DescribeInputs(results->inputs, LocaleDecimalSeparator()));
  // A typed problem is named before its inputs, a preset by its title as the
  // interface writes it; the exercise's line is as it always was.
  if (const Problem* problem = TypedProblemOf(results->inputs); problem != nullptr)
    inputs = QString::fromStdString(InterfaceText("Problems", problem->text.name.c_str())) +
             QStringLiteral(": ") + inputs;
  return MainChartCaptions(inputs);
}

ChartPicture& ChartExport::ActivePicture() const {
  // The window the key was pressed in; an item chosen from the main chart's
  // menu, the main window.
  const auto* window = dynamic_cast<const PictureWindow*>(QApplication::activeWindow());
  // Null for a window that is no PictureWindow, and possibly for one that has no picture to offer;
  // both fall back to the main chart's.
  ChartPicture* own = window != nullptr ? window->ExportablePicture() : nullptr;
  return own != nullptr ? *own : *picture_;
}

void ChartExport::AskAndSaveData() {
  const auto results = lastRun_.Results();
  if (!results) return;
  const QString path = AskSaveFileName(&window_, tr("Сохранить данные"), {kCsvFilter},
                                       RunFileName("euler", results->inputs.N));
  // An empty path means that no file was chosen.
  if (!path.isEmpty()) SaveReportingFailure(&window_, [&] { SaveData(path); });
}
