#include "experiment/Curves.h"

std::vector<CurveDescription> CurvesOf(const MethodTable& methods) {
  std::vector<CurveDescription> curves;
  int undesigned = 0;  // methods without designed controls so far
  const auto add = [&](const MethodDescription& method) {
    for (const Component component : {Component::Y, Component::Z}) {
      const int c = static_cast<int>(component);
      const CurveControls controls =
          method.controls
              ? (*method.controls)[std::size_t(c)]
              : CurveControls{static_cast<Series>(kSeriesCount + 2 * undesigned + c),
                              static_cast<CheckBox>(kCheckBoxCount + 2 * undesigned + c)};
      curves.push_back(curves_table::CurveOfMethod(method, component, controls));
    }
    if (!method.controls) ++undesigned;
  };
  // The methods' series are numbered in the table's order, the exact
  // solution's curves placed after the first method's.
  for (std::size_t m = 0; m < methods.size(); ++m) {
    add(*methods[m]);
    if (m == 0)
      for (const Component component : {Component::Y, Component::Z})
        curves.push_back(curves_table::CurveOfExact(component));
  }
  if (methods.empty())
    for (const Component component : {Component::Y, Component::Z})
      curves.push_back(curves_table::CurveOfExact(component));
  return curves;
}

const TGridArray& CurveValues(const RunResults& results, const CurveDescription& curve) {
  if (curve.method == nullptr)
    return curve.component == Component::Y ? results.YExact : results.ZExact;
  const MethodResults& method = results.Of(*curve.method);
  return curve.component == Component::Y ? method.Y : method.Z;
}
