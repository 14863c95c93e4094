/*
 * Turns curve descriptions into the texts, colours and pens they are drawn with. PenOf builds the
 * designed pen first and, for the presentation look, passes it through PresentedPen, which widens
 * it and darkens its colour with ProjectedColour until it stands out against white. Nothing here
 * keeps state, so each result depends on the arguments alone.
 */
#include "window/chart/CurveLook.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <string>

QString TextOf(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString CurveText(std::string_view utf8) {
  // The copy gives translate the terminating null it needs, which a string_view does not promise.
  return QCoreApplication::translate(kCurvesContext, std::string(utf8).c_str());
}

Qt::PenStyle DistinguishedPenStyleOf(const CurveDescription& curve) {
  switch (curve.distinguishedLine) {
    case LineStyle::Solid:
      return Qt::SolidLine;
    case LineStyle::Dashed:
      return Qt::DashLine;
    case LineStyle::Dotted:
      return Qt::DotLine;
    case LineStyle::DashDot:
      return Qt::DashDotLine;
    case LineStyle::DashDotDot:
      return Qt::DashDotDotLine;
  }
  return Qt::SolidLine;  // not reached: every style has its case
}

namespace {

// An sRGB channel of 0 to 255 as linear light, 0 to 1.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double ContrastAgainstWhite(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  const double luminance =
      0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
  // From 1 for white, 1.05 / 1.05, to 21 for black, 1.05 / 0.05.
  return 1.05 / (luminance + 0.05);
}

// A colour with enough contrast already comes back unchanged from the first step, so projecting
// twice does no harm.
QColor ProjectedColour(const QColor& designed) {
  const QColor rgb = designed.toRgb();
  const int brightest = std::max({rgb.red(), rgb.green(), rgb.blue()});
  // Every channel scaled by one factor keeps the hue and the saturation; the
  // brightest channel goes down one step at a time until the contrast is there.
  for (int value = brightest; value > 0; --value) {
    const auto scaled = [&](int channel) {
      return int(std::lround(double(channel) * value / brightest));
    };
    const QColor darker(scaled(rgb.red()), scaled(rgb.green()), scaled(rgb.blue()), rgb.alpha());
    if (ContrastAgainstWhite(darker) >= kProjectedContrast) return darker;
  }
  // Black comes straight here: its brightest channel is 0, so the loop never divides by it.
  return QColor(0, 0, 0, rgb.alpha());
}

QColor ColourOf(const CurveDescription& curve, Look look) {
  const QColor designed(curve.colour.red, curve.colour.green, curve.colour.blue);
  return look == Look::Presentation ? ProjectedColour(designed) : designed;
}

// Takes the designed pen, not one already presented: each call adds the extra width again.
QPen PresentedPen(const QPen& designed) {
  QPen pen = designed;
  pen.setWidthF(designed.widthF() + kPresentedExtraWidth);
  pen.setColor(ProjectedColour(designed.color()));
  return pen;
}

QPen PenOf(const CurveDescription& curve, Look look, bool distinguished) {
  QPen pen(ColourOf(curve));
  pen.setWidthF(kDesignedLineWidth);
  pen.setStyle(distinguished ? DistinguishedPenStyleOf(curve) : Qt::SolidLine);
  return look == Look::Presentation ? PresentedPen(pen) : pen;
}

QPen PinnedPenOf(const QPen& pen) {
  QPen pinned = pen;
  const QColor colour = pen.color();
  // Rounds halves up: 0 becomes 128, 100 becomes 178, and 255 stays 255.
  const auto halfwayToWhite = [](int channel) { return (channel + 255 + 1) / 2; };
  pinned.setColor(QColor(halfwayToWhite(colour.red()), halfwayToWhite(colour.green()),
                         halfwayToWhite(colour.blue())));
  pinned.setWidthF(pen.widthF() / 2);
  return pinned;
}
