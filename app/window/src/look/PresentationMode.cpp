#include "window/look/PresentationMode.h"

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

#include "window/chart/ChartAppearance.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveTooltip.h"
#include "window/common/RememberedSettings.h"
#include "window/run/LastRun.h"
#include "window/views/ViewWindow.h"

namespace {

// Room kept between a caption and the window's edge or the controls above it.
constexpr int kCaptionMargin = 4;

// The controls of the column on the right: the main window's own children but the
// chart and the column's scroll bar.
QList<QWidget*> ColumnControls(const MainChart& chart) {
  QList<QWidget*> controls;
  for (QWidget* child :
       chart.Window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != &chart.View() && !child->isWindow() && qobject_cast<QScrollBar*>(child) == nullptr)
      controls << child;
  return controls;
}

int ColumnLeft(const MainChart& chart) {
  int left = chart.Window().width();
  for (const QWidget* control : ColumnControls(chart)) left = std::min(left, control->x());
  return left;
}

// How far the column of controls has scrolled in a window lower than the
// column.
int ColumnScrolled(const QWidget& window) {
  for (const QScrollBar* bar :
       window.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isVisible()) return bar->value();
  return 0;
}

QSize Scaled(const QSize& size, qreal scale) { return (QSizeF(size) * scale).toSize(); }

}  // namespace

PresentationMode::PresentationMode(const PresentedWindow& window, const LastRun& lastRun,
                                   ChartAppearance& appearance, CurveTooltip& tooltip,
                                   ChartMenu& menu)
    : QObject(&window.chart.Window()),
      mainWindow_(window.chart.Window()),
      chart_(window.chart),
      widenColumn_(window.widenColumn),
      appearance_(appearance),
      tooltip_(tooltip),
      designedSize_(mainWindow_.size()),
      designedChartRight_(chart_.View().geometry().right() + 1),
      // The column keeps its place at the window's right edge: its width
      // stays as designed, or scales with it.
      columnWidth_(mainWindow_.width() - ColumnLeft(chart_)),
      captions_{
          {{window.captions[0], window.captions[0]->font(), window.captions[0]->size(), {}},
           {window.captions[1], window.captions[1]->font(), window.captions[1]->size(), {}}}} {
  for (QWidget* control : ColumnControls(chart_))
    column_.push_back({control, control->geometry(), control->font()});
  item_ = menu.AddAction(
      tr("Режим презентации"), Qt::Key_F11, [this] { SetOn(item_->isChecked()); },
      ChartMenu::Reach::EveryWindow);
  item_->setCheckable(true);
  item_->setChecked(RememberedChoice(QSettings(), kPresentationKey, false));
  PresentPopupsOverPresentedWindows();
  // After the run's handler has written the captions.
  connect(&lastRun, &LastRun::Changed, this, [this] {
    if (IsOn()) FitCaptions();
  });
  mainWindow_.installEventFilter(this);
  if (IsOn()) {
    maximizeWhenShown_ = true;
    ApplyToMainWindow();
  }
}

bool PresentationMode::IsOn() const { return item_->isChecked(); }

void PresentationMode::SetOn(bool on) {
  item_->setChecked(on);
  QSettings().setValue(kPresentationKey, on);
  ApplyToMainWindow();
  FillTheScreen(on);
  emit Changed(on);
}

void PresentationMode::FollowLayout() {
  if (IsOn() || columnScale_ != 1) ApplyToMainWindow();
}

void PresentationMode::Follow(ViewWindow& window) {
  window.SetPresentation(IsOn());
  connect(this, &PresentationMode::Changed, &window, &ViewWindow::SetPresentation);
}

bool PresentationMode::eventFilter(QObject* watched, QEvent* event) {
  // Where the window system has made the window, before it shows it.
  if (watched == &mainWindow_ && event->type() == QEvent::Show && maximizeWhenShown_) {
    maximizeWhenShown_ = false;
    if (IsOn()) FillTheScreen(true);
  }
  return false;
}

void PresentationMode::FillTheScreen(bool fill) {
  constexpr Qt::WindowStates filled = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (fill) {
    if (!mainWindow_.testAttribute(Qt::WA_WState_Created)) {
      maximizeWhenShown_ = true;
      return;
    }
    if ((mainWindow_.windowState() & filled) != 0) return;  // the user's own
    maximized_ = true;
    mainWindow_.setWindowState(mainWindow_.windowState() | Qt::WindowMaximized);
    return;
  }
  maximizeWhenShown_ = false;
  if (!maximized_) return;
  maximized_ = false;
  // Back to the size and place the window had, unless the user has restored
  // it meanwhile.
  if (mainWindow_.isMaximized())
    mainWindow_.setWindowState(mainWindow_.windowState() & ~Qt::WindowMaximized);
}

void PresentationMode::ApplyToMainWindow() {
  QChart& chart = chart_.Chart();
  const qreal scale = PresentationScale(mainWindow_.height());
  LayOutColumn(IsOn() ? PresentedColumnScale(scale) : 1);
  if (IsOn())
    PresentChart(chart, scale, false);
  else
    ShowChartAsDesigned(chart);
  const Look look = IsOn() ? Look::Presentation : Look::Design;
  if (appearance_.CurvesLook() != look) appearance_.SetCurvesLook(look);
  tooltip_.SetLook(look, scale);
  FitCaptions();
  SetPresentedScale(mainWindow_, IsOn() ? scale : 0);
}

qreal PresentationMode::PresentedColumnScale(qreal textScale) const {
  const qreal byHeight = qreal(mainWindow_.height()) / designedSize_.height();
  const int columnAndGap = designedSize_.width() - designedChartRight_;
  const qreal byWidth = qreal(mainWindow_.width() - designedChartRight_) / columnAndGap;
  return std::max(1.0, std::min({textScale, byHeight, byWidth}));
}

void PresentationMode::LayOutColumn(qreal scale) {
  // As designed the form's layout and the window's fit place it.
  if (scale == 1 && columnScale_ == 1) return;
  const int scrolled = scale == 1 ? 0 : ColumnScrolled(mainWindow_);
  for (const ColumnControl& control : column_) {
    QWidget& widget = *control.widget;
    widget.setFont(scale == 1 ? control.font : ScaledFont(control.font, scale));
    const QPoint place(
        mainWindow_.width() - qRound(scale * (designedSize_.width() - control.designed.x())),
        qRound(scale * control.designed.y()) - scrolled);
    QSize size = scale == 1 ? control.designed.size() : Scaled(control.designed.size(), scale);
    // A label as large as its text, as the form makes it.
    if (const auto* label = qobject_cast<const QLabel*>(&widget);
        label != nullptr && !label->text().isEmpty())
      size = label->sizeHint();
    widget.setGeometry(QRect(place, size));
  }
  for (Caption& caption : captions_) caption.shift = {};
  const int columnAndGap = designedSize_.width() - designedChartRight_;
  widenColumn_(qRound(scale * columnAndGap) - columnAndGap);
  columnScale_ = scale;
  if (scale == 1) emit ColumnAsDesigned();
}

void PresentationMode::FitCaptions() {
  if (!IsOn()) {
    if (captionsPresented_)
      for (Caption& caption : captions_) ShowCaptionAsDesigned(caption);
    captionsPresented_ = false;
    return;
  }
  if (!captionsPresented_)
    for (Caption& caption : captions_) caption.shift = {};
  captionsPresented_ = true;
  const qreal scale = PresentationScale(mainWindow_.height());
  for (Caption& caption : captions_) FitCaption(caption, scale);
}

void PresentationMode::FitCaption(Caption& caption, qreal scale) {
  QLabel& label = *caption.label;
  // In the coordinates the column has now, wherever the window's layout and
  // scrolling have put it.
  const QPoint placed = label.pos() - caption.shift;
  const QFont columnFont =
      columnScale_ == 1 ? caption.designedFont : ScaledFont(caption.designedFont, columnScale_);
  // As high as the label is in the column's font, with its text or without.
  QSize placedSize = Scaled(caption.designedSize, columnScale_);
  if (!label.text().isEmpty()) {
    label.setFont(columnFont);
    placedSize.setHeight(label.sizeHint().height());
  }
  const int bottom = placed.y() + placedSize.height();
  const int left = ColumnLeft(chart_);
  int right = left + qRound(columnWidth_ * columnScale_) - kCaptionMargin;
  for (const QScrollBar* bar :
       mainWindow_.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isVisible()) right = std::min(right, bar->x() - kCaptionMargin);
  // The lowest bottom of the controls above it, or its top in the column
  // when there are none.
  int ceiling = std::numeric_limits<int>::min();
  for (const QWidget* control : ColumnControls(chart_)) {
    const int controlBottom = control->y() + control->height();
    const bool aCaption = control == captions_[0].label || control == captions_[1].label;
    if (!aCaption && controlBottom <= placed.y() && control->x() < right &&
        control->x() + control->width() > left)
      ceiling = std::max(ceiling, controlBottom + kCaptionMargin);
  }
  if (ceiling == std::numeric_limits<int>::min()) ceiling = placed.y();
  // The largest font up to the scale's with which the caption fits, and at
  // least the column's.
  const int columnPixels = QFontInfo(columnFont).pixelSize();
  const int designedPixels = QFontInfo(caption.designedFont).pixelSize();
  QFont font = columnFont;
  for (int pixels = qRound(designedPixels * scale); pixels > columnPixels; --pixels) {
    font.setPixelSize(pixels);
    label.setFont(font);
    const QSize size = label.sizeHint();
    if (left + size.width() <= right && bottom - size.height() >= ceiling) break;
    font = columnFont;
  }
  label.setFont(font);
  if (label.text().isEmpty())
    label.resize(placedSize.width(), label.sizeHint().height());
  else
    label.adjustSize();
  caption.shift = QPoint(left, bottom - label.height()) - placed;
  label.move(placed + caption.shift);
}

void PresentationMode::ShowCaptionAsDesigned(Caption& caption) {
  QLabel& label = *caption.label;
  const QPoint designed = label.pos() - caption.shift;
  label.setFont(caption.designedFont);
  if (label.text().isEmpty())
    label.resize(caption.designedSize);
  else
    label.adjustSize();
  label.move(designed);
  caption.shift = {};
}
