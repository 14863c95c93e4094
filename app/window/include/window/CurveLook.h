#pragma once

#include <QColor>
#include <QString>
#include <Qt>
#include <string_view>

#include "experiment/Curves.h"

// The curve table's texts, colours and line styles in Qt's terms.

// A UTF-8 text of the table (a title, a caption, a column's name).
QString TextOf(std::string_view utf8);
// A title or a caption of the table in the interface's language.
QString CurveText(std::string_view utf8);
QColor ColourOf(const CurveDescription& curve);
// The line's style with "Различать линии".
Qt::PenStyle DistinguishedPenStyleOf(const CurveDescription& curve);
