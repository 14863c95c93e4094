#pragma once

#include <optional>
#include <vector>

#include "experiment/RunInputs.h"

#include "window/views/RunView.h"

class ChartPicture;
class ErrorChart;
class PinnedCurves;
class QChartView;
class QLineSeries;

// "Погрешность" (F3): the signed errors of the last run's N-step pass along
// t, Y - Y exact and Z - Z exact for each method, in the colours of the main
// window's curves, with the zero line between them (ErrorChart), and under
// them those of the runs kept on the main chart (PinnedCurves), following
// them as they are kept or removed.
class ErrorChartView : public RunView {
  Q_OBJECT

 public:
  ErrorChartView(const LastRun& lastRun, const QWidget& mainWindow,
                 const PinnedCurves* pinned = nullptr);

  ChartPicture* ExportablePicture() const override { return picture_; }
  // The run's error curves (ErrorChart::Curves).
  const std::vector<QLineSeries*>& Curves() const;
  // The same of each kept run, oldest first.
  const std::vector<std::vector<QLineSeries*>>& KeptCurves() const;
  QLineSeries* ZeroLine() const;

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  const LastRun& lastRun_;
  const PinnedCurves* pinned_;
  ErrorChart* errors_;
  QChartView* chart_;
  ChartPicture* picture_;
  std::optional<RunInputs> shown_;  // of the run the chart shows
};
