#pragma once

// Room views/: the views F2-F6 and the values table: their windows, tables and charts.

#include <QByteArray>
#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QWidget>

#include "experiment/Views.h"
#include "window/chart/ChartPicture.h"

class QHideEvent;
class QKeyEvent;
class QResizeEvent;

// A view's title and its item in the chart's menu, in the interface's
// language, and the item's key (kViews).
QString ViewTitle(View view);
QString ViewMenuText(View view);
QKeySequence ViewKey(View view);

// A window of its own beside the main one: a view of the last run or the
// values table, titled as the table of views says (kViews). It has no parent, so the window system
// holds it neither above nor below the main window: either can be in front, and the main window
// comes forward when clicked. The main window's additions own it and close it with the main window,
// which alone keeps the program running.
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
// In a presentation the window grows by the presentation scale of its screen
// (ScreenPresentationScale), within the screen's available area, and its text
// (tables, lines, fields, buttons) is larger, growing with its height
// (PresentationScale); its charts are presented (PresentChart). It stays
// wholly on its screen: its text is smaller where the least room its layout
// asks for would not fit there, and a little smaller (a quarter at most)
// where its tables' columns would not all show; wider where they lack room
// and the screen has some. Off, it takes back the size and place it had and
// looks as designed; the size and place remembered are those it has off.
class ViewWindow : public QWidget, public PictureWindow {
  Q_OBJECT

 public:
  // Shows the window in front, placed as above when it has not been shown yet.
  void ShowInFront();
  // The picture of the chart that "Сохранить график…" (Ctrl+S) saves and
  // "Копировать график" (Ctrl+Shift+C) copies while this window is the active
  // one: the window's own chart; null for the main window's chart.
  ChartPicture* ExportablePicture() const override { return nullptr; }
  // The settings key of the size and place, the view's in kViews.
  QString GeometryKey() const;

  void SetPresentation(bool on);
  bool Presents() const { return presents_; }

 protected:
  ViewWindow(View view, const QWidget& mainWindow);

  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // After the window's font has changed: the tables' rows and columns sized
  // to it.
  virtual void FitToFont();
  // After the window's content has changed: in a presentation, the window
  // wider where a table's columns lack room, as far as the screen has room,
  // and its text smaller where the screen has none, down to the least
  // presentation scale.
  void FitPresentationToContent();
  // Wider by what the tables' columns lack, as far as the screen has room.
  void WidenToTables();

 private:
  // The text and the charts in the presentation's look for the window's
  // height, or as designed.
  void ApplyPresentation();
  // The text at the scale the height asks for, smaller where the room it
  // asks for would not fit the screen.
  void Present();
  void ShowInScale(qreal scale);
  // How much wider than their viewports the tables' columns are, the widest.
  int TablesLacking() const;
  // Larger by the screen's presentation scale, within its available area,
  // from `outer`, where it is now, frame included.
  void GrowForPresentation(const QRect& outer);

  void PlaceBesideMainWindow();
  void KeepOnScreen();

  const View view_;
  const QWidget& mainWindow_;
  bool placed_ = false;
  bool presents_ = false;
  bool applying_ = false;
  qreal wantedScale_ = 0;     // the scale the window's height asks for, 0 as designed
  qreal presentedScale_ = 0;  // the scale the window's text has, 0 as designed
  // Where the window was before a presentation grew it, frame included, and
  // that as saveGeometry() gives it; empty otherwise.
  QRect unpresentedPlace_;
  QByteArray unpresentedGeometry_;
};
