#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "window/chart/CurveLook.h"
#include "window/chart/MainChart.h"

class LastRun;
class PinnedCurves;
class QChartView;

// The tooltip over the chart near a curve: the series' title (which names the
// run of a kept run's curve, PinnedCurves), then t and the curve's value at
// the grid point nearest the pointer, read from the arrays of the last run or
// computed again about that point for a kept run (RecomputedPass), and
// written in full as the views write numbers (FullNumberText with the
// locale's separator). Elsewhere the chart's own tooltip shows. In a presentation the
// text is larger and the title in its curve's colour.
class CurveTooltip : public QObject {
  Q_OBJECT

 public:
  CurveTooltip(const MainChart& chart, const LastRun& lastRun, const PinnedCurves& pinned);

  // What the tooltip says with the pointer at `position` of the view's
  // viewport; empty when no curve passes within kReach pixels.
  QString TextAt(QPoint position) const;

  // The look of the tooltips shown from now on; `scale` is how much larger
  // their text is in a presentation.
  void SetLook(Look look, qreal scale);
  // The tooltip's text as shown: TextAt's as it is, or in a presentation as
  // rich text, larger, its first line (the title of a series) in the
  // series' colour.
  QString Shown(const QString& text) const;

  static constexpr qreal kReach = 8;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainChart chart_;
  QChartView& view_;
  QWidget* viewport_;
  const LastRun& lastRun_;
  Look look_ = Look::Design;
  qreal scale_ = 1;
  const PinnedCurves& pinned_;
};
