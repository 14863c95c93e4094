#pragma once

// Room chart/: the main chart: its look, menu, exploring, tooltip, kept runs and pictures.

#include <array>
#include <cstddef>

#include "experiment/Curves.h"

class QChart;
class QChartView;
class QCheckBox;
class QLineSeries;
class QWidget;

// The main chart as the chart's tools reach it, never through the form: the
// view that shows it (its chart, with the axes, and its plot area), the
// window it stands in, and each curve's series with the check box that shows
// it. The form's adapter makes it (MainChartOf, window/form/FormControls.h).
class MainChart {
 public:
  // `series[s]` draws the curve of Series s, `boxes[s]` shows it.
  MainChart(QWidget& window, QChartView& view, const std::array<QLineSeries*, kSeriesCount>& series,
            const std::array<QCheckBox*, kSeriesCount>& boxes);

  // The main window: what the chart's tools, menus and dialogs belong to.
  QWidget& Window() const { return *window_; }
  QChartView& View() const { return *view_; }
  QChart& Chart() const;
  // The series that draws `curve` (one of kCurves) and the box that shows it.
  QLineSeries* SeriesOf(const CurveDescription& curve) const {
    return series_[std::size_t(curve.series)];
  }
  QCheckBox* BoxOf(const CurveDescription& curve) const {
    return boxes_[std::size_t(curve.series)];
  }
  // The pixel columns of the plot area (PlotColumns): what a curve drawn on
  // it is thinned to.
  int PlotWidth() const;

 private:
  QWidget* window_;
  QChartView* view_;
  std::array<QLineSeries*, kSeriesCount> series_;
  std::array<QCheckBox*, kSeriesCount> boxes_;
};
