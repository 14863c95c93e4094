/*
 * Saves the chart as a PNG or SVG picture and the last run's values as CSV, and copies the picture
 * to the clipboard. The constructor puts the three commands into the chart's menu; the two saving
 * ones get a path from AskFileName and then write inside Saving, which turns a FileWriteError into
 * a message box. Drawing is passed along as a function that paints on a QPaintDevice, so the same
 * code serves an image in memory and an SVG file. The suffix of the final path decides the
 * picture's format, not the filter picked in the dialog.
 */
#include "window/ChartExport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "window/ChartMenu.h"
#include "window/FileSaving.h"
#include "window/LastRun.h"
#include "window/MessageBox.h"
#include "window/ResultsFile.h"
#include "window/Unit1.h"
#include "window/ViewWindow.h"

const QString ChartExport::kPngFilter = QStringLiteral("PNG (*.png)");
const QString ChartExport::kSvgFilter = QStringLiteral("SVG (*.svg)");
const QString ChartExport::kCsvFilter = QStringLiteral("CSV (*.csv)");

namespace {

// "PNG (*.png)" -> "png"
QString SuffixOf(const QString& filter) {
  // Takes the first "*.suffix" of the filter; a filter without one gives an empty string.
  const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

// Draws the chart's scene, nothing laid over the view (rubber band, focus
// frame), onto `device` of the view's size.
void Render(QChartView& view, QPaintDevice& device) {
  // Being local, the painter ends on return, before the caller saves the image or the SVG
  // generator goes away.
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing);
  view.scene()->render(&painter, QRectF(QPointF(0, 0), view.viewport()->size()),
                       view.mapToScene(view.viewport()->rect()).boundingRect());
}

}  // namespace

ChartExport::ChartExport(TForm1& form, const LastRun& lastRun, ChartMenu& menu)
    : QObject(&form), form_(form), lastRun_(lastRun) {
  menu.AddAction(
      QString::fromUtf8("Сохранить график…"), QKeySequence(Qt::CTRL | Qt::Key_S),
      [this] { AskAndSavePicture(); }, ChartMenu::Reach::EveryWindow);
  menu.AddAction(QString::fromUtf8("Копировать график"),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CopyPicture(); });
  saveData_ = menu.AddAction(
      QString::fromUtf8("Сохранить данные…"), QKeySequence(Qt::CTRL | Qt::Key_E),
      [this] { AskAndSaveData(); }, ChartMenu::Reach::EveryWindow);
  // There is nothing to save before the first run. Nothing below disables the item again, so
  // AskAndSaveData still checks for results itself.
  saveData_->setEnabled(false);
  connect(&lastRun, &LastRun::Changed, this, [this] { saveData_->setEnabled(true); });
}

// Whatever is not "svg", in either case, counts as PNG: "a.SVG" gives Svg, while "a.jpg" and a
// bare "a" give Png.
ChartExport::PictureFormat ChartExport::FormatOf(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
             ? PictureFormat::Svg
             : PictureFormat::Png;
}

// The image has more pixels than the widget, but `paint` keeps working in the widget's units. A
// size of 400 x 300 on a screen of ratio 1.5 with scale 2 gives a ratio of 3 and an image of 1200
// x 900 pixels.
QImage PaintedImage(const QWidget& widget, QSize size, qreal scale,
                    const std::function<void(QPaintDevice&)>& paint) {
  const qreal ratio = widget.devicePixelRatioF() * scale;
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  // Has to precede the painting, since the painter takes its scaling from the ratio; without it
  // the chart would fill only the upper left part.
  image.setDevicePixelRatio(ratio);
  // A new QImage has undefined contents, so it needs a fill even where `paint` draws nothing.
  image.fill(Qt::white);
  paint(image);
  return image;
}

void SavePictureFile(const QString& path, const QWidget& widget, QSize size, qreal pngScale,
                     const QString& title, const std::function<void(QPaintDevice&)>& paint) {
  if (ChartExport::FormatOf(path) == ChartExport::PictureFormat::Png) {
    const QImage image = PaintedImage(widget, size, pngScale, paint);
    SaveFile(path, [&image](QIODevice& file) { return image.save(&file, "PNG"); });
    return;
  }
  SaveFile(path, [&](QIODevice& file) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    // With the view box equal to the size, one unit of the drawing is one pixel of the widget.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(widget.logicalDpiX());  // one SVG pixel to one pixel of the screen
    svg.setTitle(title);
    paint(svg);
    return true;  // a failed write shows when the file is committed
  });
}

QImage ChartExport::Picture(qreal scale) const {
  QChartView& view = *form_.Chart1;
  return PaintedImage(view, view.viewport()->size(), scale,
                      [&view](QPaintDevice& device) { Render(view, device); });
}

void ChartExport::SavePicture(const QString& path) const { SaveChartPicture(path, *form_.Chart1); }

void ChartExport::SaveChartPicture(const QString& path, QChartView& view) {
  SavePictureFile(path, view, view.viewport()->size(), kPngScale, view.chart()->title(),
                  [&view](QPaintDevice& device) { Render(view, device); });
}

void ChartExport::SaveData(const QString& path) const {
  const auto results = lastRun_.Results();
  if (results) SaveResultsCsv(path, *results);
}

void ChartExport::CopyPicture() const { QGuiApplication::clipboard()->setImage(Picture(1)); }

// Returns an empty string when the dialog is cancelled or the user declines to replace a file;
// callers take that as "do nothing".
QString ChartExport::AskFileName(const QString& title, const QStringList& filters,
                                 const QString& name) {
  QFileDialog dialog(&form_, title, folder_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  // The suffix may still change below, so the question whether to replace a
  // file is asked for the final name, here.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  QString path = dialog.selectedFiles().first();
  const QString suffix = QFileInfo(path).suffix();
  const bool known = std::any_of(filters.begin(), filters.end(), [&](const QString& filter) {
    return suffix.compare(SuffixOf(filter), Qt::CaseInsensitive) == 0;
  });
  // A known suffix wins over the chosen filter, and an unknown one is kept and extended:
  // "chart.v2" under the PNG filter becomes "chart.v2.png".
  if (!known) path += "." + SuffixOf(dialog.selectedNameFilter());
  // Noted before the question below, so the next dialog opens in this folder even if the answer is
  // No.
  folder_ = QFileInfo(path).absolutePath();
  if (QFileInfo(path).isFile()) {
    QMessageBox question(
        QMessageBox::Question, QCoreApplication::applicationName(),
        QString::fromUtf8("Файл «%1» уже есть. Заменить его?").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Yes | QMessageBox::No, &form_);
    // A file name may hold characters that look like markup; they must appear as they are.
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) return {};
  }
  return path;
}

void ChartExport::AskAndSavePicture() {
  // The chart of the window the item was chosen in: a view's own, or the
  // main one.
  const auto* window = qobject_cast<const ViewWindow*>(QApplication::activeWindow());
  // Settled before the dialog opens, because the dialog then becomes the active window.
  QChartView* chart = window != nullptr ? window->ExportableChart() : nullptr;
  if (chart == nullptr) chart = form_.Chart1;
  const QString path = AskFileName(QString::fromUtf8("Сохранить график"), {kPngFilter, kSvgFilter},
                                   QStringLiteral("chart"));
  if (!path.isEmpty()) Saving([&] { SaveChartPicture(path, *chart); });
}

void ChartExport::AskAndSaveData() {
  const auto results = lastRun_.Results();
  if (!results) return;
  // For N = 100 the suggested name is "euler-N100", which has no suffix, so AskFileName adds
  // ".csv" to it.
  const QString path = AskFileName(QString::fromUtf8("Сохранить данные"), {kCsvFilter},
                                   QString("euler-N%1").arg(results->inputs.N));
  if (!path.isEmpty()) Saving([&] { SaveData(path); });
}

// Exceptions other than FileWriteError pass through to the caller.
void ChartExport::Saving(const std::function<void()>& save) {
  try {
    save();
  } catch (const FileWriteError& e) {
    ShowMessageBox(&form_, QString::fromUtf8(e.what()), QMessageBox::Critical);
  }
}
