#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class ChartMenu;
class MainChart;
class QChart;
class QChartView;
class QWidget;

// Zooming into the chart and moving about it. A rectangle dragged with the
// left button zooms into it (the view's rubber band); the wheel zooms about
// the cursor; dragging with the middle button, or with Shift and the left
// one, pans. With the chart focused (it then draws a focus frame) + and -
// zoom about the middle, the arrows pan and 0 returns to the automatic range,
// as a double click and "Исходный масштаб" in the chart's menu do. A new run
// always sets the automatic range.
class ChartExplorer : public QObject {
  Q_OBJECT

 public:
  ChartExplorer(const MainChart& chart, ChartMenu& menu);

  // Back to the range the last run gave: both axes fitted to the curves drawn.
  void ResetZoom();
  // Zooms about `center`, a point of the view's viewport: a factor below 1
  // zooms in, above 1 out; the value under `center` stays there.
  void ZoomAbout(QPointF center, qreal factor);
  // Moves the visible part of the chart by a distance in pixels: positive dx
  // shows what lies to the right, positive dy what lies above.
  void Pan(qreal dx, qreal dy);

  // The zoom of one wheel notch or one press of + (its inverse for -).
  static constexpr qreal kZoomStep = 0.8;
  // An arrow key pans by this share of the plot area.
  static constexpr qreal kPanStep = 0.1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ViewportEvent(QEvent* event);
  bool ViewEvent(QEvent* event);
  QChart& Chart() const;

  QChartView& view_;
  QWidget* viewport_;
  QWidget* focusFrame_;
  std::optional<QPoint> panFrom_;  // while a pan drag is under way
};
