#pragma once

// Newton's method step by step: the first steps of the N-step pass of the
// first method of the run's table that uses it (the implicit one) run again,
// every iterate kept. The ordinary marches keep none of this; the
// trace runs their own loop of each step, which reports its iterates to it,
// and so reaches the same bits with the same stops.

#include <optional>
#include <string>
#include <vector>

#include "experiment/RunInputs.h"
#include "experiment/RunResults.h"

// The steps a trace shows.
inline constexpr int kNewtonTraceSteps = 20;
// The iterations of one step a trace lists; a fixed count above it is
// performed in full but listed only this far.
inline constexpr int kNewtonTraceIterations = 100;

struct NewtonIterate {
  int iteration = 0;  // 0 is the iterate the step starts from
  double Y = 0, Z = 0;
  // The larger of |Y - Y before| and |Z - Z before|, as the tolerance loop
  // computes it; none for the starting iterate.
  std::optional<double> change;
  // change / (change before)^2, which stays near a constant while Newton's
  // method converges quadratically (and grows without bound for a linear
  // convergence); none where either change is missing or 0.
  std::optional<double> quadraticRatio;
};

// Why a step's iterations ended.
enum class NewtonStop {
  FixedCount,       // fixed mode: K iterations done
  ChangeAtMostEps,  // tolerance mode: the change fell to Eps (also before any iteration)
  IterationLimit,   // tolerance mode: kMaxNewtonIterations done, the change still above Eps
};

struct NewtonTraceStep {
  int step = 0;  // 1-based: the step from t[step - 1] to t[step]
  double t = 0;  // t[step]
  std::vector<NewtonIterate> iterates;
  int iterations = 0;  // performed, as the run counts them; more than listed only above the limit
  NewtonStop stop = NewtonStop::FixedCount;
  double Y = 0, Z = 0;  // the step's result: the run's YImpl[step], ZImpl[step]
};

struct NewtonTrace {
  RunInputs inputs;
  const MethodDescription* method = nullptr;  // the method traced
  std::vector<NewtonTraceStep> steps;         // the first min(N, kNewtonTraceSteps)
};

// The inputs are those of a run that a run accepts (ReadRunInputs); the
// trace is of `method`, one of their methods that uses Newton's method, or
// when none is named of the first of them (FirstNewtonMethod), and has no
// steps when there is none.
NewtonTrace TraceNewton(const RunInputs& inputs, const MethodDescription* method = nullptr);

// The ratio of an iterate's change to the square of the one before it, the
// intermediate in long double, rounded to double: none where either change is
// missing or 0, or where the ratio lies beyond a double's range.
std::optional<double> QuadraticRatio(const std::optional<double>& change,
                                     const std::optional<double>& changeBefore);

// Whether every step of a pass stopped after its first iteration, so that its
// changes show nothing of how Newton's method converges.
bool EveryStepTookOneIteration(const NewtonIterations& pass);

// The header step,iteration,Y,Z,change,quadratic_ratio and one line per
// listed iterate, the starting iterate with an empty change, an empty field
// where there is no ratio (CsvText.h).
std::string NewtonTraceCsv(const NewtonTrace& trace);
