#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "experiment/PhasePlane.h"
#include "experiment/RunInputs.h"
#include "window/views/RunView.h"

class ChartPicture;
class PhasePlaneChart;
class QChartView;
class QLineSeries;

// "Фазовая плоскость" (F6): Z against Y along the last run's N-step pass of
// each method and along the exact solution where the run has it, thinned to
// the chart's pixel columns (PhasePlaneOf), with the direction field under
// them where the problem's right-hand sides do not depend on t
// (PhasePlaneChart).
class PhasePlaneView : public RunView {
  Q_OBJECT

 public:
  PhasePlaneView(const LastRun& lastRun, const QWidget& mainWindow);

  ChartPicture* ExportablePicture() const override { return picture_; }
  // The run's curves (PhasePlaneChart::Curves) and the field's arrows.
  const std::vector<QLineSeries*>& Curves() const;
  const std::vector<PhaseArrow>& Arrows() const;

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  PhasePlaneChart* plane_;
  QChartView* chart_;
  ChartPicture* picture_;
  std::optional<RunInputs> shown_;  // of the run the chart shows
};
