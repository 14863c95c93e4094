#pragma once

#include <array>

#include "window/RunView.h"

class QChartView;
class QLineSeries;

// "Погрешность" (F3): the signed errors of the last run's N-step pass along
// t, Y - Y exact and Z - Z exact for each method, in the colours of the main
// window's curves, with the zero line between them.
class ErrorChartView : public RunView {
  Q_OBJECT

 public:
  ErrorChartView(const LastRun& lastRun, const QWidget& mainWindow);

  QChartView* Chart() const { return chart_; }
  QChartView* ExportableChart() const override { return chart_; }
  // Explicit Y, explicit Z, implicit Y, implicit Z.
  const std::array<QLineSeries*, 4>& Curves() const { return curves_; }
  QLineSeries* ZeroLine() const { return zero_; }

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  QChartView* chart_;
  std::array<QLineSeries*, 4> curves_{};
  QLineSeries* zero_;
};
