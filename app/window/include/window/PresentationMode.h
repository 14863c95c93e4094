#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <array>

class ChartAppearance;
class ChartMenu;
class CurveTooltip;
class LastRun;
class QAction;
class QLabel;
class TForm1;
class ViewWindow;

// "Режим презентации" (F11 in every window, remembered between sessions), for
// a lecture on a projector. The main chart's title, legend and axes' labels
// grow with the window's height (PresentationScale), as do the tooltip's text
// and the views' text and charts (ViewWindow); the curves are drawn wider and
// the colours a projector washes out are darkened to the same hue
// (ProjectedColour), in the legend and the tooltip too. The run's two error
// captions grow as far as the column of controls has room for them: into the
// column's left margin and up to the check boxes above them, their bottom
// where it was. Off, every window looks as designed.
class PresentationMode : public QObject {
  Q_OBJECT

 public:
  PresentationMode(TForm1& form, const LastRun& lastRun, ChartAppearance& appearance,
                   CurveTooltip& tooltip, ChartMenu& menu);

  bool IsOn() const;
  void SetOn(bool on);
  // The window follows the mode from now on.
  void Follow(ViewWindow& window);

  static constexpr const char* kPresentationKey = "presentation";

 signals:
  void Changed(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Caption {
    QLabel* label;
    QFont designedFont;
    QSize designedSize;
    QPoint shift;  // from the designed place, while presented
  };

  // The main window's chart, tooltip and captions in the look of the mode and
  // the window's height.
  void ApplyToMainWindow();
  void FitCaptions();
  void FitCaption(Caption& caption, qreal scale);
  void ShowCaptionAsDesigned(Caption& caption);

  TForm1& form_;
  ChartAppearance& appearance_;
  CurveTooltip& tooltip_;
  QAction* item_;
  std::array<Caption, 2> captions_;
  const int columnWidth_;  // from the column's left edge to the window's right edge
  bool captionsPresented_ = false;
};
