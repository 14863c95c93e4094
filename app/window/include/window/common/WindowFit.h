#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

class QScrollBar;
class QWidget;

// A window's outer rectangle (frame and title bar included) moved onto
// `available` and, where it is larger, shrunk to it: the place and outer size
// it takes to lie within a screen's available area.
QRect FittedInto(const QRect& outer, const QRect& available);
// The frame and title bar around a top-level window's client area, as the
// window system tells them; until it has, those of another of the program's
// windows shown, or without one WindowFit::kDesignedFrame.
QMargins FrameOf(const QWidget& window);
// The rectangle a top-level window covers on the screen, frame included.
QRect OuterRect(const QWidget& window);
// Gives a top-level window the place and client size that make its outer
// rectangle `outer`.
void SetOuterRect(QWidget& window, const QRect& outer);

// The window on screens of every size. At start it keeps its designed place
// and outer size when they lie within the screen's available area (taskbars
// excluded); otherwise it moves onto that area and shrinks to it, the chart
// giving up the room (the form's layout shrinks the chart only). The column of
// controls keeps its order and its controls' sizes; in a window lower than
// designed the gaps between its rows shrink, each in proportion to what it
// can give, down to kLeastGap. A window lower still shows a scroll bar at its
// right edge, and the wheel over the column or the focus moving to a control
// out of sight scrolls it.
class WindowFit : public QObject {
  Q_OBJECT

 public:
  // The main `window`, whose children but `chart` and other windows make the
  // column of controls.
  WindowFit(QWidget& window, const QWidget& chart);

  // Places and sizes the window as at start.
  void FitToScreen();
  // Once the column's controls stand at their designed tops again (a
  // presentation has scaled them): each moved by its gaps and the scrolling,
  // as in a window of this height.
  void PlaceColumnFromItsDesign();
  // The least height in which the column of controls shows whole: the
  // designed client height less what its gaps give.
  int ColumnHeight() const { return designedSize_.height() - slack_; }

  // The least gap above, between and below the column's rows (or the
  // designed one, where smaller).
  static constexpr int kLeastGap = 4;

  // The frame and title bar assumed while the window system has not told
  // them: those of the designed outer size 972 x 630 around 964 x 596.
  static constexpr QMargins kDesignedFrame{4, 30, 4, 4};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fits again once the window system has told the frame, unless the window
  // has been resized or maximized since it was fitted at the start.
  void FitToRealFrame();
  void UpdateColumn();
  void PlaceColumn();
  // Scrolls the column so that `widget`, if it is one of its controls, shows.
  void ShowInColumn(QWidget* widget);
  // How far the column's gaps above row `row` move it up in the window's
  // height now.
  int Squeezed(std::size_t row) const;

  // A control of the column: its designed top and the row it stands in
  // (controls side by side, their heights overlapping).
  struct Control {
    QWidget* widget;
    int top;
    std::size_t row;
    int placed = 0;  // how far it has been moved from its designed top
  };

  QWidget& window_;
  const QPoint designedPlace_;
  const QSize designedSize_;
  QSize fittedSize_;  // the size FitToScreen gave
  std::vector<Control> column_;
  // For each row, what the gaps above it down to it can give, in all.
  std::vector<int> givenAbove_;
  int slack_ = 0;  // what every gap gives, the one below the last row included
  QScrollBar* scroll_;
  bool shown_ = false;
};
