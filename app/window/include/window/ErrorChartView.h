#pragma once

#include <array>

#include "window/RunView.h"

class ErrorChart;
class QChartView;
class QLineSeries;

// "Погрешность" (F3): the signed errors of the last run's N-step pass along
// t (ErrorChart).
class ErrorChartView : public RunView {
  Q_OBJECT

 public:
  ErrorChartView(const LastRun& lastRun, QWidget* parent);

  QChartView* Chart() const { return chart_; }
  // Explicit Y, explicit Z, implicit Y, implicit Z.
  const std::array<QLineSeries*, 4>& Curves() const;
  QLineSeries* ZeroLine() const;

 protected:
  void ShowRun(const RunResults& results) override;
  void ShowNoRun() override;

 private:
  ErrorChart* errors_;
  QChartView* chart_;
};
