#pragma once

class QAbstractSeries;
class QChart;

// Adds `series` to `chart` on each of the chart's axes.
void AddOnEveryAxis(QChart& chart, QAbstractSeries& series);

// Moves `series`, already in `chart`, over the chart's other series: a chart
// draws its series in the order they were added. The series keeps its axes
// and its legend markers' look (brush, pen, label), which the move would
// reset; a marker hidden by hand must be hidden again.
void DrawOverTheOthers(QChart& chart, QAbstractSeries& series);
