#pragma once

// Room chart/: the main chart: its look, menu, exploring, tooltip, kept runs and pictures.

#include <functional>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/Methods.h"

class QChart;
class QChartView;
class QCheckBox;
class QLineSeries;
class QWidget;

// The main chart as the chart's tools reach it, never through the form: the
// view that shows it (its chart, with the axes, and its plot area), the
// window it stands in, the methods of the window's runs, and each curve's
// series with the check box that shows it. The form's adapter makes it
// (MainChartOf, window/form/FormControls.h); what it reaches is looked up
// when asked for, so that the series and boxes the window adds for a method
// without designed ones (CurvesOf) are found as the designed ones.
class MainChart {
 public:
  struct Controls {
    std::function<QLineSeries*(Series)> series;
    std::function<QCheckBox*(CheckBox)> box;
    std::function<const MethodTable&()> methods;
  };

  MainChart(QWidget& window, QChartView& view, Controls controls);

  // The main window: what the chart's tools, menus and dialogs belong to.
  QWidget& Window() const { return *window_; }
  QChartView& View() const { return *view_; }
  QChart& Chart() const;
  // The series that draws `curve` (one of a run's CurvesOf) and the box
  // that shows it.
  QLineSeries* SeriesOf(const CurveDescription& curve) const {
    return controls_.series(curve.series);
  }
  QCheckBox* BoxOf(const CurveDescription& curve) const { return controls_.box(curve.box); }
  // The methods the window's next run marches, and their curves: those the
  // chart has series and boxes for now.
  const MethodTable& Methods() const { return controls_.methods(); }
  std::vector<CurveDescription> Curves() const { return CurvesOf(Methods()); }
  // The pixel columns of the plot area (PlotColumns): what a curve drawn on
  // it is thinned to.
  int PlotWidth() const;

 private:
  QWidget* window_;
  QChartView* view_;
  Controls controls_;
};
