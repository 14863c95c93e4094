#include "window/CurveLook.h"

#include <QCoreApplication>
#include <string>

QString TextOf(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString CurveText(std::string_view utf8) {
  return QCoreApplication::translate(kCurvesContext, std::string(utf8).c_str());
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
