#include "window/ViewWindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QtCharts/QChartView>

#include "window/ChartPresentation.h"
#include "window/CopyableTableView.h"
#include "window/RememberedSettings.h"
#include "window/WindowFit.h"

ViewWindow::ViewWindow(const QWidget& mainWindow) : QWidget(nullptr), mainWindow_(mainWindow) {
  // The main window alone keeps the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
}

QString ViewWindow::GeometryKey() const {
  return QStringLiteral("windows/%1/geometry").arg(QString::fromLatin1(metaObject()->className()));
}

void ViewWindow::ShowInFront() {
  if (!placed_) {
    placed_ = true;
    // Smaller than its layout allows or a quarter of the size it asks for,
    // a window shows too little to be a size a person chose.
    const QSize smallest = minimumSizeHint().expandedTo(size() / 4);
    if (!RestoreRememberedGeometry(*this, QSettings().value(GeometryKey()).toByteArray(), smallest))
      PlaceBesideMainWindow();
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
  if (!event->spontaneous()) QSettings().setValue(GeometryKey(), saveGeometry());
  QWidget::hideEvent(event);
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (presents_) ApplyPresentation();
}

void ViewWindow::SetPresentation(bool on) {
  if (on == presents_) return;
  presents_ = on;
  ApplyPresentation();
}

void ViewWindow::ApplyPresentation() {
  const qreal scale = presents_ ? PresentationScale(height()) : 0;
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
  FitToFont();
}

void ViewWindow::FitToFont() {
  for (CopyableTableView* table : findChildren<CopyableTableView*>()) table->FitToFont();
}
