/*
 * Lists the curves to draw for a set of methods and finds a curve's values in a run, where a null
 * method stands for the exact solution.
 */
#include "experiment/Curves.h"

std::vector<CurveDescription> CurvesOf(const MethodTable& methods) {
  if (methods.empty())
    return {curves_table::CurveOfExact(Component::Y), curves_table::CurveOfExact(Component::Z)};
  // A Y and a Z curve for each method and for the exact solution: three methods make 8.
  std::vector<CurveDescription> curves(2 * (methods.size() + 1));
  curves_table::Fill(methods, methods.size(), curves);
  return curves;
}

// The reference points into results, which must outlive it.
const TGridArray& CurveValues(const RunResults& results, const CurveDescription& curve) {
  if (curve.method == nullptr)
    return curve.component == Component::Y ? results.YExact : results.ZExact;
  const MethodResults& method = results.Of(*curve.method);
  return curve.component == Component::Y ? method.Y : method.Z;
}

std::size_t PointsOfCurve(const RunResults& results, const CurveDescription& curve) {
  if (curve.method == nullptr) return results.hasExact ? CurveValues(results, curve).size() : 0;
  return results.Of(*curve.method).ValuePoints();
}
