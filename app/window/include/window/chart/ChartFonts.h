#pragma once

#include <QString>

class QChart;

// The face of every chart's text, on the screen, in its pictures and in the
// lab report: a family the program installs (fonts-liberation) and names in
// its SVG drawings, of Arial's widths, so that a drawing opened where the
// family is missing keeps each label's words where they were laid out.
inline constexpr const char* kChartFontFamily = "Liberation Sans";

// Gives the chart's title, legend and axes' labels and titles the family
// kChartFontFamily, each keeping its size and weight. Called once the chart
// has its axes.
void UseChartFontFamily(QChart& chart);

// The CSS font-family list that names `family`, a face Qt has drawn text in,
// for a reader of a drawing: the face, a face of the same widths that a
// reader without it is likely to have, and the generic family last
// ("'Liberation Sans', 'Arial', sans-serif"). A family that is not installed
// (an alias such as "Sans Serif") is named by the face that stands in for it.
QString CssFontFamilies(const QString& family);
