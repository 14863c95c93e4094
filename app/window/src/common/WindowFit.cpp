#include "window/common/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// Room kept above and below a control scrolled into sight.
constexpr int kScrollMargin = 8;

}  // namespace

WindowFit::WindowFit(QWidget& window, const QWidget& chart)
    : QObject(&window),
      window_(window),
      designedPlace_(window.pos()),
      designedSize_(window.size()),
      scroll_(nullptr) {
  for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != &chart && !child->isWindow()) {
      column_.push_back({child, child->y(), 0});
      child->installEventFilter(this);
    }
  // The rows from the top, and what the gap above each can give.
  std::stable_sort(column_.begin(), column_.end(),
                   [](const Control& a, const Control& b) { return a.top < b.top; });
  int rowBottom = 0, given = 0;
  for (std::size_t c = 0; c < column_.size(); ++c) {
    const int top = column_[c].top, bottom = top + column_[c].widget->height();
    if (c == 0 || top >= rowBottom) {
      const int gap = top - rowBottom;
      given += gap - std::min(gap, kLeastGap);
      givenAbove_.push_back(given);
      rowBottom = bottom;
    } else {
      rowBottom = std::max(rowBottom, bottom);
    }
    column_[c].row = givenAbove_.size() - 1;
  }
  const int below = designedSize_.height() - rowBottom;
  slack_ = given + std::max(0, below - std::min(below, kLeastGap));
  scroll_ = new QScrollBar(Qt::Vertical, &window);
  scroll_->setObjectName(QStringLiteral("columnScrollBar"));  // as a test finds it
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setSingleStep(20);
  // Placed at the right edge once; the window's layout moves it with the
  // column whenever the width changes.
  const int extent = scroll_->sizeHint().width();
  scroll_->setGeometry(window.width() - extent, 0, extent, window.height());
  scroll_->hide();
  connect(scroll_, &QScrollBar::valueChanged, this, &WindowFit::PlaceColumn);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { ShowInColumn(now); });
  window.installEventFilter(this);
  FitToScreen();
  UpdateColumn();
}

QRect FittedInto(const QRect& outer, const QRect& available) {
  const QSize size = outer.size().boundedTo(available.size());
  const auto clamp = [](int start, int low, int extent, int room) {
    return std::clamp(start, low, std::max(low, low + room - extent));
  };
  return {QPoint(clamp(outer.x(), available.left(), size.width(), available.width()),
                 clamp(outer.y(), available.top(), size.height(), available.height())),
          size};
}

QMargins FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle != nullptr) {
    const QMargins margins = handle->frameMargins();
    if (!margins.isNull()) return margins;
  }
  // Not shown yet: the frame the window system gives the program's other
  // windows is the likeliest.
  for (const QWindow* other : QGuiApplication::topLevelWindows())
    if (other != handle && other->type() == Qt::Window && other->isVisible() &&
        !other->frameMargins().isNull())
      return other->frameMargins();
  return WindowFit::kDesignedFrame;
}

// move() places the frame's corner: the outer rectangle starts at pos().
QRect OuterRect(const QWidget& window) {
  return {window.pos(), window.size().grownBy(FrameOf(window))};
}

void SetOuterRect(QWidget& window, const QRect& outer) {
  window.resize(outer.size().shrunkBy(FrameOf(window)).expandedTo(window.minimumSize()));
  window.move(outer.topLeft());
}

void WindowFit::FitToScreen() {
  QScreen* screen = QGuiApplication::screenAt(designedPlace_);
  if (screen == nullptr) screen = window_.screen();
  const QRect available = screen->availableGeometry();
  const QRect designed(designedPlace_, designedSize_.grownBy(FrameOf(window_)));
  if (available.contains(designed)) {
    window_.resize(designedSize_);
    window_.move(designedPlace_);
  } else {
    SetOuterRect(window_, FittedInto(designed, available));
  }
  fittedSize_ = window_.size();
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) {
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
        later->start(0);
      }
      return false;
    default:
      return false;
  }
}

void WindowFit::FitToRealFrame() {
  // Fitted for the assumed frame, the window would be smaller than it need be
  // under a thinner one, and reach beyond the screen under a thicker one. A
  // maximized window has the size the window system gives it.
  const bool maximized =
      (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
  if (FrameOf(window_) != kDesignedFrame && window_.size() == fittedSize_ && !maximized)
    FitToScreen();
}

int WindowFit::Squeezed(std::size_t row) const {
  if (slack_ == 0) return 0;
  const int squeeze = std::clamp(designedSize_.height() - window_.height(), 0, slack_);
  // Rounded from the top, so that the gaps' shares add up.
  return int((qint64(squeeze) * givenAbove_[row] + slack_ / 2) / slack_);
}

void WindowFit::UpdateColumn() {
  const int excess = std::max(0, ColumnHeight() - window_.height());
  scroll_->setRange(0, excess);
  scroll_->setPageStep(window_.height());
  scroll_->resize(scroll_->width(), window_.height());
  scroll_->setVisible(excess > 0);
  if (excess > 0) scroll_->raise();
  PlaceColumn();
}

void WindowFit::PlaceColumn() {
  // Each control by how far its gaps and the scrolling move it since it was
  // placed: one that has been moved from its designed place otherwise (a
  // caption grown in a presentation) keeps that move.
  for (Control& control : column_) {
    const int placed = -Squeezed(control.row) - scroll_->value();
    if (placed == control.placed) continue;
    control.widget->move(control.widget->x(), control.widget->y() + placed - control.placed);
    control.placed = placed;
  }
}

void WindowFit::PlaceColumnFromItsDesign() {
  for (Control& control : column_) control.placed = 0;
  PlaceColumn();
}

void WindowFit::ShowInColumn(QWidget* widget) {
  if (scroll_->maximum() == 0) return;
  for (const Control& control : column_) {
    if (control.widget != widget) continue;
    const int top = control.top - Squeezed(control.row);
    const int bottom = top + control.widget->height();
    if (top - kScrollMargin < scroll_->value())
      scroll_->setValue(top - kScrollMargin);
    else if (bottom + kScrollMargin > scroll_->value() + window_.height())
      scroll_->setValue(bottom + kScrollMargin - window_.height());
    return;
  }
}
