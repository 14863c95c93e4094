#pragma once

#include <QList>
#include <QPointF>
#include <functional>
#include <vector>

#include "experiment/ExperimentWindow.h"
#include "window/chart/MainChart.h"
#include "window/run/RunReading.h"

class TForm1;

// What one experiment run does to the main window, carried out on its
// controls. A curve the run hands over whole is thinned straight from the
// run's arrays to the plot area's pixel columns; the points are held back and
// put on the chart in one step per series, before the first message box shows
// and when the run ends, so that the chart recomputes its geometry once.
// What the run reads is recorded (RunReading).
class FormExperimentWindow : public ExperimentWindow {
 public:
  // `emptyingChart` is called as the run begins to empty the chart, once it
  // has accepted N and before it computes.
  explicit FormExperimentWindow(TForm1& form, std::function<void()> emptyingChart = {});
  ~FormExperimentWindow() override;
  FormExperimentWindow(const FormExperimentWindow&) = delete;
  FormExperimentWindow& operator=(const FormExperimentWindow&) = delete;

  std::string Text(EditField field) const override;
  void SetText(EditField field, const std::string& text) override;
  bool Checked(CheckBox box) const override;
  void ClearSeries(Series series) override;
  void AddPoint(Series series, double x, double y) override;
  void AddPoints(Series series, const TGridArray& x, const TGridArray& y) override;
  void ShowMessage(const std::string& text) override;
  void SetCaption(CaptionLabel label, const std::string& text) override;

  // Moves the held-back points onto the chart and fits both axes to them.
  void FlushPendingPoints();
  // What the run has read, but the decimal separator, which it is handed.
  const RunReading& Reading() const { return reading_; }

 private:
  // Fits both axes (FitAxesToCurves) to the incoming points of each series,
  // or to the points a series already has where nothing comes in, and to
  // the curves of the kept runs shown beside them.
  void RescaleAxes(const std::vector<QList<QPointF>>& incoming);
  // The points held back for `series`.
  QList<QPointF>& PendingOf(Series series);

  TForm1& form_;
  MainChart chart_;
  std::function<void()> emptyingChart_;
  std::vector<QList<QPointF>> pendingPoints_;  // by the series' number
  mutable RunReading reading_;                 // recorded as the run reads
};
