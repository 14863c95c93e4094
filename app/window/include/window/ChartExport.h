#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

class ChartMenu;
class LastRun;
class QAction;
class QChartView;
class QPaintDevice;
class QWidget;
class TForm1;

// What `paint` draws on a picture of `size` logical pixels shown on `widget`'s
// screen, as an image on white at `scale` times the screen's resolution.
QImage PaintedImage(const QWidget& widget, QSize size, qreal scale,
                    const std::function<void(QPaintDevice&)>& paint);
// The same picture saved at `path` through SaveFile, in the format the name
// gives (ChartExport::FormatOf): PaintedImage at `pngScale` as PNG, or SVG,
// one SVG pixel to one pixel of the screen, titled `title`. Throws
// FileWriteError when the file cannot be written.
void SavePictureFile(const QString& path, const QWidget& widget, QSize size, qreal pngScale,
                     const QString& title, const std::function<void(QPaintDevice&)>& paint);

// The chart and its data taken out of the window: "Сохранить график…"
// (Ctrl+S) as PNG at twice the on-screen resolution or as SVG, chosen by the
// file dialog's filter and the name's extension; "Копировать график"
// (Ctrl+Shift+C) to the clipboard; "Сохранить данные…" (Ctrl+E) as CSV of the
// last successful run (ResultsCsv), unavailable before one. A file that cannot
// be written shows the reason in a message box. Ctrl+S and Ctrl+E work in the
// views too; Ctrl+S there saves the view's own chart (ExportableChart), or the
// main one in a view without a chart.
class ChartExport : public QObject {
  Q_OBJECT

 public:
  ChartExport(TForm1& form, const LastRun& lastRun, ChartMenu& menu);

  enum class PictureFormat { Png, Svg };
  // SVG for a name ending in .svg (in any case), PNG otherwise.
  static PictureFormat FormatOf(const QString& path);
  // The chart as drawn on the screen, at `scale` times its resolution.
  QImage Picture(qreal scale) const;
  // These throw FileWriteError when the file cannot be written.
  void SavePicture(const QString& path) const;
  // The same for any chart, a view's own included.
  static void SaveChartPicture(const QString& path, QChartView& view);
  void SaveData(const QString& path) const;
  void CopyPicture() const;

  static constexpr qreal kPngScale = 2;
  static const QString kPngFilter;
  static const QString kSvgFilter;
  static const QString kCsvFilter;

 private:
  // Asks for a file name, offering `name` and `filters` of one suffix each
  // ("PNG (*.png)" gives png); a name without one of those suffixes gets the
  // chosen filter's.
  QString AskFileName(const QString& title, const QStringList& filters, const QString& name);
  void AskAndSavePicture();
  void AskAndSaveData();
  // Performs `save`, showing a failure in a message box.
  void Saving(const std::function<void()>& save);

  TForm1& form_;
  const LastRun& lastRun_;
  QAction* saveData_;
  QString folder_;  // where the last file went
};
