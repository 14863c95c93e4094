#pragma once

#include <QString>
#include <QWidget>

class ChartPicture;
class QHideEvent;
class QKeyEvent;
class QResizeEvent;

// A window of its own beside the main one: a view of the last run or the
// values table. It has no parent, so the window system holds it neither above
// nor below the main window: either can be in front, and the main window comes
// forward when clicked. The main window's additions own it and close it with
// the main window, which alone keeps the program running.
//
// It first opens at the size it was given (its preferred size) shrunk to the
// screen's available area, beside the main window where the screen has room,
// otherwise overlapping it as little as the screen allows. The size and place
// it has when it closes are remembered (QSettings, GeometryKey()) and given
// back when it next opens, moved onto the screen where part of it is off;
// unless they no longer suit the screen or the window (broken, larger than
// the screen, less than half on it, smaller than a quarter of its preferred
// size or its layout's least; RestoreRememberedGeometry), when it is placed
// as the first time. Esc closes it.
//
// In a presentation its text (tables, lines, fields, buttons) is larger,
// growing with its height (PresentationScale), and its charts are presented
// (PresentChart); off, it looks as designed.
class ViewWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the window in front, placed as above when it has not been shown yet.
  void ShowInFront();
  // The picture of the chart that "Сохранить график…" (Ctrl+S) saves and
  // "Копировать график" (Ctrl+Shift+C) copies while this window is the active
  // one: the window's own chart; null for the main window's chart.
  virtual ChartPicture* ExportablePicture() const { return nullptr; }
  // The settings key of the size and place: one for each kind of window.
  QString GeometryKey() const;

  void SetPresentation(bool on);
  bool Presents() const { return presents_; }

 protected:
  explicit ViewWindow(const QWidget& mainWindow);

  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // After the window's font has changed: the tables' rows and columns sized
  // to it.
  virtual void FitToFont();

 private:
  // The text and the charts in the presentation's look for the window's
  // height, or as designed.
  void ApplyPresentation();

  void PlaceBesideMainWindow();
  void KeepOnScreen();

  const QWidget& mainWindow_;
  bool placed_ = false;
  bool presents_ = false;
  qreal presentedScale_ = 0;  // the scale the window's text has, 0 as designed
};
