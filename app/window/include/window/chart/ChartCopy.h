#pragma once

#include <memory>

class QChart;

// A chart of its own with everything `chart` shows: its title, legend and
// locale, each line series with its name, pen, points and the look of its
// legend marker, and each value or logarithmic axis with its range, title,
// labels and ticks, attached as in `chart`. The copy can be laid out at
// another size without changing the chart a window shows. A series or axis
// of another kind is a fault of the program (std::logic_error): this program
// draws none.
std::unique_ptr<QChart> CopyOfChart(const QChart& chart);
