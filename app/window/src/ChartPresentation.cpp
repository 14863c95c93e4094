/*
 * Enlarges a chart's fonts, and on request changes its lines' pens, for a presentation, then puts
 * the designed look back. The designed values are kept as dynamic properties on the chart's own
 * objects, so they go away with them. PresentChart scales from these kept values, not from the
 * current ones, so repeated calls with different scales don't compound; ShowChartAsDesigned
 * restores the values and forgets them.
 */
#include "window/ChartPresentation.h"

#include <QPen>
#include <QVariant>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QXYSeries>
#include <algorithm>
#include <functional>

#include "window/CurveLook.h"

namespace {

// The dynamic properties under which an object keeps its designed look while
// it is presented.
constexpr const char* kDesignedFont = "designedFont";
// An axis has two fonts to keep: its labels' goes under the name above, its title's under this
// one.
constexpr const char* kDesignedTitleFont = "designedTitleFont";
constexpr const char* kDesignedPen = "designedPen";

// The designed value of an object's look, noted on first use.
template <class Value>
Value Designed(QObject& object, const char* property, const Value& now) {
  // On a second call `now` is already scaled, so a kept value takes precedence.
  const QVariant kept = object.property(property);
  if (kept.isValid()) return kept.value<Value>();
  object.setProperty(property, QVariant::fromValue(now));
  return now;
}

// Gives the designed value back and forgets it; nothing when the object was
// not presented.
template <class Value>
void Restore(QObject& object, const char* property, const std::function<void(const Value&)>& set) {
  const QVariant kept = object.property(property);
  if (!kept.isValid()) return;
  set(kept.value<Value>());
  // An invalid QVariant removes the dynamic property, so the next presentation notes the look
  // afresh.
  object.setProperty(property, QVariant());
}

}  // namespace

qreal PresentationScale(int windowHeight) {
  return std::clamp(kLeastPresentationScale * windowHeight / kPresentationBaseHeight,
                    kLeastPresentationScale, kGreatestPresentationScale);
}

QFont ScaledFont(const QFont& designed, qreal scale) {
  QFont font = designed;
  // A font sized in pixels reports -1 points, so it is scaled in pixels instead, and never to 0,
  // which Qt refuses. A font of 10 points at scale 1.5 gets 15.
  if (designed.pointSizeF() > 0)
    font.setPointSizeF(designed.pointSizeF() * scale);
  else
    font.setPixelSize(std::max(1, qRound(designed.pixelSize() * scale)));
  return font;
}

void PresentChart(QChart& chart, qreal scale, bool lines) {
  chart.setTitleFont(ScaledFont(Designed(chart, kDesignedFont, chart.titleFont()), scale));
  QLegend& legend = *chart.legend();
  legend.setFont(ScaledFont(Designed(legend, kDesignedFont, legend.font()), scale));
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setLabelsFont(ScaledFont(Designed(*axis, kDesignedFont, axis->labelsFont()), scale));
    axis->setTitleFont(ScaledFont(Designed(*axis, kDesignedTitleFont, axis->titleFont()), scale));
  }
  if (!lines) return;
  for (QAbstractSeries* series : chart.series())
    if (auto* line = qobject_cast<QXYSeries*>(series))
      line->setPen(PresentedPen(Designed(*line, kDesignedPen, line->pen())));
}

void ShowChartAsDesigned(QChart& chart) {
  Restore<QFont>(chart, kDesignedFont, [&](const QFont& f) { chart.setTitleFont(f); });
  QLegend& legend = *chart.legend();
  Restore<QFont>(legend, kDesignedFont, [&](const QFont& f) { legend.setFont(f); });
  for (QAbstractAxis* axis : chart.axes()) {
    Restore<QFont>(*axis, kDesignedFont, [&](const QFont& f) { axis->setLabelsFont(f); });
    Restore<QFont>(*axis, kDesignedTitleFont, [&](const QFont& f) { axis->setTitleFont(f); });
  }
  for (QAbstractSeries* series : chart.series())
    if (auto* line = qobject_cast<QXYSeries*>(series))
      Restore<QPen>(*line, kDesignedPen, [&](const QPen& p) { line->setPen(p); });
}
