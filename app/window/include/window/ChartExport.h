#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class ChartMenu;
class LastRun;
class QAction;
class TForm1;

// The chart and its data taken out of the window: "Сохранить график…"
// (Ctrl+S) as PNG at twice the on-screen resolution or as SVG, chosen by the
// file dialog's filter and the name's extension; "Копировать график"
// (Ctrl+Shift+C) to the clipboard; "Сохранить данные…" (Ctrl+E) as CSV of the
// last successful run (ResultsCsv), unavailable before one. A file that cannot
// be written shows the reason in a message box.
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
