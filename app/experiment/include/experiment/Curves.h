#pragma once

// The curves of a run, each described once: which series draws it and which
// check box asks for it, how it looks, whose values it shows and what the CSV
// file calls its column. They come from the run's methods (Methods.h), each
// of which has a Y and a Z curve, and the exact solution's two curves, which
// stand between the first method's and the others': for the shipped methods
// the designed six, Y, Z, Y точное, Z точное, Y неявное, Z неявное. Every view
// of the curves reads this table; the window turns its colours and line
// styles into Qt's.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "experiment/ExperimentWindow.h"
#include "experiment/InterfaceText.h"
#include "experiment/Methods.h"
#include "experiment/RunResults.h"
#include "numerics/MyTypes.h"

struct CurveDescription {
  Series series;
  CheckBox box;
  // The series' name in the legend, UTF-8, as the window translates it
  // under kCurvesContext.
  std::string_view title;
  Rgb colour;
  LineStyle distinguishedLine;  // the line's style with "Различать линии"
  std::string_view csvColumn;   // UTF-8
  // The method whose solution it shows; null for the exact solution.
  const MethodDescription* method;
  Component component;
};

// The exact solution's curves and the caption above their check boxes.
struct ExactSolutionDescription {
  const char* name;  // UTF-8, translated under kCurvesContext
  std::array<CurveLook, 2> curves;
  std::array<CurveControls, 2> controls;
};

inline constexpr ExactSolutionDescription kExactSolution{
    INTERFACE_TEXT_NOOP("Curves", "Точный"),
    {{{INTERFACE_TEXT_NOOP("Curves", "Y точное"), Rgb{255, 255, 0}, LineStyle::Solid, "Y точное"},
      {INTERFACE_TEXT_NOOP("Curves", "Z точное"), Rgb{0, 0, 255}, LineStyle::Solid, "Z точное"}}},
    {{{Series::Series3, CheckBox::CheckBox3}, {Series::Series4, CheckBox::CheckBox4}}}};

namespace curves_table {

// A method's curve with its designed controls, or, for the method without
// them that `undesignedBefore` such methods precede in its table, the series
// and check box numbered after the designed ones.
constexpr CurveDescription CurveOfMethod(const MethodDescription& method, Component component,
                                         int undesignedBefore) {
  const std::size_t c = static_cast<std::size_t>(component);
  const CurveLook& look = method.curves[c];
  const CurveControls controls =
      method.controls
          ? (*method.controls)[c]
          : CurveControls{
                static_cast<Series>(kSeriesCount + 2 * undesignedBefore + static_cast<int>(c)),
                static_cast<CheckBox>(kCheckBoxCount + 2 * undesignedBefore + static_cast<int>(c))};
  return {controls.series,        controls.box,   look.title, look.colour,
          look.distinguishedLine, look.csvColumn, &method,    component};
}

constexpr CurveDescription CurveOfExact(Component component) {
  const std::size_t c = static_cast<std::size_t>(component);
  const CurveLook& look = kExactSolution.curves[c];
  const CurveControls& controls = kExactSolution.controls[c];
  return {controls.series,        controls.box,   look.title, look.colour,
          look.distinguishedLine, look.csvColumn, nullptr,    component};
}

// The curves of `count` methods (count > 0) in the order CurvesOf gives
// them, into `curves`, which has room for 2 (count + 1).
template <class Methods, class Curves>
constexpr void Fill(const Methods& methods, std::size_t count, Curves& curves) {
  std::size_t at = 0;
  int undesigned = 0;
  for (std::size_t m = 0; m < count; ++m) {
    for (const Component component : {Component::Y, Component::Z})
      curves[at++] = CurveOfMethod(*methods[m], component, undesigned);
    if (!methods[m]->controls) ++undesigned;
    if (m == 0)
      for (const Component component : {Component::Y, Component::Z})
        curves[at++] = CurveOfExact(component);
  }
}

template <std::size_t kMethods>
constexpr std::array<CurveDescription, 2 * (kMethods + 1)> CurvesOfRows(
    const std::array<const MethodDescription*, kMethods>& methods) {
  std::array<CurveDescription, 2 * (kMethods + 1)> curves{};
  Fill(methods, kMethods, curves);
  return curves;
}

}  // namespace curves_table

// The curves of the shipped methods, in the order of the series on the
// chart: Series1 ... Series6.
inline constexpr auto kCurves = curves_table::CurvesOfRows(kShippedMethodRows);

// The curves of a run of `methods`: the first method's Y and Z, the exact
// solution's, then each other method's, in the table's order. A method with
// its designed controls has their series and check boxes; the j-th method
// without them (from 0, in the table's order) has Series(kSeriesCount + 2j)
// and CheckBox(kCheckBoxCount + 2j) for its Y curve and the next ones for
// its Z curve (ExperimentWindow.h), which a window creates for it.
std::vector<CurveDescription> CurvesOf(const MethodTable& methods);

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

// Every shipped method has a Y and a Z curve, and so has the exact solution
// (method null); a pair that is not in the table is a fault of the program.
constexpr const CurveDescription& CurveOf(const MethodDescription* method, Component component) {
  for (const CurveDescription& curve : kCurves)
    if (curve.method == method && curve.component == component) return curve;
  throw std::logic_error("no curve of this method and component");
}

// The values a curve shows in `results` (a run of a table that has its
// method): a method's solution or the exact one on the grid.
const TGridArray& CurveValues(const RunResults& results, const CurveDescription& curve);
// How many grid points from 0 on hold the curve's values: a method's
// ValuePoints (those before a fault that ended it), the exact solution's
// all of them, or none for a problem without one.
std::size_t PointsOfCurve(const RunResults& results, const CurveDescription& curve);

// "Y" or "Z".
constexpr std::string_view NameOf(Component component) {
  return component == Component::Y ? "Y" : "Z";
}

// The caption above a method's check boxes, or the exact solution's for
// null, UTF-8, translated as the titles.
constexpr std::string_view GroupCaptionOf(const MethodDescription* method) {
  return method != nullptr ? method->name : kExactSolution.name;
}
