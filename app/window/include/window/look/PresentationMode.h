#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <vector>

#include "window/chart/MainChart.h"

class ChartAppearance;
class ChartMenu;
class CurveTooltip;
class LastRun;
class QAction;
class QLabel;
class ViewWindow;

// The main window as the presentation reaches it: the window and its chart
// (`chart`), which gives the column of controls on its right the room it
// takes; the window's other children make that column. The form's additions
// make it (WindowAdditions).
struct PresentedWindow {
  MainChart chart;
  // The run's two error captions, which grow further than the column.
  std::array<QLabel*, 2> captions;
  // Makes the column that many pixels wider than designed, the chart giving
  // up the room, now and at every resize.
  std::function<void(int pixels)> widenColumn;
};

// "Режим презентации" (F11 in every window, remembered between sessions), for
// a lecture on a projector. The main window fills its screen's available area
// (maximized) and returns to its own size and place when the mode ends. Its
// chart's title, legend and axes' labels grow with the window's height
// (PresentationScale), as do the tooltip's text and the views' text and charts
// (ViewWindow); the curves are drawn wider and the colours a projector washes
// out are darkened to the same hue (ProjectedColour), in the legend and the
// tooltip too. The column of controls on the right grows with the window as
// far as its height has room for, the chart keeping at least its designed
// width: every control's place, size and text scaled alike (ColumnScale). The
// run's two error captions grow further as far as the column has room for
// them: into the column's left margin and up to the check boxes above them,
// their bottom where the column puts it. Dialogs, menus and tooltips opened
// over a window that presents take its scale
// (PresentPopupsOverPresentedWindows). Off, every window looks as designed.
class PresentationMode : public QObject {
  Q_OBJECT

 public:
  PresentationMode(const PresentedWindow& window, const LastRun& lastRun,
                   ChartAppearance& appearance, CurveTooltip& tooltip, ChartMenu& menu);

  bool IsOn() const;
  void SetOn(bool on);
  // The window follows the mode from now on.
  void Follow(ViewWindow& window);
  // How much larger than designed the column of controls stands: 1 as
  // designed.
  qreal ColumnScale() const { return columnScale_; }
  // To be called each time the main window's layout has given the chart and
  // the column their room, after a resize.
  void FollowLayout();

  static constexpr const char* kPresentationKey = "presentation";

 signals:
  void Changed(bool on);
  // The column's controls stand at their designed places again, after a
  // presentation scaled them: the window's fit moves them from there in a
  // window lower than designed (WindowFit::PlaceColumnFromItsDesign).
  void ColumnAsDesigned();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A control of the column as the window was designed.
  struct ColumnControl {
    QWidget* widget;
    QRect designed;
    QFont font;
  };
  struct Caption {
    QLabel* label;
    QFont designedFont;
    QSize designedSize;
    QPoint shift;  // from the place the column gives it, while presented
  };

  // The main window's chart, tooltip, column and captions in the look of the
  // mode and the window's size.
  void ApplyToMainWindow();
  // The scale of the column in a presentation: that of the text, as far as
  // the window's height has room for the column and its width for the chart
  // at its designed width; never below the design.
  qreal PresentedColumnScale(qreal textScale) const;
  // The column's controls at `scale` times their designed place, size and
  // text, the column at the window's right edge; at 1 as designed.
  void LayOutColumn(qreal scale);
  // Maximized while the mode is on, unless the user had the window so.
  void FillTheScreen(bool fill);
  void FitCaptions();
  void FitCaption(Caption& caption, qreal scale);
  void ShowCaptionAsDesigned(Caption& caption);

  QWidget& mainWindow_;  // the main window
  MainChart chart_;
  std::function<void(int)> widenColumn_;
  ChartAppearance& appearance_;
  CurveTooltip& tooltip_;
  QAction* item_;
  const QSize designedSize_;
  const int designedChartRight_;  // from the window's left edge to the chart's right
  const int columnWidth_;         // from the column's left edge to the window's right edge
  std::vector<ColumnControl> column_;
  std::array<Caption, 2> captions_;
  qreal columnScale_ = 1;
  bool captionsPresented_ = false;
  bool maximized_ = false;          // by the mode
  bool maximizeWhenShown_ = false;  // the mode was on before the window first showed
};
