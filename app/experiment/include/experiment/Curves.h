#pragma once

// The six curves of a run, each described once: which series draws it and
// which check box asks for it, how it looks, where its values are kept and
// what the CSV file calls its column. Every view of the curves reads this
// table; the window turns its colours and line styles into Qt's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "experiment/ExperimentWindow.h"
#include "experiment/InterfaceText.h"
#include "experiment/RunResults.h"
#include "numerics/MyTypes.h"

// Which solution a curve shows.
enum class Method { Explicit, Exact, Implicit };

// Which unknown of the system a curve shows; its value is the unknown's index
// in a TVector2.
enum class Component { Y, Z };

struct Rgb {
  std::uint8_t red, green, blue;
};

enum class LineStyle { Solid, Dashed, Dotted };

struct CurveDescription {
  Series series;
  CheckBox box;
  // The series' name in the legend, UTF-8, as the window translates it
  // under kCurvesContext.
  std::string_view title;
  Rgb colour;
  LineStyle distinguishedLine;  // the line's style with "Различать линии"
  TGridArray RunResults::*values;
  std::string_view csvColumn;  // UTF-8
  Method method;
  Component component;
};

// The context under which the window translates the titles and captions.
inline constexpr const char* kCurvesContext = "Curves";

// In the order of the series on the chart: Series1 ... Series6.
inline constexpr std::array<CurveDescription, kSeriesCount> kCurves{{
    {Series::Series1, CheckBox::CheckBox1, INTERFACE_TEXT_NOOP("Curves", "Y"), Rgb{255, 0, 0},
     LineStyle::Dashed, &RunResults::YExpl, "Y", Method::Explicit, Component::Y},
    {Series::Series2, CheckBox::CheckBox2, INTERFACE_TEXT_NOOP("Curves", "Z"), Rgb{0, 128, 0},
     LineStyle::Dashed, &RunResults::ZExpl, "Z", Method::Explicit, Component::Z},
    {Series::Series3, CheckBox::CheckBox3, INTERFACE_TEXT_NOOP("Curves", "Y точное"),
     Rgb{255, 255, 0}, LineStyle::Solid, &RunResults::YExact, "Y точное", Method::Exact,
     Component::Y},
    {Series::Series4, CheckBox::CheckBox4, INTERFACE_TEXT_NOOP("Curves", "Z точное"),
     Rgb{0, 0, 255}, LineStyle::Solid, &RunResults::ZExact, "Z точное", Method::Exact,
     Component::Z},
    {Series::Series5, CheckBox::CheckBox5, INTERFACE_TEXT_NOOP("Curves", "Y неявное"),
     Rgb{255, 128, 0}, LineStyle::Dotted, &RunResults::YImpl, "Y неявное", Method::Implicit,
     Component::Y},
    {Series::Series6, CheckBox::CheckBox6, INTERFACE_TEXT_NOOP("Curves", "Z неявное"), Rgb{0, 0, 0},
     LineStyle::Dotted, &RunResults::ZImpl, "Z неявное", Method::Implicit, Component::Z},
}};

// The grid's column, before the curves' in the CSV file and the values table.
inline constexpr std::string_view kGridColumn = "t";

constexpr bool SeriesInTheirOrder() {
  for (std::size_t c = 0; c < kCurves.size(); ++c)
    if (kCurves[c].series != static_cast<Series>(c)) return false;
  return true;
}
static_assert(SeriesInTheirOrder(), "kCurves lists the series in their order on the chart");

constexpr const CurveDescription& CurveOf(Series series) {
  return kCurves.at(static_cast<std::size_t>(series));
}

// Every method has a Y and a Z curve; a pair that is not in the table is a
// fault of the program.
constexpr const CurveDescription& CurveOf(Method method, Component component) {
  for (const CurveDescription& curve : kCurves)
    if (curve.method == method && curve.component == component) return curve;
  throw std::logic_error("no curve of this method and component");
}

// "Y" or "Z".
constexpr std::string_view NameOf(Component component) {
  return component == Component::Y ? "Y" : "Z";
}

// The caption above a method's check boxes, UTF-8, translated as the titles.
constexpr std::string_view GroupCaptionOf(Method method) {
  switch (method) {
    case Method::Explicit:
      return INTERFACE_TEXT_NOOP("Curves", "Явный");
    case Method::Exact:
      return INTERFACE_TEXT_NOOP("Curves", "Точный");
    case Method::Implicit:
      return INTERFACE_TEXT_NOOP("Curves", "Неявный");
  }
  throw std::logic_error("a method without a caption");
}
