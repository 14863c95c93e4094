#pragma once

// The methods a run solves the model problem by, each described once, beside
// the table of curves (Curves.h): its key in files, its name as shown, its
// two curves, how it marches, whether it uses Newton's method and which
// caption shows its estimate. A run marches the methods of its inputs
// (RunInputs::methods), in their order, and everything that shows its
// results loops over them; the shipped table has the explicit and the
// implicit Euler method, and their second-order partners, Heun's method and
// the trapezoidal rule, are rows a run may add (AllMethods, MethodsByKeys).

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/ExperimentWindow.h"
#include "experiment/InterfaceText.h"
#include "numerics/MyFunct.h"
#include "numerics/MyTypes.h"

struct RunInputs;

// Newton's iterations in the steps of one pass of a method that uses it. A
// count is what the method performs in a step: K in fixed mode (0 when
// K <= 0), the iterations up to the stop in tolerance mode.
struct NewtonIterations {
  int largest = 0;             // of any step
  double mean = 0;             // per step
  bool epsNotReached = false;  // tolerance mode: some step stopped at the iteration limit
};

// Where a march of a typed problem ended in a floating-point fault: the step
// (1-based: the step from grid point step - 1 to grid point step) whose
// formulas raised `fault`, and t of grid point `step`. The march's values
// at grid points 0 .. step - 1 are its own; those after it are no values of
// the method (the arrays hold the last one there, so that they stay the
// grid's length and hold no NaN): whatever shows them stops at `step`. The
// exercise's marches never fail this way: a fault ends its run
// (FloatingPointError).
struct MethodFailure {
  int step = 0;
  double t = 0;
  FloatingPointFault fault = FloatingPointFault::None;
};

// What one march of a method hands back: with the arrays kept, its solution
// on the grid and, for a method that uses Newton's method, the count of each
// step (the step from T[i] to T[i+1] at index i); always its values at the
// last grid point and its counts.
struct MethodMarch {
  TGridArray Y, Z;
  std::vector<int> stepIterations;
  TVector2 end{};
  int iterationCount = 0;  // as Edit2 shows it
  NewtonIterations iterations;
  // A march of a typed problem that a fault ended; its end values are those
  // of grid point failure->step - 1.
  std::optional<MethodFailure> failure;
};

// Which unknown of the system a curve shows; its value is the unknown's index
// in a TVector2.
enum class Component { Y, Z };

struct Rgb {
  std::uint8_t red, green, blue;
};

enum class LineStyle { Solid, Dashed, Dotted, DashDot, DashDotDot };

// How a curve looks and what the files call it.
struct CurveLook {
  // The series' name in the legend, UTF-8, as the window translates it under
  // kCurvesContext.
  std::string_view title;
  Rgb colour;
  LineStyle distinguishedLine;  // the line's style with "Различать линии"
  std::string_view csvColumn;   // UTF-8
};

// The designed controls of a curve: the series that draws it and the check
// box that asks for it.
struct CurveControls {
  Series series;
  CheckBox box;
};

// The context under which the window translates the curves' titles, the
// methods' names and the groups' captions.
inline constexpr const char* kCurvesContext = "Curves";

// A march of n steps of h from `start` on the grid T (n + 1 points), its
// arrays kept.
using MarchOnGrid = MethodMarch (*)(int n, double h, const RunInputs& mode, const TGridArray& T,
                                    const TVector2& start);
// A march of n steps of h from `start` that keeps only its values at the end.
using MarchToEnd = MethodMarch (*)(int n, double h, const RunInputs& mode, const TVector2& start);
// The steps from grid point `first` of the grid of h on, `count` of them,
// resumed from Y[0], Z[0], the values at grid point first + k into Y[k],
// Z[k] (MyFunct.h: the marches resumed at any grid point).
using MarchFrom = void (*)(int first, int count, double h, const RunInputs& mode, TGridArray& Y,
                           TGridArray& Z);
// One step of a Newton method from X to t, every iterate reported to
// `observer`: X becomes the step's result, the return value its count;
// limitReached is set when a step iterated to Eps stopped at the limit.
using NewtonStep = int (*)(TVector2& X, const RunInputs& mode, double t, double h,
                           bool& limitReached, NewtonLoopObserver& observer);

struct MethodDescription {
  // The prefix of its columns in files ("explicit": explicit_estimate).
  std::string_view key;
  // Its name as shown above its check boxes and over its columns ("Явный"),
  // and as a heading names it after a quantity ("Оценка,\nявный метод"),
  // UTF-8, translated under kCurvesContext.
  const char* name;
  const char* headingName;
  // Its name as a legend gives it after a curve or a quantity: "явный" in
  // "Y явный − Y точное" and "погрешность, явный"; UTF-8, translated under
  // kCurvesContext.
  const char* legendName;
  // Its name where a sentence begins with it: "Явный метод" in "Явный метод:"
  // above its table and in the messages of its failure; UTF-8, translated
  // under kCurvesContext.
  const char* sentenceName;
  // Its Y and its Z curve, in the order of Component.
  std::array<CurveLook, 2> curves;
  // The colour of its lines on the convergence chart (its error, estimate
  // and correction).
  Rgb studyColour;
  // The designed controls of its Y and Z curves. A method without them has
  // its series and check boxes numbered after the designed ones (CurvesOf).
  std::optional<std::array<CurveControls, 2>> controls;
  // The caption that shows its estimate; none for a method without one.
  std::optional<CaptionLabel> caption;
  // What one step costs, in explicit Euler steps: the order in which a
  // computation begins its marches, the costliest first.
  int costPerStep;
  MarchOnGrid marchOnGrid;
  MarchToEnd marchToEnd;
  MarchFrom marchFrom;
  // Null for a method without Newton's method; one that has it has
  // iteration counts, an iteration mode (K or Eps) and a trace.
  NewtonStep newtonStep;

  constexpr bool UsesNewton() const { return newtonStep != nullptr; }
};

// The marches of the shipped methods, as their rows name them.
namespace explicit_euler {
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray& T,
                   const TVector2& start);
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start);
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z);
}  // namespace explicit_euler

namespace implicit_euler {
// In the mode of the inputs: K iterations a step, or iterated to Eps.
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray& T,
                   const TVector2& start);
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start);
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z);
int Step(TVector2& X, const RunInputs& mode, double t, double h, bool& limitReached,
         NewtonLoopObserver& observer);
}  // namespace implicit_euler

namespace heun_method {
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray& T,
                   const TVector2& start);
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start);
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z);
}  // namespace heun_method

namespace trapezoid_rule {
// In the mode of the inputs, as the implicit Euler method.
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray& T,
                   const TVector2& start);
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start);
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z);
// t is a grid point of the grid of h; the step starts at the one before it.
int Step(TVector2& X, const RunInputs& mode, double t, double h, bool& limitReached,
         NewtonLoopObserver& observer);
}  // namespace trapezoid_rule

// An implicit step costs several explicit ones: its Newton iterations, each
// a Jacobian, a solve and two residuals (measured with the benchmarks: about
// four explicit steps a step to the default Eps).
inline constexpr int kImplicitStepCost = 4;

inline constexpr MethodDescription kExplicitMethod{
    "explicit",
    INTERFACE_TEXT_NOOP("Curves", "Явный"),
    INTERFACE_TEXT_NOOP("Curves", "явный метод"),
    INTERFACE_TEXT_NOOP("Curves", "явный"),
    INTERFACE_TEXT_NOOP("Curves", "Явный метод"),
    {{{INTERFACE_TEXT_NOOP("Curves", "Y"), Rgb{255, 0, 0}, LineStyle::Dashed, "Y"},
      {INTERFACE_TEXT_NOOP("Curves", "Z"), Rgb{0, 128, 0}, LineStyle::Dashed, "Z"}}},
    Rgb{255, 0, 0},
    {{{{Series::Series1, CheckBox::CheckBox1}, {Series::Series2, CheckBox::CheckBox2}}}},
    CaptionLabel::Label2,
    1,
    &explicit_euler::OnGrid,
    &explicit_euler::ToEnd,
    &explicit_euler::From,
    nullptr};

inline constexpr MethodDescription kImplicitMethod{
    "implicit",
    INTERFACE_TEXT_NOOP("Curves", "Неявный"),
    INTERFACE_TEXT_NOOP("Curves", "неявный метод"),
    INTERFACE_TEXT_NOOP("Curves", "неявный"),
    INTERFACE_TEXT_NOOP("Curves", "Неявный метод"),
    {{{INTERFACE_TEXT_NOOP("Curves", "Y неявное"), Rgb{255, 128, 0}, LineStyle::Dotted,
       "Y неявное"},
      {INTERFACE_TEXT_NOOP("Curves", "Z неявное"), Rgb{0, 0, 0}, LineStyle::Dotted, "Z неявное"}}},
    Rgb{0, 0, 0},
    {{{{Series::Series5, CheckBox::CheckBox5}, {Series::Series6, CheckBox::CheckBox6}}}},
    CaptionLabel::Label3,
    kImplicitStepCost,
    &implicit_euler::OnGrid,
    &implicit_euler::ToEnd,
    &implicit_euler::From,
    &implicit_euler::Step};

// Heun's step is two explicit ones: the predictor and the averaged slopes.
inline constexpr int kHeunStepCost = 2;
// A step of the trapezoidal rule iterates as an implicit one does, each
// iteration with two more slopes.
inline constexpr int kTrapezoidStepCost = kImplicitStepCost + 1;

inline constexpr MethodDescription kHeunMethod{
    "heun",
    INTERFACE_TEXT_NOOP("Curves", "Метод Хойна"),
    INTERFACE_TEXT_NOOP("Curves", "метод Хойна"),
    INTERFACE_TEXT_NOOP("Curves", "Хойн"),
    INTERFACE_TEXT_NOOP("Curves", "Метод Хойна"),
    {{{INTERFACE_TEXT_NOOP("Curves", "Y Хойн"), Rgb{0, 160, 160}, LineStyle::DashDot, "Y Хойн"},
      {INTERFACE_TEXT_NOOP("Curves", "Z Хойн"), Rgb{160, 0, 160}, LineStyle::DashDot, "Z Хойн"}}},
    Rgb{0, 160, 160},
    std::nullopt,  // its series and check boxes follow the designed ones
    std::nullopt,  // no designed caption
    kHeunStepCost,
    &heun_method::OnGrid,
    &heun_method::ToEnd,
    &heun_method::From,
    nullptr};

inline constexpr MethodDescription kTrapezoidMethod{
    "trapezoid",
    INTERFACE_TEXT_NOOP("Curves", "Метод трапеций"),
    INTERFACE_TEXT_NOOP("Curves", "метод трапеций"),
    INTERFACE_TEXT_NOOP("Curves", "трапеции"),
    INTERFACE_TEXT_NOOP("Curves", "Метод трапеций"),
    {{{INTERFACE_TEXT_NOOP("Curves", "Y трапеции"), Rgb{140, 70, 0}, LineStyle::DashDotDot,
       "Y трапеции"},
      {INTERFACE_TEXT_NOOP("Curves", "Z трапеции"), Rgb{110, 110, 110}, LineStyle::DashDotDot,
       "Z трапеции"}}},
    Rgb{140, 70, 0},
    std::nullopt,
    std::nullopt,
    kTrapezoidStepCost,
    &trapezoid_rule::OnGrid,
    &trapezoid_rule::ToEnd,
    &trapezoid_rule::From,
    &trapezoid_rule::Step};

// The methods of a run, in their order: that of their columns, their
// captions and their marches' results.
using MethodTable = std::vector<const MethodDescription*>;

// The shipped methods, as constants: the explicit method, then the implicit.
inline constexpr std::array<const MethodDescription*, 2> kShippedMethodRows{&kExplicitMethod,
                                                                            &kImplicitMethod};

// The table every run has unless its inputs name another.
const MethodTable& ShippedMethods();

// The first method of `methods` that uses Newton's method; null when none
// does.
const MethodDescription* FirstNewtonMethod(const MethodTable& methods);

// Every method a run can have, in the order their columns take: the
// explicit, the implicit Euler method, Heun's method, the trapezoidal rule.
const MethodTable& AllMethods();

// A key of a list of methods that names none of AllMethods().
class UnknownMethodKeyError : public std::runtime_error {
 public:
  explicit UnknownMethodKeyError(std::string key);
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

// The rows of AllMethods() the keys name, in the order of the keys; an
// unknown key throws UnknownMethodKeyError naming it.
MethodTable MethodsByKeys(const std::vector<std::string>& keys);
