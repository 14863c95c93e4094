#pragma once

// Room form/: the designed form, its run, its additions and the one adapter to its controls.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "experiment/Methods.h"

class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QResizeEvent;
struct Problem;
class WindowAdditions;
struct RunResults;

// The main window: the chart with its curves on the left (the designed six and
// those of a method without designed controls), the inputs and
// error captions in a column on the right. A click on Button1 or on one of the
// series check boxes performs one experiment run against this window.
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

  // The controls the form adds for the methods of its runs that have no
  // designed ones (SetRunMethods), numbered as CurvesOf numbers them:
  // AddedSeries[k] draws Series(kSeriesCount + k), AddedBoxes[k] is
  // CheckBox(kCheckBoxCount + k); AddedCaptions[j] stands above the boxes of
  // the j-th such method and AddedEstimates[j] below them, the method's
  // estimate after a run as Label2 shows the explicit method's. None while
  // the table has no such method.
  std::vector<QLineSeries*> AddedSeries;
  std::vector<QCheckBox*> AddedBoxes;
  std::vector<QLabel*> AddedCaptions;
  std::vector<QLabel*> AddedEstimates;

  // What the program adds to the designed window (views, tools, the last
  // run's results).
  WindowAdditions* Additions;

  // How much wider than designed the column of controls stands (the
  // presentation mode scales it up): the chart gives up that room, now and
  // at every resize. Whoever widens the column places its controls.
  void SetColumnWidening(int pixels);

  // The methods the runs march, in their order (ShippedMethods() at first).
  const MethodTable& RunMethods() const { return runMethods_; }
  // Makes `methods` the runs' methods from the next run on. A method without
  // designed controls gets its caption and its Y and Z check boxes, checked,
  // in a column right of the designed boxes, and its two series on the
  // chart; they are made when a table first needs them and hidden, never
  // removed, when a later one does not, so that the curves of a run of an
  // earlier table still have theirs.
  void SetRunMethods(MethodTable methods);

  // The problem the runs solve: the one the settings keep at first
  // (RememberedProblem), the exercise when they keep none.
  const std::shared_ptr<const Problem>& RunProblem() const { return runProblem_; }
  // Makes `problem` the runs' problem from the next run on; the chart's title
  // names it (the exercise's is the designed one).
  void SetRunProblem(std::shared_ptr<const Problem> problem);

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
  // The added controls that RunMethods() needs made, shown and named, the
  // others hidden (SetRunMethods).
  void MakeAddedControls();
  // The estimates of the added methods of `results` under their captions.
  void ShowAddedEstimates(const RunResults& results, const std::string& decimalSeparator);

  // The chart gives up the room the added column needs beyond the window's
  // right edge, the whole column moving left by it (none without added
  // methods: the window as designed).
  void FitAddedColumn();

  int columnWidening_ = 0;
  int addedWidth_ = 0;
  MethodTable runMethods_ = ShippedMethods();
  std::shared_ptr<const Problem> runProblem_;
};
