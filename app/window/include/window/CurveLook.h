#pragma once

#include <QColor>
#include <QPen>
#include <QString>
#include <Qt>
#include <string_view>

#include "experiment/Curves.h"

// The curve table's texts, colours and line styles in Qt's terms.

// A UTF-8 text of the table (a title, a caption, a column's name).
QString TextOf(std::string_view utf8);
QColor ColourOf(const CurveDescription& curve);
// The line's style with "Различать линии".
Qt::PenStyle DistinguishedPenStyleOf(const CurveDescription& curve);

// The width of the pen a run's curves are drawn with.
inline constexpr int kCurvePenWidth = 3;

// The pen of a kept run's copy of a curve drawn with `pen`: the same style,
// half as wide, in the colour halfway from the curve's to white, so that the
// later runs drawn over it stand out in the same hues.
QPen PinnedPenOf(const QPen& pen);
