#include "window/chart/CurveTooltip.h"

#include <QHelpEvent>
#include <QLineF>
#include <QStringList>
#include <QToolTip>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/RecomputedPass.h"
#include "experiment/TextConversions.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveLook.h"
#include "window/chart/PinnedCurves.h"
#include "window/common/UserLocale.h"
#include "window/run/LastRun.h"

namespace {

// The distance from p to the segment from a to b.
qreal DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const qreal length2 = QPointF::dotProduct(ab, ab);
  const qreal along =
      length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, qreal(0), qreal(1)) : 0;
  return QLineF(p, a + along * ab).length();
}

}  // namespace

CurveTooltip::CurveTooltip(const MainChart& chart, const LastRun& lastRun,
                           const PinnedCurves& pinned)
    : QObject(&chart.Window()),
      chart_(chart),
      view_(chart.View()),
      viewport_(chart.View().viewport()),
      lastRun_(lastRun),
      pinned_(pinned) {
  viewport_->installEventFilter(this);
}

QString CurveTooltip::TextAt(QPoint position) const {
  QChart& chart = *view_.chart();
  const QPointF at = chart.mapFromScene(view_.mapToScene(position));
  if (!chart.plotArea().adjusted(-kReach, -kReach, kReach, kReach).contains(at)) return {};

  // Each curve drawn, with the arrays of the run it shows, or the pass of a
  // kept run, which keeps none: the kept runs' first, so that the run's own,
  // drawn over them, wins a tie.
  struct Drawn {
    QLineSeries* line;
    const RunResults* arrays;
    const RecomputedPass* pass;
    const CurveDescription* curve;
  };
  std::vector<Drawn> drawn;
  const auto& kept = pinned_.Runs().Runs();
  // The curves of each run drawn, the kept runs' first: what `drawn` points into.
  std::vector<std::vector<CurveDescription>> curves;
  curves.reserve(kept.size() + 1);
  for (std::size_t r = 0; r < kept.size() && r < pinned_.Series().size(); ++r) {
    curves.push_back(CurvesOf(kept[r]->inputs.methods));
    for (std::size_t c = 0; c < curves.back().size(); ++c)
      drawn.push_back({pinned_.Series()[r][c], nullptr, &kept[r]->pass, &curves.back()[c]});
  }
  const auto results = lastRun_.Results();
  if (results) {
    curves.push_back(CurvesOf(results->inputs.methods));
    for (const CurveDescription& curve : curves.back())
      drawn.push_back({chart_.SeriesOf(curve), results.get(), nullptr, &curve});
  }

  // The grid points a kept run's curves are looked at about, computed again
  // once for all of them.
  std::vector<std::pair<const RecomputedPass*, PassStretch>> computed;
  computed.reserve(drawn.size());  // what stretchOf hands out stays where it is
  const auto stretchOf = [&computed](const RecomputedPass& pass, std::size_t first,
                                     std::size_t count) -> const RunResults& {
    for (const auto& [from, stretch] : computed)
      if (from == &pass && stretch.first == first && stretch.points.T.size() == count)
        return stretch.points;
    computed.emplace_back(&pass, PassStretch());
    pass.Compute(first, count, computed.back().second);
    return computed.back().second.points;
  };

  qreal nearest = kReach;
  const Drawn* best = nullptr;
  double bestT = 0, bestValue = 0;
  for (const Drawn& candidate : drawn) {
    QLineSeries* line = candidate.line;
    const TGridArray* values =
        candidate.arrays != nullptr ? &CurveValues(*candidate.arrays, *candidate.curve) : nullptr;
    const std::size_t count =
        candidate.arrays != nullptr ? candidate.arrays->T.size() : candidate.pass->Points();
    if (!line->isVisible() || line->count() == 0 || count == 0 ||
        (values != nullptr && values->size() != count))
      continue;
    const auto gridPoint = [&candidate](std::size_t k) {
      return candidate.arrays != nullptr ? candidate.arrays->T[k] : candidate.pass->GridPointAt(k);
    };
    // The grid point nearest the pointer's t, and the segments either side.
    const double t = chart.mapToValue(at, line).x();
    std::size_t i = 0;
    if (values != nullptr) {
      const TGridArray& T = candidate.arrays->T;
      i = std::size_t(std::lower_bound(T.begin(), T.end(), t) - T.begin());
    } else {
      i = candidate.pass->LowerBound(t);
    }
    if (i == count || (i > 0 && t - gridPoint(i - 1) < gridPoint(i) - t)) --i;
    const std::size_t first = i > 0 ? i - 1 : 0;
    const std::size_t last = std::min(count - 1, i + 1);
    const RunResults* near = candidate.arrays;
    std::size_t offset = 0;  // of grid point k in near's arrays: k - offset
    if (near == nullptr) {
      near = &stretchOf(*candidate.pass, first, last - first + 1);
      offset = first;
    }
    const TGridArray& nearValues = CurveValues(*near, *candidate.curve);
    const auto point = [&](std::size_t k) {
      return QPointF(near->T[k - offset], nearValues[k - offset]);
    };
    const auto pixel = [&](std::size_t k) { return chart.mapToPosition(point(k), line); };
    qreal distance = QLineF(at, pixel(i)).length();
    if (i > 0) distance = std::min(distance, DistanceToSegment(at, pixel(i - 1), pixel(i)));
    if (i + 1 < count) distance = std::min(distance, DistanceToSegment(at, pixel(i), pixel(i + 1)));
    if (distance <= nearest) {
      nearest = distance;
      best = &candidate;
      bestT = point(i).x();
      bestValue = point(i).y();
    }
  }
  if (best == nullptr) return {};
  const std::string separator = LocaleDecimalSeparator();
  return QString("%1\nt = %2\n%3 = %4")
      .arg(best->line->name(), QString::fromStdString(FullNumberText(bestT, separator)),
           TextOf(NameOf(best->curve->component)),
           QString::fromStdString(FullNumberText(bestValue, separator)));
}

void CurveTooltip::SetLook(Look look, qreal scale) {
  look_ = look;
  scale_ = scale;
}

QString CurveTooltip::Shown(const QString& text) const {
  if (look_ == Look::Design) return text;
  QStringList lines = text.split('\n');
  for (QString& line : lines) line = line.toHtmlEscaped();
  QColor colour = view_.palette().color(QPalette::ToolTipText);
  for (const QAbstractSeries* series : view_.chart()->series())
    if (const auto* line = qobject_cast<const QLineSeries*>(series);
        line != nullptr && line->name() == text.section('\n', 0, 0))
      colour = line->pen().color();
  lines.front() = QString("<b style=\"color:%1\">%2</b>").arg(colour.name(), lines.front());
  const QFont font = ScaledFont(QToolTip::font(), scale_);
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
  QToolTip::showText(help->globalPos(), Shown(text), view_.viewport(),
                     QRect(help->pos() - QPoint(reach, reach), QSize(2 * reach, 2 * reach)));
  return true;
}
