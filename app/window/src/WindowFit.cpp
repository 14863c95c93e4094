/*
 * Fits the main form to the available screen and makes its right-hand column scroll when the form
 * is too low for it. The constructor records the designed tops of the controls, and every later
 * placement is worked out from these and the scroll bar's value. Resizes, wheel turns and focus
 * changes all end in the scroll bar or UpdateColumn. The size is fitted once at construction and,
 * if the real window frame turns out different, once more after the first show.
 */
#include "window/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtCharts/QChartView>
#include <algorithm>

#include "window/Unit1.h"

namespace {

// Room kept above and below a control scrolled into sight.
constexpr int kScrollMargin = 8;

}  // namespace

WindowFit::WindowFit(TForm1& form)
    : QObject(&form),
      form_(form),
      designedPlace_(form.pos()),
      designedSize_(form.size()),
      scroll_(nullptr) {
  for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != form.Chart1 && !child->isWindow()) {
      // The tops are recorded before the scroll bar exists, so the bar does not become a control
      // of the column and scroll itself.
      column_.emplace_back(child, child->y());
      child->installEventFilter(this);
    }
  scroll_ = new QScrollBar(Qt::Vertical, &form);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setSingleStep(20);
  // Placed at the right edge once; the form's layout moves it with the
  // column whenever the width changes.
  const int extent = scroll_->sizeHint().width();
  scroll_->setGeometry(form.width() - extent, 0, extent, form.height());
  scroll_->hide();
  connect(scroll_, &QScrollBar::valueChanged, this, &WindowFit::PlaceColumn);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { ShowInColumn(now); });
  form.installEventFilter(this);
  FitToScreen();
  UpdateColumn();
}

// The margins are null while no real frame is known; the designed frame stands in until then.
QMargins WindowFit::FrameMargins() const {
  if (const QWindow* window = form_.windowHandle()) {
    const QMargins margins = window->frameMargins();
    if (!margins.isNull()) return margins;
  }
  return kDesignedFrame;
}

void WindowFit::FitToScreen() {
  QScreen* screen = QGuiApplication::screenAt(designedPlace_);
  if (screen == nullptr) screen = form_.screen();
  const QRect available = screen->availableGeometry();
  const QMargins frame = FrameMargins();
  const QSize outer = designedSize_.grownBy(frame);
  if (available.contains(QRect(designedPlace_, outer))) {
    form_.resize(designedSize_);
    form_.move(designedPlace_);
    return;
  }
  const QSize fitted = outer.boundedTo(available.size());
  // The frame is taken off again because resize sets the size without it. The form's minimum size
  // wins even where the screen is smaller.
  form_.resize(fitted.shrunkBy(frame).expandedTo(form_.minimumSize()));
  form_.move(
      std::clamp(designedPlace_.x(), available.left(),
                 std::max(available.left(), available.left() + available.width() - fitted.width())),
      std::clamp(
          designedPlace_.y(), available.top(),
          std::max(available.top(), available.top() + available.height() - fitted.height())));
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &form_) {
    // A wheel turned over a control of the column scrolls the column.
    if (event->type() != QEvent::Wheel || scroll_->maximum() == 0) return false;
    QApplication::sendEvent(scroll_, event);
    return true;
  }
  switch (event->type()) {
    case QEvent::Resize:
      UpdateColumn();
      return false;
    case QEvent::Wheel:
      // Between the controls.
      if (scroll_->maximum() == 0) return false;
      QApplication::sendEvent(scroll_, event);
      return true;
    case QEvent::Show:
      if (!shown_) {
        shown_ = true;
        // The window system may tell the real frame only now.
        auto* later = new QTimer(this);
        later->setSingleShot(true);
        connect(later, &QTimer::timeout, this, &WindowFit::FitToRealFrame);
        connect(later, &QTimer::timeout, later, &QObject::deleteLater);
        // A timeout of zero fires from the event loop, after the current show event has been dealt
        // with.
        later->start(0);
      }
      return false;
    default:
      return false;
  }
}

void WindowFit::FitToRealFrame() {
  // A form that no longer has its designed size was already fitted or resized, and is left as it
  // is.
  if (FrameMargins() != kDesignedFrame && form_.size() == designedSize_) FitToScreen();
}

void WindowFit::UpdateColumn() {
  // A column 700 high in a form 600 high gives a range of 0 to 100.
  const int excess = std::max(0, ColumnHeight() - form_.height());
  scroll_->setRange(0, excess);
  scroll_->setPageStep(form_.height());
  scroll_->resize(scroll_->width(), form_.height());
  scroll_->setVisible(excess > 0);
  if (excess > 0) scroll_->raise();
  // Called directly because the bar signals only when its value changes, and a resize can leave
  // the value as it was.
  PlaceColumn();
}

void WindowFit::PlaceColumn() {
  // Placing from the recorded top, not from the present position, keeps repeated scrolling from
  // adding up shifts.
  for (const auto& [control, top] : column_) control->move(control->x(), top - scroll_->value());
}

void WindowFit::ShowInColumn(QWidget* widget) {
  if (scroll_->maximum() == 0) return;
  for (const auto& [control, top] : column_) {
    if (control != widget) continue;
    const int bottom = top + control->height();
    // In a form 600 high scrolled to 0, a control from 650 to 680 needs 680 + 8 - 600, so the bar
    // goes to 88. The bar itself holds the value within its range.
    if (top - kScrollMargin < scroll_->value())
      scroll_->setValue(top - kScrollMargin);
    else if (bottom + kScrollMargin > scroll_->value() + form_.height())
      scroll_->setValue(bottom + kScrollMargin - form_.height());
    return;
  }
}
