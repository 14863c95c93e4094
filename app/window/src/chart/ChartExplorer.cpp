#include "window/chart/ChartExplorer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <cmath>

#include "window/chart/AutomaticRange.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/MainChart.h"

namespace {

// A frame in the highlight colour over the edge of the chart while it has the
// keyboard focus. It lies over the view, not in the chart's scene, so that a
// picture of the chart never shows it.
class ChartFocusFrame : public QWidget {
 public:
  explicit ChartFocusFrame(QWidget* view) : QWidget(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2));
  }

 private:
  static constexpr qreal kWidth = 2;
};

}  // namespace

ChartExplorer::ChartExplorer(const MainChart& chart, ChartMenu& menu)
    : QObject(&chart.Window()),
      view_(chart.View()),
      viewport_(chart.View().viewport()),
      focusFrame_(new ChartFocusFrame(&chart.View())) {
  view_.setRubberBand(QChartView::RectangleRubberBand);
  view_.installEventFilter(this);
  viewport_->installEventFilter(this);
  focusFrame_->setObjectName(QStringLiteral("focusFrame"));  // as a test finds it
  focusFrame_->setGeometry(view_.rect());
  menu.AddAction(tr("Исходный масштаб"), QKeySequence(), [this] { ResetZoom(); });
}

QChart& ChartExplorer::Chart() const { return *view_.chart(); }

void ChartExplorer::ResetZoom() {
  // The run's curves, and those of the runs kept beside it that are shown.
  FitAxesToCurves(Chart(), PointsOfOtherVisibleSeries(Chart(), {}));
}

void ChartExplorer::ZoomAbout(QPointF center, qreal factor) {
  const QRectF area = Chart().plotArea();
  if (area.isEmpty() || !(factor > 0)) return;
  QPointF c = Chart().mapFromScene(view_.mapToScene(center.toPoint()));
  c.setX(qBound(area.left(), c.x(), area.right()));
  c.setY(qBound(area.top(), c.y(), area.bottom()));
  // The rectangle that zoomIn stretches over the plot area keeps c where it is.
  Chart().zoomIn(QRectF(c.x() - (c.x() - area.left()) * factor,
                        c.y() - (c.y() - area.top()) * factor, area.width() * factor,
                        area.height() * factor));
}

void ChartExplorer::Pan(qreal dx, qreal dy) { Chart().scroll(dx, dy); }

bool ChartExplorer::eventFilter(QObject* watched, QEvent* event) {
  // Compared, not asked: while the view is being destroyed its viewport
  // still sends events, and the view can no longer be asked for anything.
  if (watched == viewport_) return ViewportEvent(event);
  if (watched == &view_) return ViewEvent(event);
  return false;
}

bool ChartExplorer::ViewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      const qreal notches = wheel->angleDelta().y() / 120.0;
      if (notches != 0) ZoomAbout(wheel->position(), std::pow(kZoomStep, notches));
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const bool pan =
          mouse->button() == Qt::MiddleButton ||
          (mouse->button() == Qt::LeftButton && mouse->modifiers() & Qt::ShiftModifier);
      if (!pan) return false;
      view_.setFocus(Qt::MouseFocusReason);
      panFrom_ = mouse->position().toPoint();
      view_.viewport()->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!panFrom_) return false;
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // The chart follows the pointer: a drag to the right shows what lies
      // to the left, a drag downwards what lies above.
      Pan(panFrom_->x() - at.x(), at.y() - panFrom_->y());
      panFrom_ = at;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (panFrom_ && mouse->buttons() == Qt::NoButton) {
        panFrom_.reset();
        view_.viewport()->unsetCursor();
        return true;
      }
      // The view would zoom out on a right release; the right button opens
      // the chart's menu instead.
      return mouse->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      ResetZoom();
      return true;
    default:
      return false;
  }
}

bool ChartExplorer::ViewEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      focusFrame_->raise();
      focusFrame_->show();
      return false;
    case QEvent::FocusOut:
      focusFrame_->hide();
      return false;
    case QEvent::Resize:
      focusFrame_->setGeometry(view_.rect());
      return false;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
      const QRectF area = Chart().plotArea();
      const QPointF middle = view_.mapFromScene(Chart().mapToScene(area.center()));
      switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
          ZoomAbout(middle, kZoomStep);
          return true;
        case Qt::Key_Minus:
          ZoomAbout(middle, 1 / kZoomStep);
          return true;
        case Qt::Key_Left:
          Pan(-area.width() * kPanStep, 0);
          return true;
        case Qt::Key_Right:
          Pan(area.width() * kPanStep, 0);
          return true;
        case Qt::Key_Up:
          Pan(0, area.height() * kPanStep);
          return true;
        case Qt::Key_Down:
          Pan(0, -area.height() * kPanStep);
          return true;
        case Qt::Key_0:
          ResetZoom();
          return true;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}
