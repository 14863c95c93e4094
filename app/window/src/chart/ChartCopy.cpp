/*
 * Builds a second chart that looks like the given one and shares no axis, series or marker with
 * it. CopyOfChart first carries over the chart's and legend's own settings, then the axes, then
 * the series, because a series can be attached only to axes its chart already has, and legend
 * markers exist only once their series is in the chart. Value, category and logarithmic axes and
 * line series are handled; another kind throws std::logic_error.
 */
#include "window/chart/ChartCopy.h"

#include <QLocale>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <stdexcept>

namespace {

// Takes only what QAbstractAxis itself offers, so it serves each kind of axis; ticks, label
// formats and ranges are left to CopyOfAxis and CopyRange.
void CopyAxisLook(const QAbstractAxis& from, QAbstractAxis& to) {
  to.setVisible(from.isVisible());
  to.setTitleText(from.titleText());
  to.setTitleVisible(from.isTitleVisible());
  to.setTitleFont(from.titleFont());
  to.setTitleBrush(from.titleBrush());
  to.setLabelsVisible(from.labelsVisible());
  to.setLabelsFont(from.labelsFont());
  to.setLabelsBrush(from.labelsBrush());
  to.setLabelsAngle(from.labelsAngle());
  to.setGridLineVisible(from.isGridLineVisible());
  to.setGridLinePen(from.gridLinePen());
  to.setMinorGridLineVisible(from.isMinorGridLineVisible());
  to.setLinePen(from.linePen());
}

// The range of a value or logarithmic axis.
void CopyRange(const QAbstractAxis& from, QAbstractAxis& to) {
  // A category axis takes this branch too, since QCategoryAxis derives from QValueAxis. The casts
  // of `to` are unchecked: it must be of the same kind as `from`, as CopyOfAxis makes it.
  if (const auto* value = qobject_cast<const QValueAxis*>(&from))
    static_cast<QValueAxis&>(to).setRange(value->min(), value->max());
  else if (const auto* log = qobject_cast<const QLogValueAxis*>(&from))
    static_cast<QLogValueAxis&>(to).setRange(log->min(), log->max());
}

// The labels of a category axis and the values they stand at.
void CopyCategories(const QCategoryAxis& from, QCategoryAxis& to) {
  to.setLabelsPosition(from.labelsPosition());
  // Set before the first label, because a category begins where the one before it ends and the
  // first begins here. With a start of 0 and labels ending at 10 and 30, the categories are 0 to
  // 10 and 10 to 30.
  to.setStartValue(from.startValue());
  // Qt reads the labels through a function it has not declared const.
  for (const QString& label : const_cast<QCategoryAxis&>(from).categoriesLabels())
    to.append(label, from.endValue(label));
}

// The caller owns the result until it adds it to a chart. An unknown kind throws before anything
// is allocated, so nothing leaks.
QAbstractAxis* CopyOfAxis(const QAbstractAxis& axis) {
  QAbstractAxis* copy = nullptr;
  if (const auto* value = qobject_cast<const QValueAxis*>(&axis)) {
    // Asked inside the value branch because a category axis is also a value axis; made as a plain
    // QValueAxis, the copy would lose its labels.
    const auto* categories = qobject_cast<const QCategoryAxis*>(&axis);
    QValueAxis* to = categories != nullptr ? new QCategoryAxis : new QValueAxis;
    to->setTickType(value->tickType());
    to->setTickCount(value->tickCount());
    to->setMinorTickCount(value->minorTickCount());
    to->setTickAnchor(value->tickAnchor());
    to->setTickInterval(value->tickInterval());
    to->setLabelFormat(value->labelFormat());
    if (categories != nullptr) CopyCategories(*categories, static_cast<QCategoryAxis&>(*to));
    copy = to;
  } else if (const auto* log = qobject_cast<const QLogValueAxis*>(&axis)) {
    auto* to = new QLogValueAxis;
    to->setBase(log->base());
    to->setMinorTickCount(log->minorTickCount());
    to->setLabelFormat(log->labelFormat());
    copy = to;
  } else {
    throw std::logic_error("a chart axis of a kind that cannot be copied");
  }
  CopyAxisLook(axis, *copy);
  CopyRange(axis, *copy);
  return copy;
}

// The caller owns the copy until a chart takes it. Visibility and attached axes are not set here,
// as CopyOfChart can do that only after adding the series.
QLineSeries* CopyOfSeries(const QAbstractSeries& series) {
  const auto* line = qobject_cast<const QLineSeries*>(&series);
  if (line == nullptr) throw std::logic_error("a chart series of a kind that cannot be copied");
  auto* copy = new QLineSeries;
  copy->setName(line->name());
  copy->setPen(line->pen());
  copy->setBrush(line->brush());
  copy->setPointsVisible(line->pointsVisible());
  copy->setMarkerSize(line->markerSize());
  copy->setOpacity(line->opacity());
  copy->replace(line->points());
  return copy;
}

// The look of the series' legend markers. Whether one shows is the legend
// layout's: a chart never laid out has its markers hidden.
void CopyMarkers(const QLegend& from, QAbstractSeries* fromSeries, const QLegend& to,
                 QAbstractSeries* toSeries) {
  const QList<QLegendMarker*> original = from.markers(fromSeries);
  // Empty unless toSeries is already in the legend's chart. Markers are paired by position, and
  // the loop stops at the shorter list.
  const QList<QLegendMarker*> copied = to.markers(toSeries);
  for (qsizetype m = 0; m < original.size() && m < copied.size(); ++m) {
    copied[m]->setBrush(original[m]->brush());
    copied[m]->setPen(original[m]->pen());
    copied[m]->setLabelBrush(original[m]->labelBrush());
    copied[m]->setFont(original[m]->font());
  }
}

}  // namespace

// The original is only read. If an axis or series cannot be copied, the exception destroys the
// unfinished chart together with the axes and series already added to it. The size is not carried
// over, so the caller gives the copy its own.
std::unique_ptr<QChart> CopyOfChart(const QChart& chart) {
  auto copy = std::make_unique<QChart>();
  copy->setTitle(chart.title());
  copy->setTitleFont(chart.titleFont());
  copy->setTitleBrush(chart.titleBrush());
  copy->setLocale(chart.locale());
  copy->setLocalizeNumbers(chart.localizeNumbers());
  copy->setBackgroundVisible(chart.isBackgroundVisible());
  copy->setBackgroundBrush(chart.backgroundBrush());
  copy->setPlotAreaBackgroundVisible(chart.isPlotAreaBackgroundVisible());
  copy->setPlotAreaBackgroundBrush(chart.plotAreaBackgroundBrush());
  copy->setMargins(chart.margins());
  const QLegend& legend = *chart.legend();
  QLegend& copiedLegend = *copy->legend();
  copiedLegend.setVisible(legend.isVisible());
  copiedLegend.setAlignment(legend.alignment());
  copiedLegend.setFont(legend.font());
  copiedLegend.setLabelColor(legend.labelColor());
  copiedLegend.setMarkerShape(legend.markerShape());

  // Runs parallel to chart.axes(): the copy of the axis at index 1 there is at index 1 here. Both
  // the attaching of series and the final ranges rely on this.
  QList<QAbstractAxis*> axes;
  for (QAbstractAxis* axis : chart.axes()) {
    QAbstractAxis* copied = CopyOfAxis(*axis);
    copy->addAxis(copied, axis->alignment());
    axes << copied;
  }
  const QList<QAbstractAxis*> originalAxes = chart.axes();
  for (QAbstractSeries* series : chart.series()) {
    QLineSeries* copied = CopyOfSeries(*series);
    copy->addSeries(copied);
    // Once in the chart, so that the legend hides the marker of a hidden one.
    copied->setVisible(series->isVisible());
    // The original's attached axis is looked up by its position, and the copy at the same position
    // is attached.
    for (QAbstractAxis* attached : series->attachedAxes())
      copied->attachAxis(axes[originalAxes.indexOf(attached)]);
    CopyMarkers(legend, series, copiedLegend, copied);
  }
  // Attaching a series may have fitted an axis to it.
  for (qsizetype a = 0; a < axes.size(); ++a) CopyRange(*originalAxes[a], *axes[a]);
  return copy;
}
