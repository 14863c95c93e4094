/*
 * Enlarges the main window's chart, its tooltip and two captions in step with the window's height,
 * and puts them back when the mode is switched off. The checkable menu item holds the state and
 * the settings remember it. A switch or a resize of the form goes through ApplyToMainWindow, while
 * a new run refits only the captions, whose text may have changed. Other windows join through
 * Follow and then hear of each switch by the Changed signal.
 */
#include "window/PresentationMode.h"

#include <QAction>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <limits>

#include "window/ChartAppearance.h"
#include "window/ChartMenu.h"
#include "window/ChartPresentation.h"
#include "window/CurveTooltip.h"
#include "window/LastRun.h"
#include "window/RememberedSettings.h"
#include "window/Unit1.h"
#include "window/ViewWindow.h"

namespace {

// Room kept between a caption and the window's edge or the controls above it.
constexpr int kCaptionMargin = 4;

// The controls of the column on the right: the form's own children but the
// chart and the column's scroll bar.
QList<QWidget*> ColumnControls(const TForm1& form) {
  QList<QWidget*> controls;
  for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != form.Chart1 && !child->isWindow() && qobject_cast<QScrollBar*>(child) == nullptr)
      controls << child;
  return controls;
}

int ColumnLeft(const TForm1& form) {
  // Starting from the form's width makes the result the width itself when the column has no
  // controls, so the column then counts as 0 wide.
  int left = form.width();
  for (const QWidget* control : ColumnControls(form)) left = std::min(left, control->x());
  return left;
}

}  // namespace

PresentationMode::PresentationMode(TForm1& form, const LastRun& lastRun,
                                   ChartAppearance& appearance, CurveTooltip& tooltip,
                                   ChartMenu& menu)
    : QObject(&form),
      form_(form),
      appearance_(appearance),
      tooltip_(tooltip),
      captions_{{{form.Label2, {}, {}, {}}, {form.Label3, {}, {}, {}}}},
      // The column keeps its place at the window's right edge: its width
      // stays as designed.
      columnWidth_(form.width() - ColumnLeft(form)) {
  item_ = menu.AddAction(
      tr("Режим презентации"), Qt::Key_F11, [this] { SetOn(item_->isChecked()); },
      ChartMenu::Reach::EveryWindow);
  item_->setCheckable(true);
  item_->setChecked(RememberedChoice(QSettings(), kPresentationKey, false));
  // After the run's handler has written the captions.
  connect(&lastRun, &LastRun::Changed, this, [this] {
    if (IsOn()) FitCaptions();
  });
  form.installEventFilter(this);
  if (IsOn()) ApplyToMainWindow();
}

bool PresentationMode::IsOn() const { return item_->isChecked(); }

void PresentationMode::SetOn(bool on) {
  item_->setChecked(on);
  QSettings().setValue(kPresentationKey, on);
  ApplyToMainWindow();
  emit Changed(on);
}

void PresentationMode::Follow(ViewWindow& window) {
  // Changed reports only later switches, so a window that joins while the mode is on has to be
  // told the present state first.
  window.SetPresentation(IsOn());
  connect(this, &PresentationMode::Changed, &window, &ViewWindow::SetPresentation);
}

bool PresentationMode::eventFilter(QObject* watched, QEvent* event) {
  // The scale depends on the form's height, so each resize while the mode is on fits everything
  // again. The event is never consumed: the form still handles it.
  if (watched == &form_ && event->type() == QEvent::Resize && IsOn()) ApplyToMainWindow();
  return false;
}

void PresentationMode::ApplyToMainWindow() {
  QChart& chart = *form_.Chart1->chart();
  const qreal scale = PresentationScale(form_.height());
  if (IsOn())
    PresentChart(chart, scale, false);
  else
    ShowChartAsDesigned(chart);
  const Look look = IsOn() ? Look::Presentation : Look::Design;
  // The look changes only with a switch, not with a resize, so the pens are left alone while the
  // window is dragged. The tooltip also takes the scale and is told every time.
  if (appearance_.CurvesLook() != look) appearance_.SetCurvesLook(look);
  tooltip_.SetLook(look, scale);
  FitCaptions();
}

void PresentationMode::FitCaptions() {
  // Restoring is done once, on the way from presented to designed. With the mode off from the
  // start there is no designed font or size on record to restore.
  if (!IsOn()) {
    if (captionsPresented_)
      for (Caption& caption : captions_) ShowCaptionAsDesigned(caption);
    captionsPresented_ = false;
    return;
  }
  // The designed font and size are read only when the mode comes on. Read again at a later resize
  // or run, they would be the enlarged ones, and the captions could not return to their design.
  if (!captionsPresented_)
    for (Caption& caption : captions_) {
      caption.designedFont = caption.label->font();
      caption.designedSize = caption.label->size();
      caption.shift = {};
    }
  captionsPresented_ = true;
  const qreal scale = PresentationScale(form_.height());
  for (Caption& caption : captions_) FitCaption(caption, scale);
}

// Grows a caption upwards from its designed bottom edge, between the column's left edge and
// whatever bounds it on the right and above. Needs the designed font, size and shift that
// FitCaptions records first.
void PresentationMode::FitCaption(Caption& caption, qreal scale) {
  QLabel& label = *caption.label;
  // In the coordinates the column has now, wherever the window's layout and
  // scrolling have put it.
  const QPoint designed = label.pos() - caption.shift;
  const int bottom = designed.y() + caption.designedSize.height();
  const int left = ColumnLeft(form_);
  int right = left + columnWidth_ - kCaptionMargin;
  for (const QScrollBar* bar :
       form_.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isVisible()) right = std::min(right, bar->x() - kCaptionMargin);
  // The lowest bottom of the controls above it, or its designed top when
  // there are none.
  int ceiling = std::numeric_limits<int>::min();
  for (const QWidget* control : ColumnControls(form_)) {
    const int controlBottom = control->y() + control->height();
    // The two captions do not bound each other: either may already stand at its enlarged place.
    const bool aCaption = control == captions_[0].label || control == captions_[1].label;
    if (!aCaption && controlBottom <= designed.y() && control->x() < right &&
        control->x() + control->width() > left)
      ceiling = std::max(ceiling, controlBottom + kCaptionMargin);
  }
  if (ceiling == std::numeric_limits<int>::min()) ceiling = designed.y();
  // The largest font up to the scale's with which the caption fits.
  const int designedPixels = QFontInfo(caption.designedFont).pixelSize();
  QFont font = caption.designedFont;
  // With a designed size of 16 pixels and a scale of 1.5 the sizes 24 down to 17 are tried. Each
  // failure puts the designed font back, so that font remains when none of them fits or the scale
  // asks for no enlargement.
  for (int pixels = qRound(designedPixels * scale); pixels > designedPixels; --pixels) {
    font.setPixelSize(pixels);
    label.setFont(font);
    const QSize size = label.sizeHint();
    if (left + size.width() <= right && bottom - size.height() >= ceiling) break;
    font = caption.designedFont;
  }
  label.setFont(font);
  // With no text to measure, the designed width is kept and only the height follows the font.
  if (label.text().isEmpty())
    label.resize(caption.designedSize.width(), label.sizeHint().height());
  else
    label.adjustSize();
  // Kept relative to the designed place, for the next fit or the restoration to subtract. It must
  // be worked out after the label has its final height, or the bottom edge would not stay put.
  caption.shift = QPoint(left, bottom - label.height()) - designed;
  label.move(designed + caption.shift);
}

void PresentationMode::ShowCaptionAsDesigned(Caption& caption) {
  QLabel& label = *caption.label;
  const QPoint designed = label.pos() - caption.shift;
  label.setFont(caption.designedFont);
  // A caption with text is measured anew, as a run may have changed the text since the designed
  // size was recorded.
  if (label.text().isEmpty())
    label.resize(caption.designedSize);
  else
    label.adjustSize();
  label.move(designed);
  // With the shift back at zero, the label's position is again its designed one.
  caption.shift = {};
}
