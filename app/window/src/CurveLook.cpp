/*
 * Turns curve descriptions into the Qt text, colours and pens the charts draw with.
 */
#include "window/CurveLook.h"

QString TextOf(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QColor ColourOf(const CurveDescription& curve) {
  return {curve.colour.red, curve.colour.green, curve.colour.blue};
}

Qt::PenStyle DistinguishedPenStyleOf(const CurveDescription& curve) {
  switch (curve.distinguishedLine) {
    case LineStyle::Solid:
      return Qt::SolidLine;
    case LineStyle::Dashed:
      return Qt::DashLine;
    case LineStyle::Dotted:
      return Qt::DotLine;
  }
  return Qt::SolidLine;  // not reached: every style has its case
}

// Starts from a copy, so whatever is not set here, the line style included, carries over.
QPen PinnedPenOf(const QPen& pen) {
  QPen pinned = pen;
  const QColor colour = pen.color();
  // The added 1 rounds halves up: 0 becomes 128, and 255 stays 255.
  const auto halfwayToWhite = [](int channel) { return (channel + 255 + 1) / 2; };
  pinned.setColor(QColor(halfwayToWhite(colour.red()), halfwayToWhite(colour.green()),
                         halfwayToWhite(colour.blue())));
  pinned.setWidthF(pen.widthF() / 2);
  return pinned;
}
