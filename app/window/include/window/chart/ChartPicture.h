#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QAction;
class QChart;
class QChartView;
class QPaintDevice;
class QPainter;

// What a picture of a chart says that the window around the chart says on
// the screen. An empty text adds nothing.
struct ChartCaptions {
  QString horizontalAxis;  // the titles of the axes: "t", "Y, Z"
  QString verticalAxis;
  QString inputs;  // the run shown, as the views say it (DescribeInputs)
};

// The captions of a chart whose axes have their titles: those titles, and
// `inputs`.
ChartCaptions CaptionsOfTitledAxes(const QChart& chart, const QString& inputs);

// Paints `chart` as a picture that says what it shows: laid out at `size`
// (pixels of its scene) with the axes titled as `captions` has it, the inputs
// in a line under the chart's title and the legend's markers drawn in each
// line's style, so that dashed and dotted lines read in print; scaled into
// `target` of `painter`, its proportions kept. The chart is put back exactly
// as it was before this returns, and the screen never shows the change. A
// chart in no scene is put into one for the while. The text has its sizes on
// the screen: a device of another resolution (a PDF) is best given the
// screen's (QPdfWriter::setResolution), `target` then in the same pixels.
void PaintAnnotatedChart(QChart& chart, const ChartCaptions& captions, QSizeF size,
                         QPainter& painter, const QRectF& target);

// The size a picture of `chart` saying `captions` is laid out at, in pixels
// of its scene: a figure of a page, 4:3 whatever the shape of the chart's
// window, kPictureEms of its axes' labels wide (768 pixels as designed, in
// proportion larger where the chart's text is, in a presentation), and wider
// where its title or its inputs would not fit on their lines.
QSize PictureSize(const QChart& chart, const ChartCaptions& captions);
inline constexpr qreal kPictureEms = 64;

// The picture of the chart of `view` taken out of its window as a figure of
// a page (PictureSize): "Сохранить график…" (Ctrl+S) as PNG at kPngScale
// times the screen's resolution or as SVG, chosen by the file dialog's
// filter and the name's extension (ChartExport::FormatOf), and "Копировать
// график" (Ctrl+Shift+C) to the clipboard. `captions` says what the picture
// shows, `fileName` the name the dialog offers, without its extension.
class ChartPicture : public QObject {
  Q_OBJECT

 public:
  ChartPicture(QChartView& view, std::function<ChartCaptions()> captions,
               std::function<QString()> fileName, QObject* parent);

  ChartCaptions Captions() const { return captions_(); }
  QChartView& View() const { return view_; }
  // The size of its pictures, in pixels of the screen (PictureSize).
  QSize Size() const;
  // The picture at `scale` times the screen's resolution.
  QImage Image(qreal scale) const;
  // Throws FileWriteError when the file cannot be written.
  void Save(const QString& path) const;
  void Copy() const;
  // Asks for a file and saves the picture there, a failure reported in a
  // message box.
  void AskAndSave();

  // The two commands, for a menu. Their keys work in the windows they are
  // added to.
  QAction* SaveAction() const { return save_; }
  QAction* CopyAction() const { return copy_; }
  // Gives the chart a context menu of the two commands, which shows their
  // keys without adding them to the window: one action on a key in a window,
  // for Qt triggers none of two. The keys of the main chart's commands, which
  // work in every window, take out this chart in its window (SetTarget).
  void AddContextMenu();
  // Whether there is a chart to take out; both commands follow it.
  void SetAvailable(bool available);
  // Makes the two commands, when triggered, take out the picture `target`
  // gives instead of this one, if that has a chart to take out: the main
  // chart's commands take out the chart of the window they are used in.
  void SetTarget(std::function<ChartPicture&()> target);

  static constexpr qreal kPngScale = 2;

 private:
  // The picture onto `device`, of Size().
  void Paint(QPaintDevice& device) const;

  QChartView& view_;
  std::function<ChartCaptions()> captions_;
  std::function<QString()> fileName_;
  std::function<ChartPicture&()> target_;  // whose picture the commands take out
  QAction* save_;
  QAction* copy_;
};

// A window that may show a chart of its own (a view's): while it is the
// active window, the keys of the main chart's picture ("Сохранить график…"
// Ctrl+S, "Копировать график" Ctrl+Shift+C, ChartExport) take out that chart.
class PictureWindow {
 public:
  // The picture of the window's own chart; null for a window without one,
  // whose keys take out the main chart.
  virtual ChartPicture* ExportablePicture() const = 0;

 protected:
  PictureWindow() = default;
  ~PictureWindow() = default;
  PictureWindow(const PictureWindow&) = default;
  PictureWindow& operator=(const PictureWindow&) = default;
};
