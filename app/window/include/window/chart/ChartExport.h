#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

#include "window/chart/ChartPicture.h"

class ChartMenu;
class LastRun;
class MainChart;
class PinnedCurves;
class QAction;
class QPaintDevice;
class QWidget;

// What `paint` draws on a picture of `size` logical pixels shown on `widget`'s
// screen, as an image on white at `scale` times the screen's resolution.
QImage PaintedImage(const QWidget& widget, QSize size, qreal scale,
                    const std::function<void(QPaintDevice&)>& paint);
// What `paint` draws on a picture of `size` pixels at `resolution` pixels an
// inch, as an SVG drawing titled `title` whose text names its face with a
// generic family after it (CssFontFamilies), so that a browser draws it in
// that face, or in a like one where it is missing.
QByteArray SvgDrawing(QSize size, int resolution, const QString& title,
                      const std::function<void(QPaintDevice&)>& paint);
// The same picture saved at `path` through SaveFile, in the format the name
// gives (ChartExport::FormatOf): PaintedImage at `pngScale` as PNG, or
// SvgDrawing, one SVG pixel to one pixel of the screen, titled `title`.
// Throws FileWriteError when the file cannot be written.
void SavePictureFile(const QString& path, const QWidget& widget, QSize size, qreal pngScale,
                     const QString& title, const std::function<void(QPaintDevice&)>& paint);

// What a picture of the main chart says beyond the chart on the screen: its
// axes titled "t" and "Y, Z", and `inputs`.
ChartCaptions MainChartCaptions(const QString& inputs);

// The main chart and its data taken out of the window: the chart's picture
// (ChartPicture: "Сохранить график…" Ctrl+S, "Копировать график"
// Ctrl+Shift+C), its axes titled "t" and "Y, Z" and the inputs of the last
// successful run under its title; "Сохранить данные…" (Ctrl+E) as CSV of that
// run (ResultsCsv), with the columns of the runs kept beside it
// (PinnedCurves) after its own, unavailable before one. A file that cannot be written
// shows the reason in a message box. The three keys work in every window;
// Ctrl+S and Ctrl+Shift+C there take out the picture of the window's own chart
// (ExportablePicture), or of the main one in a window without a chart.
class ChartExport : public QObject {
  Q_OBJECT

 public:
  ChartExport(const MainChart& chart, const LastRun& lastRun, ChartMenu& menu,
              const PinnedCurves& pinned);

  enum class PictureFormat { Png, Svg };
  // SVG for a name ending in .svg (in any case), PNG otherwise.
  static PictureFormat FormatOf(const QString& path);
  // What the main chart's picture says beyond the chart on the screen.
  ChartCaptions Captions() const;
  // Throws FileWriteError when the file cannot be written.
  void SaveData(const QString& path) const;

  static const QString kPngFilter;
  static const QString kSvgFilter;
  static const QString kCsvFilter;

 private:
  // The picture the keys take out: that of the active window's chart.
  ChartPicture& ActivePicture() const;
  void AskAndSaveData();

  QWidget& window_;  // the main one
  const LastRun& lastRun_;
  const PinnedCurves& pinned_;
  ChartPicture* picture_;
  QAction* saveData_;
};
