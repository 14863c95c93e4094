#pragma once

// Room form/: the designed form, its run, its additions and the one adapter to its controls.

#include <QWidget>

class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QResizeEvent;
class WindowAdditions;

// The main window: the chart with its six curves on the left, the inputs and
// error captions in a column on the right. A click on Button1 or on one of the
// six series check boxes performs one experiment run against this window.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  QChartView* Chart1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label4;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QLabel* Label5;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QLabel* Label2;
  QLabel* Label6;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QLabel* Label3;
  QLabel* Label7;
  QLineEdit* Edit2;
  QLabel* Label8;
  QLineEdit* Edit3;
  QCheckBox* CheckBox7;
  QPushButton* Button1;
  QPushButton* Button2;
  QLineSeries* Series1;
  QLineSeries* Series2;
  QLineSeries* Series3;
  QLineSeries* Series4;
  QLineSeries* Series5;
  QLineSeries* Series6;

  // What the program adds to the designed window (views, tools, the last
  // run's results).
  WindowAdditions* Additions;

  // How much wider than designed the column of controls stands (the
  // presentation mode scales it up): the chart gives up that room, now and
  // at every resize. Whoever widens the column places its controls.
  void SetColumnWidening(int pixels);

 signals:
  // A resize has laid the chart and the column out.
  void LaidOut();

 public slots:
  void Button1Click();
  void Button2Click();

 protected:
  // The chart takes the room a resize gives or takes; the column of controls
  // keeps its place at the right edge. Windows of their own (the values
  // table, the menu) are no part of the layout.
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columnWidening_ = 0;
};
