#include "window/views/ViewWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QtCharts/QChartView>
#include <algorithm>

#include "window/chart/ChartPresentation.h"
#include "window/common/RememberedSettings.h"
#include "window/common/WindowFit.h"
#include "window/views/CopyableTableView.h"

namespace {

// How much of its size a presented window's text gives up at most for every
// column of its tables to show: more would no longer read from afar, and the
// tables scroll sideways instead.
constexpr qreal kTablesShare = 0.25;

}  // namespace

QString ViewTitle(View view) {
  return QCoreApplication::translate(kViewsContext, ViewOf(view).title);
}

QString ViewMenuText(View view) {
  return QCoreApplication::translate(kViewsContext, ViewOf(view).menuText);
}

QKeySequence ViewKey(View view) {
  return QKeySequence::fromString(QString::fromLatin1(ViewOf(view).key),
                                  QKeySequence::PortableText);
}

ViewWindow::ViewWindow(View view, const QWidget& mainWindow)
    : QWidget(nullptr), view_(view), mainWindow_(mainWindow) {
  // The main window alone keeps the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(ViewTitle(view));
}

QString ViewWindow::GeometryKey() const { return QString::fromLatin1(ViewOf(view_).settingsKey); }

void ViewWindow::ShowInFront() {
  if (!placed_) {
    // Placed in the designed look, in which its size and place are
    // remembered; a presentation grows it from there.
    const bool presenting = presents_;
    SetPresentation(false);
    if (presenting && layout() != nullptr) layout()->activate();
    // Smaller than its layout allows or a quarter of the size it asks for,
    // a window shows too little to be a size a person chose.
    const QSize smallest = minimumSizeHint().expandedTo(size() / 4);
    const bool restored =
        RestoreRememberedGeometry(*this, QSettings().value(GeometryKey()).toByteArray(), smallest);
    if (!restored) PlaceBesideMainWindow();
    placed_ = true;
    if (presenting) {
      presents_ = true;
      // restoreGeometry() places the client area of a window not shown yet,
      // move() its frame's corner.
      GrowForPresentation(restored ? geometry().marginsAdded(FrameOf(*this)) : OuterRect(*this));
      ApplyPresentation();
    }
  }
  KeepOnScreen();
  show();
  raise();
  activateWindow();
}

void ViewWindow::PlaceBesideMainWindow() {
  const QRect available = mainWindow_.screen()->availableGeometry();
  const QSize outer = OuterRect(*this).size().boundedTo(available.size());
  const QRect main = OuterRect(mainWindow_);
  const int roomRight = available.right() - main.right();
  const int roomLeft = main.left() - available.left();
  int left = 0;
  if (roomRight >= outer.width()) {
    left = main.right() + 1;
  } else if (roomLeft >= outer.width()) {
    left = main.left() - outer.width();
  } else {
    // At the screen's edge on the side with more room: as little of the
    // main window covered as the screen allows.
    left = roomRight >= roomLeft ? available.right() + 1 - outer.width() : available.left();
  }
  SetOuterRect(*this, FittedInto(QRect(QPoint(left, main.top()), outer), available));
}

void ViewWindow::KeepOnScreen() {
  const QRect outer = OuterRect(*this);
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = mainWindow_.screen();
  const QRect available = screen->availableGeometry();
  if (!available.contains(outer)) SetOuterRect(*this, FittedInto(outer, available));
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
  // What no control of the window took: Esc closes it, as it closes a dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ViewWindow::hideEvent(QHideEvent* event) {
  // Closed or hidden by the program; not minimized, which the window system
  // reports as a spontaneous hide.
  if (!event->spontaneous())
    QSettings().setValue(GeometryKey(),
                         unpresentedGeometry_.isEmpty() ? saveGeometry() : unpresentedGeometry_);
  QWidget::hideEvent(event);
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (presents_ && !applying_) ApplyPresentation();
}

void ViewWindow::SetPresentation(bool on) {
  if (on == presents_) return;
  presents_ = on;
  if (on) {
    if (placed_) GrowForPresentation(OuterRect(*this));
    ApplyPresentation();
    return;
  }
  ApplyPresentation();
  if (unpresentedGeometry_.isEmpty()) return;
  // The designed text asks for less room again.
  if (layout() != nullptr) layout()->activate();
  SetOuterRect(*this, unpresentedPlace_);
  unpresentedPlace_ = {};
  unpresentedGeometry_.clear();
}

void ViewWindow::GrowForPresentation(const QRect& outer) {
  unpresentedGeometry_ = saveGeometry();
  unpresentedPlace_ = outer;
  const QScreen* on = QGuiApplication::screenAt(outer.center());
  if (on == nullptr) on = mainWindow_.screen();
  const QRect available = on->availableGeometry();
  const QSize grown = (QSizeF(outer.size()) * ScreenPresentationScale(*on)).toSize();
  SetOuterRect(*this, FittedInto(QRect(outer.topLeft(), grown), available));
}

void ViewWindow::ApplyPresentation() {
  const qreal wanted = presents_ ? PresentationScale(height()) : 0;
  if (wanted == wantedScale_) return;
  wantedScale_ = wanted;
  Present();
}

void ViewWindow::FitPresentationToContent() {
  if (presents_ && !applying_) Present();
}

int ViewWindow::TablesLacking() const {
  int lacking = 0;
  for (const QTableView* table : findChildren<QTableView*>()) {
    if (!table->isVisibleTo(this)) continue;
    // A last column stretched to the viewport may still be narrower than its
    // cells' text.
    const QHeaderView& columns = *table->horizontalHeader();
    const QAbstractItemView& cells = *table;  // whose size hints are public
    int needed = 0;
    for (int c = 0; c < columns.count(); ++c)
      if (!columns.isSectionHidden(c))
        needed += std::max(columns.sectionSizeHint(c), cells.sizeHintForColumn(c));
    lacking = std::max(lacking, std::max(needed, columns.length()) - table->viewport()->width());
  }
  return lacking;
}

void ViewWindow::WidenToTables() {
  const int lacking = TablesLacking();
  if (lacking <= 0 || screen() == nullptr) return;
  QRect outer = OuterRect(*this);
  outer.setWidth(outer.width() + lacking);
  SetOuterRect(*this, FittedInto(outer, screen()->availableGeometry()));
}

void ViewWindow::Present() {
  applying_ = true;
  qreal scale = wantedScale_;
  ShowInScale(scale);
  const QScreen* on = screen();
  if (presents_ && on != nullptr && layout() != nullptr) {
    const QSize room = on->availableGeometry().size().shrunkBy(FrameOf(*this));
    if (placed_) WidenToTables();
    // Smaller text where the room it asks for would not fit the screen:
    // the least room the layout asks for down to the design's text if need
    // be, and each table's columns by at most kTablesShare of the text's
    // size, never below the least presentation scale.
    const qreal leastForTables =
        std::max(kLeastPresentationScale, wantedScale_ * (1 - kTablesShare));
    for (int attempt = 0; attempt < 8; ++attempt) {
      layout()->activate();
      const QSize least = layout()->totalMinimumSize();
      const int lacking = TablesLacking();
      qreal smaller = scale;
      if (least.width() > room.width() || least.height() > room.height())
        smaller = std::max(1.0, scale * std::min(qreal(room.width()) / least.width(),
                                                 qreal(room.height()) / least.height()));
      else if (lacking > 0 && scale > leastForTables)
        smaller =
            std::max(leastForTables,
                     scale * width() / (width() + lacking + fontMetrics().averageCharWidth()));
      if (smaller >= scale) break;
      scale = smaller;
      ShowInScale(scale);
    }
  }
  applying_ = false;
  // The larger text may have grown the window beyond the screen's edge.
  if (presents_ && placed_) KeepOnScreen();
}

void ViewWindow::ShowInScale(qreal scale) {
  if (scale == presentedScale_) return;
  presentedScale_ = scale;
  // The designed font is the one the window inherits; none of the views sets
  // its own.
  setFont(presents_ ? ScaledFont(QFont(), scale) : QFont());
  if (!presents_) setAttribute(Qt::WA_SetFont, false);
  // A table's horizontal header takes the application's font, not its
  // window's, unless given one.
  for (QHeaderView* header : findChildren<QHeaderView*>()) {
    header->setFont(presents_ ? font() : QFont());
    if (!presents_) header->setAttribute(Qt::WA_SetFont, false);
  }
  for (QChartView* view : findChildren<QChartView*>()) {
    if (presents_)
      PresentChart(*view->chart(), scale, true);
    else
      ShowChartAsDesigned(*view->chart());
  }
  // The scale first, which a view's fit to the font may read.
  SetPresentedScale(*this, scale);
  FitToFont();
}

void ViewWindow::FitToFont() {
  for (CopyableTableView* table : findChildren<CopyableTableView*>()) table->FitToFont();
}
