#pragma once

#include <array>
#include <optional>

#include "experiment/RunInputs.h"

#include "window/RunView.h"

class ChartPicture;
class ErrorChart;
class QChartView;
class QLineSeries;

// "Погрешность" (F3): the signed errors of the last run's N-step pass along
// t, Y - Y exact and Z - Z exact for each method, in the colours of the main
// window's curves, with the zero line between them (ErrorChart).
class ErrorChartView : public RunView {
  Q_OBJECT

 public:
  ErrorChartView(const LastRun& lastRun, const QWidget& mainWindow);

  QChartView* Chart() const { return chart_; }
  ChartPicture* ExportablePicture() const override { return picture_; }
  // Explicit Y, explicit Z, implicit Y, implicit Z.
  const std::array<QLineSeries*, 4>& Curves() const;
  QLineSeries* ZeroLine() const;
  ChartPicture& Picture() const { return *picture_; }

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  ErrorChart* errors_;
  QChartView* chart_;
  ChartPicture* picture_;
  std::optional<RunInputs> shown_;  // of the run the chart shows
};
