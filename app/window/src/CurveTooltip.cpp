/*
 * Answers tooltip events over the main chart with the nearest curve's grid point. The event filter
 * on the chart's viewport hands the pointer position to TextAt, which gathers the kept runs'
 * curves and the last run's, measures pixel distances and writes out the name, t and value of the
 * closest. Shown then dresses that text for the current look. An empty text means that no curve
 * was in reach, and the event is left to the chart.
 */
#include "window/CurveTooltip.h"

#include <QHelpEvent>
#include <QLineF>
#include <QStringList>
#include <QToolTip>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <limits>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/TextConversions.h"
#include "window/ChartPresentation.h"
#include "window/CurveLook.h"
#include "window/FormControls.h"
#include "window/LastRun.h"
#include "window/PinnedCurves.h"
#include "window/Unit1.h"
#include "window/UserLocale.h"

namespace {

// The distance from p to the segment from a to b.
qreal DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const qreal length2 = QPointF::dotProduct(ab, ab);
  // The projection of p, held to 0..1 so that the nearest point stays between a and b; when a
  // equals b it is 0 and nothing is divided by zero. For a = (0,0), b = (10,0), p = (12,3) the
  // projection 1.2 is held to 1, and the distance is the one to b, about 3.6.
  const qreal along =
      length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, qreal(0), qreal(1)) : 0;
  return QLineF(p, a + along * ab).length();
}

}  // namespace

CurveTooltip::CurveTooltip(TForm1& form, const LastRun& lastRun, const PinnedCurves& pinned)
    : QObject(&form),
      form_(form),
      view_(*form.Chart1),
      viewport_(form.Chart1->viewport()),
      lastRun_(lastRun),
      pinned_(pinned) {
  viewport_->installEventFilter(this);
}

QString CurveTooltip::TextAt(QPoint position) const {
  QChart& chart = *view_.chart();
  const QPointF at = chart.mapFromScene(view_.mapToScene(position));
  if (!chart.plotArea().adjusted(-kReach, -kReach, kReach, kReach).contains(at)) return {};

  // Each curve drawn, with the run whose arrays it shows: the kept runs'
  // first, so that the run's own, drawn over them, wins a tie.
  struct Drawn {
    QLineSeries* line;
    const RunResults* results;
    const CurveDescription* curve;
  };
  std::vector<Drawn> drawn;
  const auto& kept = pinned_.Runs().Runs();
  // Stops at the shorter list, so a run without its series is left out instead of being read past
  // the end.
  for (std::size_t r = 0; r < kept.size() && r < pinned_.Series().size(); ++r)
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      drawn.push_back({pinned_.Series()[r][c], kept[r].get(), &kCurves[c]});
  // This local keeps the results alive while `drawn` and `best` hold plain pointers into them.
  const auto results = lastRun_.Results();
  if (results)
    for (const CurveDescription& curve : kCurves)
      drawn.push_back({SeriesOf(form_, curve.series), results.get(), &curve});

  // Starting from the reach itself keeps farther curves from ever becoming the best.
  qreal nearest = kReach;
  const Drawn* best = nullptr;
  std::size_t bestPoint = 0;
  for (const Drawn& candidate : drawn) {
    QLineSeries* line = candidate.line;
    const TGridArray& T = candidate.results->T;
    const TGridArray& values = (*candidate.results).*candidate.curve->values;
    // The values are read with indexes found in T, so both arrays must have the same length, and
    // an empty T would leave no index at all.
    if (!line->isVisible() || line->count() == 0 || T.empty() || values.size() != T.size())
      continue;
    // The grid point nearest the pointer's t, and the segments either side.
    const double t = chart.mapToValue(at, line).x();
    // Needs T in ascending order. The step back serves a t past the last value and a t nearer the
    // previous one: with T = 1, 1.5, 2 and t = 1.6 the bound is index 2, and as 0.1 < 0.4 it goes
    // back to 1.
    std::size_t i = std::size_t(std::lower_bound(T.begin(), T.end(), t) - T.begin());
    if (i == T.size() || (i > 0 && t - T[i - 1] < T[i] - t)) --i;
    const auto pixel = [&](std::size_t k) { return chart.mapToPosition({T[k], values[k]}, line); };
    qreal distance = QLineF(at, pixel(i)).length();
    if (i > 0) distance = std::min(distance, DistanceToSegment(at, pixel(i - 1), pixel(i)));
    if (i + 1 < T.size())
      distance = std::min(distance, DistanceToSegment(at, pixel(i), pixel(i + 1)));
    // Equal distances go to the later candidate, which the order of `drawn` relies on.
    if (distance <= nearest) {
      nearest = distance;
      best = &candidate;
      bestPoint = i;
    }
  }
  if (best == nullptr) return {};
  const std::string separator = LocaleDecimalSeparator();
  // All texts go in through one arg call, so a "%1" inside a curve's name is not taken for a
  // marker.
  return QString("%1\nt = %2\n%3 = %4")
      .arg(best->line->name(),
           QString::fromStdString(FullNumberText(best->results->T[bestPoint], separator)),
           TextOf(NameOf(best->curve->component)),
           QString::fromStdString(
               FullNumberText(((*best->results).*best->curve->values)[bestPoint], separator)));
}

void CurveTooltip::SetLook(Look look, qreal scale) {
  look_ = look;
  scale_ = scale;
}

QString CurveTooltip::Shown(const QString& text) const {
  if (look_ == Look::Design) return text;
  QStringList lines = text.split('\n');
  // Escaped before the tags are added below, so a "<" in a name stays a character.
  for (QString& line : lines) line = line.toHtmlEscaped();
  // Stays in use when no series bears the name on the first line; when several do, the last of
  // them gives the colour.
  QColor colour = view_.palette().color(QPalette::ToolTipText);
  for (const QAbstractSeries* series : view_.chart()->series())
    if (const auto* line = qobject_cast<const QLineSeries*>(series);
        line != nullptr && line->name() == text.section('\n', 0, 0))
      colour = line->pen().color();
  lines.front() = QString("<b style=\"color:%1\">%2</b>").arg(colour.name(), lines.front());
  const QFont font = ScaledFont(QToolTip::font(), scale_);
  // A font sized in pixels reports a point size of -1, so its pixel size is used.
  const QString size = font.pointSizeF() > 0 ? QString::number(font.pointSizeF(), 'f', 1) + "pt"
                                             : QString::number(font.pixelSize()) + "px";
  return QString("<div style=\"font-size:%1\">%2</div>").arg(size, lines.join("<br>"));
}

bool CurveTooltip::eventFilter(QObject* watched, QEvent* event) {
  // The type first: while the view is being destroyed its viewport still
  // sends events, and the view can no longer be asked for anything.
  if (event->type() != QEvent::ToolTip || watched != viewport_) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = TextAt(help->pos());
  if (text.isEmpty()) return false;  // the chart's own tooltip
  const int reach = int(kReach);
  // The tip lasts while the pointer stays in this square, given in the viewport's coordinates;
  // leaving it hides the tip.
  QToolTip::showText(help->globalPos(), Shown(text), view_.viewport(),
                     QRect(help->pos() - QPoint(reach, reach), QSize(2 * reach, 2 * reach)));
  return true;
}
