// Heun's method and the trapezoidal rule, by their mathematics: both are of
// order 2 in the convergence study, the trapezoidal rule integrates a
// right-hand side linear in t exactly and Heun's method a quadratic
// solution; their marches in every shape agree bit for bit, on any number of
// workers; and the rows are found by their keys.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SameBits.h"
#include "experiment/ConvergenceStudy.h"
#include "experiment/Methods.h"
#include "experiment/NewtonTrace.h"
#include "experiment/Problem.h"
#include "experiment/ProblemPresets.h"
#include "experiment/RunInputs.h"
#include "experiment/RunPasses.h"
#include "numerics/MyFunct.h"

namespace {

RunInputs InputsOf(std::shared_ptr<const Problem> problem, int N, bool toTolerance = true,
                   int K = 3, double Eps = 1e-12) {
  RunInputs inputs;
  inputs.N = N;
  inputs.toTolerance = toTolerance;
  inputs.K = K;
  inputs.Eps = Eps;
  inputs.problem = std::move(problem);
  inputs.methods = AllMethods();
  return inputs;
}

std::shared_ptr<const Problem> Preset(const char* key) {
  return PresetProblem(*FindProblemPreset(key));
}

// A problem whose right-hand side does not depend on y and z, on [0, 1] from
// (0, 1).
std::shared_ptr<const Problem> QuadratureProblem(const char* f, const char* g, const char* exactY,
                                                 const char* exactZ) {
  return ReadProblem(ProblemText{"quadrature", f, g, "0", "1", "0", "1", exactY, exactZ});
}

// The study's observed orders of the second-order methods are within 0.05
// of 2 on every level that has one, from N0 = 100, on the exercise and on
// the oscillator; on the exercise those of Euler's methods are within 0.05
// of 1 beside them. (On the oscillator, 20 units long, Euler's orders reach 1
// only from N of a few thousand: from 1.64 and 0.46 at N = 100 to 1.09 and
// 0.92 at N = 800, their errors still growing with t like e^(h t / 2).)
TEST(SecondOrderMethods, TheStudyShowsOrderTwo) {
  struct Case {
    const char* name;
    std::shared_ptr<const Problem> problem;
    bool eulerOrdersToo;
  };
  const Case cases[] = {{"exercise", nullptr, true}, {"oscillator", Preset("oscillator"), false}};
  const double expected[] = {1, 1, 2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConvergenceStudy study = RunConvergenceStudy(InputsOf(c.problem, 100));
    ASSERT_EQ(study.levels.size(), 8u);
    int orders = 0;
    for (const ConvergenceLevel& level : study.levels) {
      ASSERT_EQ(level.methods.size(), 4u);
      for (std::size_t m = 0; m < 4; ++m) {
        const MethodConvergence& method = level.methods[m];
        EXPECT_EQ(method.method, AllMethods()[m]);
        EXPECT_FALSE(method.failed);
        if (!method.order) continue;
        ++orders;
        if (m < 2 && !c.eulerOrdersToo) continue;
        EXPECT_NEAR(*method.order, expected[m], 0.05)
            << method.method->key << " at N = " << level.N;
      }
    }
    EXPECT_EQ(orders, 7 * 4);  // every level but the last has its orders
  }
}

// With f = f(t) linear in t the trapezoidal rule is the trapezoidal
// quadrature of a linear function, exact on every step: its values are the
// exact solution's up to rounding, where Euler's methods are off by O(h).
// Heun's method is the same quadrature for a right-hand side free of y and
// z, so it too is exact for a quadratic solution.
TEST(SecondOrderMethods, TheyAreExactWhereTheirQuadratureIs) {
  struct Case {
    const MethodDescription* method;
    std::shared_ptr<const Problem> problem;
  };
  const std::shared_ptr<const Problem> linear = QuadratureProblem("t", "2*t", "t^2/2", "1 + t^2");
  const std::shared_ptr<const Problem> quadratic =
      QuadratureProblem("2*t", "-2*t", "t^2", "1 - t^2");
  const Case cases[] = {{&kTrapezoidMethod, linear},
                        {&kHeunMethod, quadratic},
                        {&kTrapezoidMethod, quadratic},
                        {&kHeunMethod, linear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method->key) + " " + c.problem->text.exactY);
    for (const int n : {3, 10, 1000}) {
      SCOPED_TRACE(n);
      for (const bool toTolerance : {true, false}) {
        RunInputs inputs = InputsOf(c.problem, n, toTolerance, 2);
        inputs.methods = {&kExplicitMethod, c.method};
        const RunResults run = ComputePasses(inputs);
        const MethodResults& exact = run.Of(*c.method);
        const MethodResults& euler = run.Of(kExplicitMethod);
        double largest = 0, eulerLargest = 0;
        for (std::size_t i = 0; i < run.T.size(); ++i) {
          largest = std::max({largest, std::fabs(exact.Y[i] - run.YExact[i]),
                              std::fabs(exact.Z[i] - run.ZExact[i])});
          eulerLargest = std::max(eulerLargest, std::fabs(euler.Y[i] - run.YExact[i]));
        }
        EXPECT_LE(largest, 8 * n * 1.2e-16);
        EXPECT_GE(eulerLargest, 0.1 / n);  // the problem tells a first-order method
      }
    }
  }
}

// Each shape of a march has the bits of the march on the grid: to the end,
// resumed at any grid point, a step traced, for the exercise and a typed
// problem and both modes of Newton's method.
TEST(SecondOrderMethods, EveryShapeOfAMarchHasTheBitsOfTheMarchOnTheGrid) {
  const int n = 200;
  for (const std::shared_ptr<const Problem>& problem :
       {std::shared_ptr<const Problem>(), Preset("nonlinear"), Preset("stiff")}) {
    for (const bool toTolerance : {true, false}) {
      const RunInputs inputs = InputsOf(problem, n, toTolerance, 3, 1e-10);
      SCOPED_TRACE(std::string(problem ? problem->text.name : "exercise") +
                   (toTolerance ? " Eps" : " K"));
      const double h = StepOf(inputs, n);
      const TVector2 start = InitialValuesOf(inputs);
      TGridArray T;
      for (const MethodDescription* method : {&kHeunMethod, &kTrapezoidMethod}) {
        SCOPED_TRACE(method->key);
        const MethodMarch onGrid = method->marchOnGrid(n, h, inputs, T, start);
        ASSERT_FALSE(onGrid.failure);
        ASSERT_EQ(onGrid.Y.size(), std::size_t(n) + 1);
        EXPECT_NE(onGrid.Y[std::size_t(n)], onGrid.Y[0]);
        const MethodMarch toEnd = method->marchToEnd(n, h, inputs, start);
        EXPECT_TRUE(SameBits(toEnd.end[0], onGrid.end[0]));
        EXPECT_TRUE(SameBits(toEnd.end[1], onGrid.end[1]));
        EXPECT_EQ(toEnd.iterations.mean, onGrid.iterations.mean);
        EXPECT_EQ(toEnd.iterationCount, onGrid.iterationCount);
        const int first = 77, count = 50;
        TGridArray Y(count + 1), Z(count + 1);
        Y[0] = onGrid.Y[first];
        Z[0] = onGrid.Z[first];
        method->marchFrom(first, count, h, inputs, Y, Z);
        for (int k = 0; k <= count; ++k) {
          ASSERT_TRUE(SameBits(Y[std::size_t(k)], onGrid.Y[std::size_t(first + k)])) << k;
          ASSERT_TRUE(SameBits(Z[std::size_t(k)], onGrid.Z[std::size_t(first + k)])) << k;
        }
        if (!method->UsesNewton()) continue;
        ASSERT_EQ(onGrid.stepIterations.size(), std::size_t(n));
        struct Silent : NewtonLoopObserver {
          void Iterated(int, const TVector2&) override {}
          void Repeats(int, int) override {}
        } silent;
        for (const int step : {1, 2, 100, n}) {
          TVector2 X{onGrid.Y[std::size_t(step - 1)], onGrid.Z[std::size_t(step - 1)]};
          bool limit = false;
          const double t = GridPointOf(inputs, step, h);
          const int iterations = method->newtonStep(X, inputs, t, h, limit, silent);
          EXPECT_TRUE(SameBits(X[0], onGrid.Y[std::size_t(step)])) << step;
          EXPECT_TRUE(SameBits(X[1], onGrid.Z[std::size_t(step)])) << step;
          EXPECT_EQ(iterations, onGrid.stepIterations[std::size_t(step - 1)]) << step;
        }
      }
    }
  }
}

// The exercise's formulas and the exercise typed as a problem (the compiled
// tape) march the same methods: their values agree to rounding.
TEST(SecondOrderMethods, TheTypedExerciseAgreesWithTheExercise) {
  const ProblemPreset& preset = *FindProblemPreset("exercise");
  const std::shared_ptr<const Problem> typed = ReadProblem(preset.Text());
  ASSERT_NE(TypedProblemOf(InputsOf(typed, 10)), nullptr);
  for (const bool toTolerance : {true, false}) {
    const RunResults ours = ComputePasses(InputsOf(nullptr, 1000, toTolerance));
    const RunResults theirs = ComputePasses(InputsOf(typed, 1000, toTolerance));
    for (const MethodDescription* method : {&kHeunMethod, &kTrapezoidMethod}) {
      SCOPED_TRACE(method->key);
      for (std::size_t i = 0; i < ours.T.size(); ++i) {
        ASSERT_NEAR(ours.Of(*method).Y[i], theirs.Of(*method).Y[i], 1e-12) << i;
        ASSERT_NEAR(ours.Of(*method).Z[i], theirs.Of(*method).Z[i], 1e-12) << i;
      }
      EXPECT_NEAR(ours.Of(*method).estimate, theirs.Of(*method).estimate, 1e-12);
    }
  }
}

TEST(SecondOrderMethods, TheBitsAreTheSameOnAnyNumberOfWorkers) {
  for (const std::shared_ptr<const Problem>& problem :
       {std::shared_ptr<const Problem>(), Preset("oscillator")}) {
    const RunInputs inputs = InputsOf(problem, 3000, true, 3, 1e-8);
    const RunResults alone = ComputePasses(inputs, {}, true, 0);
    ASSERT_EQ(alone.methods.size(), 4u);
    for (const int workers : {1, 4}) {
      const RunResults run = ComputePasses(inputs, {}, true, workers);
      for (std::size_t m = 0; m < run.methods.size(); ++m) {
        SCOPED_TRACE(run.methods[m].method->key);
        ASSERT_EQ(run.methods[m].Y.size(), alone.methods[m].Y.size());
        for (std::size_t i = 0; i < run.methods[m].Y.size(); ++i) {
          ASSERT_TRUE(SameBits(run.methods[m].Y[i], alone.methods[m].Y[i])) << i;
          ASSERT_TRUE(SameBits(run.methods[m].Z[i], alone.methods[m].Z[i])) << i;
        }
        EXPECT_TRUE(SameBits(run.methods[m].estimate, alone.methods[m].estimate));
      }
    }
    const ConvergenceStudy one = RunConvergenceStudy(inputs, {}, nullptr, 0);
    const ConvergenceStudy four = RunConvergenceStudy(inputs, {}, nullptr, 4);
    EXPECT_EQ(ConvergenceCsv(one), ConvergenceCsv(four));
  }
}

TEST(SecondOrderMethods, TheRowsAreFoundByTheirKeys) {
  EXPECT_EQ(ShippedMethods(), (MethodTable{&kExplicitMethod, &kImplicitMethod}));
  EXPECT_EQ(AllMethods(),
            (MethodTable{&kExplicitMethod, &kImplicitMethod, &kHeunMethod, &kTrapezoidMethod}));
  EXPECT_EQ(MethodsByKeys({"trapezoid", "explicit", "heun"}),
            (MethodTable{&kTrapezoidMethod, &kExplicitMethod, &kHeunMethod}));
  EXPECT_EQ(MethodsByKeys({}), MethodTable{});
  for (const char* key : {"euler", "", "Heun", "heun "}) {
    try {
      MethodsByKeys({"implicit", key});
      ADD_FAILURE() << "accepted " << key;
    } catch (const UnknownMethodKeyError& e) {
      EXPECT_EQ(e.key(), key);
    }
  }
  // Each curve of the four methods has a colour and a line of its own.
  std::vector<Rgb> colours;
  for (const MethodDescription* method : AllMethods())
    for (const CurveLook& curve : method->curves) {
      for (const Rgb& other : colours)
        EXPECT_FALSE(other.red == curve.colour.red && other.green == curve.colour.green &&
                     other.blue == curve.colour.blue)
            << curve.title;
      colours.push_back(curve.colour);
    }
  EXPECT_NE(kHeunMethod.curves[0].distinguishedLine, kTrapezoidMethod.curves[0].distinguishedLine);
  for (const MethodDescription* method : {&kHeunMethod, &kTrapezoidMethod}) {
    EXPECT_FALSE(method->controls);
    EXPECT_FALSE(method->caption);
  }
}

}  // namespace
