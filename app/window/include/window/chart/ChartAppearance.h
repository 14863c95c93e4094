#pragma once

#include <QObject>
#include <QSet>

#include "window/chart/CurveLook.h"
#include "window/chart/MainChart.h"

class ChartMenu;
class LastRun;
class QAction;
class QLineSeries;

// How the curves are told apart, beyond their colours, which stay as designed:
// with "Различать линии" the exact curves are drawn solid, the explicit ones
// dashed and the implicit ones dotted; with "Точки сетки" each grid point of a
// curve is marked, for N up to kMaxStepsMarked. Both choices are remembered
// between sessions (QSettings). In a presentation the curves are drawn with
// their presentation pens (PenOf). The legend greys the marker of a series whose
// check box is off, the axes write their numbers with the locale's
// decimal separator, and the chart's text is in the charts' face
// (UseChartFontFamily).
class ChartAppearance : public QObject {
  Q_OBJECT

 public:
  ChartAppearance(const MainChart& chart, const LastRun& lastRun, ChartMenu& menu);

  bool DistinguishesLines() const;
  void SetDistinguishesLines(bool on);
  bool MarksGridPoints() const;
  void SetMarksGridPoints(bool on);
  Look CurvesLook() const { return look_; }
  void SetCurvesLook(Look look);

  // The curves of the chart's methods (MainChart::Curves) given the look,
  // the marks and the legend's greying, those it has newly among them too.
  void FollowCurves();

  static constexpr int kMaxStepsMarked = 200;
  static constexpr const char* kDistinguishLinesKey = "chart/distinguishLines";
  static constexpr const char* kGridPointsKey = "chart/gridPoints";

 private:
  void ApplyPens();
  // Marks shown only where every point drawn is a grid point of a run with at
  // most kMaxStepsMarked steps.
  void ApplyGridPoints();
  void ApplyLegend();

  MainChart chart_;
  const LastRun& lastRun_;
  QSet<const QLineSeries*> followed_;  // the series whose box and points it follows
  QAction* distinguishLines_;
  QAction* gridPoints_;
  Look look_ = Look::Design;
};
