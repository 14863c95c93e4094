#include "window/chart/LegendLines.h"

#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QXYSeries>
#include <algorithm>
#include <cmath>

std::vector<LegendEntry> LegendEntries(const QChart& chart) {
  std::vector<LegendEntry> entries;
  for (QLegendMarker* marker : chart.legend()->markers()) {
    if (!marker->isVisible()) continue;
    const auto* series = qobject_cast<const QXYSeries*>(marker->series());
    QPen pen = series != nullptr ? series->pen() : marker->pen();
    if (marker->brush().style() != Qt::NoBrush) pen.setColor(marker->brush().color());
    const qreal points = series != nullptr && series->pointsVisible() ? series->markerSize() : 0;
    entries.push_back({marker->label(), pen, marker->labelBrush().color(), points});
  }
  return entries;
}

LegendLines::LegendLines(const QFont& font) : metrics_(font) {
  const qreal h = metrics_.height();
  piece_ = 3 * h;
  gap_ = 0.5 * h;
  line_ = 1.5 * h;
}

qreal LegendLines::EntryWidth(const QString& label) const {
  return piece_ + gap_ + metrics_.horizontalAdvance(label);
}

qreal LegendLines::ColumnWidth(const QStringList& labels) const {
  qreal width = 0;
  for (const QString& label : labels) width = std::max(width, EntryWidth(label));
  return std::ceil(width + 2 * gap_);
}

void LegendLines::PaintEntry(QPainter& painter, const LegendEntry& e, QPointF at) const {
  // A piece of a wide line no wider than a quarter of a line of the text:
  // its dashes and dots scale with its width, and the piece is three lines
  // long.
  QPen pen = e.pen;
  pen.setWidthF(std::min(pen.widthF(), metrics_.height() / 4));
  painter.setPen(pen);
  painter.drawLine(at, at + QPointF(piece_, 0));
  if (e.pointSize > 0) {
    // As the chart marks a point, a disc of that radius, but small enough
    // to leave the line's dashes in sight.
    QPen outline = pen;
    outline.setStyle(Qt::SolidLine);
    painter.setPen(outline);
    painter.setBrush(pen.color());
    const qreal radius = std::min(e.pointSize, metrics_.height() / 4);
    painter.drawEllipse(at + QPointF(piece_ / 2, 0), radius, radius);
  }
  painter.setPen(e.labelColour);
  painter.drawText(at + QPointF(piece_ + gap_, (metrics_.ascent() - metrics_.descent()) / 2),
                   e.label);
}

LineLegend::LineLegend(QChart& chart) : QGraphicsObject(chart.legend()), chart_(chart) {
  // Over the legend's own markers and labels.
  setZValue(1);
  Follow();
}

const LineLegend* LineLegend::Of(const QChart& chart) {
  for (QGraphicsItem* child : chart.legend()->childItems())
    if (const auto* legend = qobject_cast<const LineLegend*>(child->toGraphicsObject()))
      return legend;
  return nullptr;
}

void LineLegend::Follow() {
  QLegend* legend = chart_.legend();
  connect(legend, &QGraphicsWidget::geometryChanged, this, [this] {
    prepareGeometryChange();
    update();
  });
  connect(legend, &QLegend::fontChanged, this, [this] { update(); });
  // A series shown or hidden lays the legend out anew; a pen or a name is
  // only drawn.
  connect(&chart_, &QChart::plotAreaChanged, this, [this] { update(); });
  FollowSeries(chart_.series());
}

void LineLegend::FollowSeries(const QList<QAbstractSeries*>& added) {
  for (QAbstractSeries* series : added) {
    connect(series, &QAbstractSeries::visibleChanged, this, [this] { update(); });
    connect(series, &QAbstractSeries::nameChanged, this, [this] { update(); });
    if (auto* line = qobject_cast<QXYSeries*>(series))
      connect(line, &QXYSeries::penChanged, this, [this] { update(); });
  }
  update();
}

QRectF LineLegend::boundingRect() const { return QRectF(QPointF(0, 0), chart_.legend()->size()); }

void LineLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QRectF room = boundingRect();
  painter->fillRect(room, chart_.backgroundBrush());
  const QLegend& legend = *chart_.legend();
  const LegendLines lines(legend.font());
  const std::vector<LegendEntry> entries = LegendEntries(chart_);
  if (entries.empty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setFont(legend.font());
  if ((legend.alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0) {
    // A column in the middle of the legend's height.
    qreal y = room.center().y() - qreal(entries.size()) * lines.LineHeight() / 2;
    for (const LegendEntry& e : entries) {
      lines.PaintEntry(*painter, e, QPointF(room.left() + lines.Gap(), y + lines.LineHeight() / 2));
      y += lines.LineHeight();
    }
  } else {
    // A row in the middle of its width.
    qreal width = -2 * lines.Gap();
    for (const LegendEntry& e : entries) width += lines.EntryWidth(e.label) + 2 * lines.Gap();
    qreal x = room.center().x() - width / 2;
    for (const LegendEntry& e : entries) {
      lines.PaintEntry(*painter, e, QPointF(x, room.center().y()));
      x += lines.EntryWidth(e.label) + 2 * lines.Gap();
    }
  }
  painter->restore();
}
