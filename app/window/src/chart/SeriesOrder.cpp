/*
 * Adds series to a chart with all its axes, and brings one to the front by removing it and adding
 * it again, as later series are drawn over earlier ones.
 */
#include "window/chart/SeriesOrder.h"

#include <QBrush>
#include <QList>
#include <QPen>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

namespace {

struct MarkerLook {
  QBrush brush;
  QPen pen;
  QBrush labelBrush;
};

}  // namespace

void AddOnEveryAxis(QChart& chart, QAbstractSeries& series) {
  chart.addSeries(&series);
  // Only a series already in the chart can be attached to its axes.
  for (QAbstractAxis* axis : chart.axes()) series.attachAxis(axis);
}

void DrawOverTheOthers(QChart& chart, QAbstractSeries& series) {
  // Copied first, because removing the series destroys its markers and adding it makes new ones
  // with default looks.
  QList<MarkerLook> looks;
  for (const QLegendMarker* marker : chart.legend()->markers(&series))
    looks << MarkerLook{marker->brush(), marker->pen(), marker->labelBrush()};
  chart.removeSeries(&series);
  AddOnEveryAxis(chart, series);
  const QList<QLegendMarker*> markers = chart.legend()->markers(&series);
  for (qsizetype m = 0; m < markers.size() && m < looks.size(); ++m) {
    markers[m]->setBrush(looks[m].brush);
    markers[m]->setPen(looks[m].pen);
    markers[m]->setLabelBrush(looks[m].labelBrush);
  }
}
