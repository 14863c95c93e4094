#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsObject>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractSeries;
class QChart;
class QPainter;

// A legend whose entries show each line as the chart draws it: a piece of the
// line in its pen, dashed or dotted, beside the entry's label. Qt's own
// markers, even shaped as the lines (QLegend::MarkerShapeFromSeries), are
// 11 pixels long and cut to 3 high: shorter than one dash of a wide line, so
// that a solid, a dashed and a dash-dotted line of one colour look alike.

// One entry of such a legend: a piece of the line as the chart draws it, in
// the colour of the chart's own marker (greyed for a curve not drawn).
struct LegendEntry {
  QString label;
  QPen pen;
  QColor labelColour;
  qreal pointSize;  // the radius of the marks at its points, 0 without
};

// The entries of the chart's legend that show, in its order.
std::vector<LegendEntry> LegendEntries(const QChart& chart);

// How the entries are measured and drawn in a font: a piece three lines of
// the font long, a gap half a line between the piece and its label and
// between entries, a line and a half for each entry in a column.
class LegendLines {
 public:
  explicit LegendLines(const QFont& font);

  const QFontMetricsF& Metrics() const { return metrics_; }
  qreal Gap() const { return gap_; }
  qreal LineHeight() const { return line_; }
  // The piece, the gap after it and the label.
  qreal EntryWidth(const QString& label) const;
  // A column of entries with these labels and the gaps around it.
  qreal ColumnWidth(const QStringList& labels) const;
  // Paints the entry with the middle of its piece's left end at `at`; the
  // label in the painter's font.
  void PaintEntry(QPainter& painter, const LegendEntry& entry, QPointF at) const;

 private:
  QFontMetricsF metrics_;
  qreal piece_, gap_, line_;
};

// Draws a chart's legend on the screen as LegendLines: an item over the
// chart's own legend, as large, which Qt lays out and fits (FitLegendToChart
// gives it the room the pieces take). A picture of the chart, which hides the
// chart's legend for one of its own, hides this with it. It follows the
// legend's entries, font and size and the series' pens.
class LineLegend : public QGraphicsObject {
  Q_OBJECT

 public:
  // Over `chart`'s legend, whose child it is.
  explicit LineLegend(QChart& chart);

  // The chart's legend that `chart` draws as LineLegend, if it does.
  static const LineLegend* Of(const QChart& chart);

  // Follows the series `added` to the chart after it was made as it follows
  // those it had.
  void FollowSeries(const QList<QAbstractSeries*>& added);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  void Follow();

  QChart& chart_;
};
