#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointF>
#include <QWidget>
#include <array>

#include "ExperimentWindow.h"

class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QResizeEvent;

// The title of the program's message boxes.
inline constexpr const char* kApplicationName = "Project1";

// The main window: the chart with its six curves on the left, the inputs and
// error captions in a column on the right. A click on Button1 or on one of the
// six series check boxes performs one experiment run against this window.
class TForm1 : public QWidget, public ExperimentWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  std::string Text(EditField field) const override;
  void SetText(EditField field, const std::string& text) override;
  bool Checked(CheckBox box) const override;
  void ClearSeries(Series series) override;
  void AddPoint(Series series, double x, double y) override;
  void ShowMessage(const std::string& text) override;
  void SetCaption(CaptionLabel label, const std::string& text) override;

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

 public slots:
  void Button1Click();
  void Button2Click();

 protected:
  // The chart takes the room a resize gives or takes; the column of controls
  // keeps its place at the right edge.
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineSeries* SeriesAt(Series series) const;
  // Moves the points the run has added into the series, in one step each,
  // and rescales both axes to the points present.
  void FlushPendingPoints();
  // Fits both axes to the incoming points of each series, or to the points a
  // series already has where nothing comes in.
  void RescaleAxes(const std::array<QList<QPointF>, 6>& incoming);
  void ShowModalMessage(const QString& text, QMessageBox::Icon icon);

  // The points of the current run, not yet on the chart.
  std::array<QList<QPointF>, 6> pendingPoints_;
};
