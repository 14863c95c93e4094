#pragma once

#include <QColor>
#include <QPen>
#include <QString>
#include <Qt>
#include <string_view>

#include "experiment/Curves.h"

// The curve table's texts, colours and line styles in Qt's terms, and how a
// line looks on the screen as designed and in a presentation on a projector.

// A UTF-8 text of the table (a title, a caption, a column's name).
QString TextOf(std::string_view utf8);
// A title or a caption of the table in the interface's language.
QString CurveText(std::string_view utf8);
// The line's style with "Различать линии".
Qt::PenStyle DistinguishedPenStyleOf(const CurveDescription& curve);

enum class Look { Design, Presentation };

// The contrast ratio of `colour` against white by the relative luminance of
// WCAG 2: from 1 (white itself) to 21 (black).
double ContrastAgainstWhite(const QColor& colour);
// The least contrast against white that a projector leaves a line visible with.
inline constexpr double kProjectedContrast = 3;
// A colour as a projector is given it: as designed when its contrast against
// white is at least kProjectedContrast; otherwise the lightest colour of the
// same hue and saturation, only darker, that reaches it.
QColor ProjectedColour(const QColor& designed);

QColor ColourOf(const CurveDescription& curve, Look look = Look::Design);

// The width of the main chart's curves as designed.
inline constexpr qreal kDesignedLineWidth = 3;
// How much wider a line of any chart is drawn in a presentation.
inline constexpr qreal kPresentedExtraWidth = 2;
// A line of any chart in a presentation: wider, in its projected colour.
QPen PresentedPen(const QPen& designed);
// The pen of a curve of the main chart; `distinguished` with "Различать линии".
QPen PenOf(const CurveDescription& curve, Look look, bool distinguished);

// The pen of a kept run's copy of a curve drawn with `pen`: the same style,
// half as wide, in the colour halfway from the curve's to white, so that the
// later runs drawn over it stand out in the same hues.
QPen PinnedPenOf(const QPen& pen);
