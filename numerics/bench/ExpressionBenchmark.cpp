// A typed problem's tape against the exercise's compiled formulas: the
// exercise's system typed as expressions, evaluated for one explicit step
// (f and g) and for one Newton iteration (with the Jacobian); a whole explicit
// pass of each; and the time to parse and compile a problem.

#include <benchmark/benchmark.h>

#include "MyFunctKernels.h"
#include "numerics/CompiledSystem.h"
#include "numerics/Expression.h"
#include "numerics/MyFunct.h"

namespace {

using kernels::Extended;
using kernels::Stored;

constexpr const char* kF = "z/t";
constexpr const char* kG = "z*(2*z+y-1)/((y-1)*t)";
constexpr const char* kExactY = "t/(t+1)";
constexpr const char* kExactZ = "t/(t+1)^2";

CompiledSystem ExerciseSystem() {
  return CompiledSystem::Compile(ParseExpression(kF), ParseExpression(kG));
}

// The grid point of step i of 1000 on [1, 2]: the evaluations' t varies, as
// in a march.
double PointOf(int i) { return kernels::GridPoint<true>(i % 1000, 0.001); }

void ExerciseExplicitEvaluation(benchmark::State& state) {
  ClearFloatingPointFaults();
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    const double t = PointOf(i++);
    benchmark::DoNotOptimize(kernels::ExplicitY<true>(1e-3, t, 0.5, 0.25));
    benchmark::DoNotOptimize(kernels::ExplicitZ<true>(1e-3, t, 0.5, 0.25));
  }
}

void TapeExplicitEvaluation(benchmark::State& state) {
  const CompiledSystem system = ExerciseSystem();
  ClearFloatingPointFaults();
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    const double t = PointOf(i++);
    Extended f;
    Extended g;
    system.EvaluateValues(t, 0.5, 0.25, f, g);
    benchmark::DoNotOptimize(Stored<true>(Extended(1e-3) * f + 0.5));
    benchmark::DoNotOptimize(Stored<true>(Extended(1e-3) * g + 0.25));
  }
}

// One Newton iteration of the exercise's step, checked, or unchecked as a
// march computes it.
template <bool kChecked>
void ExerciseNewtonIterationOf(benchmark::State& state) {
  ClearFloatingPointFaults();
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    TVector2 X{0.5, 0.25};
    kernels::NewtonUpdate<kChecked>(X, 0.5, 0.25, PointOf(i++), 1e-3);
    benchmark::DoNotOptimize(X);
  }
}

void ExerciseNewtonIteration(benchmark::State& state) { ExerciseNewtonIterationOf<true>(state); }

// The same iteration with the tape's values and Jacobian: X_new = X - J^-1 F,
// J = I - h d(f, g)/d(y, z), F = X - X_old - h (f, g), by elimination;
// checked, or unchecked as a march computes it.
template <bool kChecked>
void TapeNewtonIterationOf(benchmark::State& state) {
  const CompiledSystem system = ExerciseSystem();
  ClearFloatingPointFaults();
  int i = 0;
  const Extended h = 1e-3;
  for ([[maybe_unused]] auto _ : state) {
    TVector2 X{0.5, 0.25};
    SystemValues v;
    if constexpr (kChecked)
      system.Evaluate(PointOf(i++), X[0], X[1], v);
    else
      system.EvaluateUnchecked(PointOf(i++), X[0], X[1], v);
    const double j11 = Stored<kChecked>(1 - h * v.fy);
    const double j12 = Stored<kChecked>(-h * v.fz);
    const double j21 = Stored<kChecked>(-h * v.gy);
    const double j22 = Stored<kChecked>(1 - h * v.gz);
    const double f1 = Stored<kChecked>((Extended(X[0]) - 0.5) - h * v.f);
    const double f2 = Stored<kChecked>((Extended(X[1]) - 0.25) - h * v.g);
    const double m = Stored<kChecked>(Extended(j21) / j11);
    const double d2 = Stored<kChecked>((f2 - m * Extended(f1)) / (j22 - m * Extended(j12)));
    const double d1 = Stored<kChecked>((f1 - Extended(j12) * d2) / j11);
    X[0] = Stored<kChecked>(Extended(X[0]) - d1);
    X[1] = Stored<kChecked>(Extended(X[1]) - d2);
    benchmark::DoNotOptimize(X);
  }
}

void TapeNewtonIteration(benchmark::State& state) { TapeNewtonIterationOf<true>(state); }

// The same two, unchecked, as a march computes them (which tests the flags
// once a block of steps).
void ExerciseNewtonIterationUnchecked(benchmark::State& state) {
  ExerciseNewtonIterationOf<false>(state);
}

void TapeNewtonIterationUnchecked(benchmark::State& state) { TapeNewtonIterationOf<false>(state); }

void ExerciseExplicitPass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    ClearFloatingPointFaults();
    double Y = kInitialY;
    double Z = kInitialZ;
    ExplicitStepsToEnd(n, StepSize(n), Y, Z);
    benchmark::DoNotOptimize(Y + Z);
  }
}

void TapeExplicitPass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const CompiledSystem system = ExerciseSystem();
  for ([[maybe_unused]] auto _ : state) {
    ClearFloatingPointFaults();
    const double h = StepSize(n);
    double Y = kInitialY;
    double Z = kInitialZ;
    for (int i = 0; i < n; ++i) {
      Extended f;
      Extended g;
      system.EvaluateValues(kernels::GridPoint<true>(i, h), Y, Z, f, g);
      Y = Stored<true>(Extended(h) * f + Y);
      Z = Stored<true>(Extended(h) * g + Z);
    }
    benchmark::DoNotOptimize(Y + Z);
  }
}

// As a march runs: unchecked steps, the flags tested once a block of 256.
void TapeExplicitPassUnchecked(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const CompiledSystem system = ExerciseSystem();
  for ([[maybe_unused]] auto _ : state) {
    ClearFloatingPointFaults();
    const double h = StepSize(n);
    double Y = kInitialY;
    double Z = kInitialZ;
    for (int i = 0; i < n; ++i) {
      Extended f;
      Extended g;
      system.EvaluateValuesUnchecked(kernels::GridPoint<false>(i, h), Y, Z, f, g);
      Y = Stored<false>(Extended(h) * f + Y);
      Z = Stored<false>(Extended(h) * g + Z);
      if (i % 256 == 255) ThrowIfFloatingPointFault(Y);
    }
    ThrowIfFloatingPointFault(Y);
    benchmark::DoNotOptimize(Y + Z);
  }
}

void ExerciseExactPoint(benchmark::State& state) {
  ClearFloatingPointFaults();
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    const double t = PointOf(i++);
    benchmark::DoNotOptimize(kernels::ExactY<true>(t));
    benchmark::DoNotOptimize(kernels::ExactZ<true>(t));
  }
}

void TapeExactPoint(benchmark::State& state) {
  const CompiledCurve curve = CompiledCurve::Compile(ParseExpression(kExactY, kCurveVariables),
                                                     ParseExpression(kExactZ, kCurveVariables));
  ClearFloatingPointFaults();
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    Extended y;
    Extended z;
    curve.EvaluateValues(PointOf(i++), y, z);
    benchmark::DoNotOptimize(Stored<true>(y));
    benchmark::DoNotOptimize(Stored<true>(z));
  }
}

// Reading a problem's four expressions and compiling its system and curve.
void ParseAndCompile(benchmark::State& state, const char* f, const char* g, const char* y,
                     const char* z) {
  for ([[maybe_unused]] auto _ : state) {
    const CompiledSystem system = CompiledSystem::Compile(ParseExpression(f), ParseExpression(g));
    const CompiledCurve curve = CompiledCurve::Compile(ParseExpression(y, kCurveVariables),
                                                       ParseExpression(z, kCurveVariables));
    benchmark::DoNotOptimize(system.OperationCount() + curve.OperationCount());
  }
}

BENCHMARK(ExerciseExplicitEvaluation);
BENCHMARK(TapeExplicitEvaluation);
BENCHMARK(ExerciseNewtonIteration);
BENCHMARK(TapeNewtonIteration);
BENCHMARK(ExerciseNewtonIterationUnchecked);
BENCHMARK(TapeNewtonIterationUnchecked);
BENCHMARK(ExerciseExactPoint);
BENCHMARK(TapeExactPoint);
BENCHMARK(ExerciseExplicitPass)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(TapeExplicitPass)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(TapeExplicitPassUnchecked)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseAndCompile, exercise, kF, kG, kExactY, kExactZ)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParseAndCompile, nonlinear, "sin(t*y) + z^2 - y^-2 + 2^z",
                  "exp(-y)*log(z) - sqrt(y*z) + y^z + abs(t - z)", "exp(-t)*cos(3*t)+t^2",
                  "sqrt(1+t^2)*atan(t)/(1+tanh(t))")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
