/*
 * Tests the check of a problem's exact solution against its equations and initial values. Each
 * case takes a preset's text, spoils or rescales some of it, reads it into a problem and runs the
 * check. The result is empty for a solution that passes; otherwise it names the failed part, the t
 * and the residual, which are compared with values worked out by hand and then with the message
 * made from them.
 */
#include "experiment/ExactSolutionCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "experiment/ErrorText.h"
#include "experiment/ProblemPresets.h"
#include "experiment/TextConversions.h"

namespace {

// Returns a fresh text by value, so each case can edit its own without touching the others.
ProblemText Oscillator() { return FindProblemPreset("oscillator")->Text(); }

// A wrong exact solution is reported with the equation it fails first, the t
// there and by how much; a solution right within rounding passes.
TEST(ExactSolutionCheck, AWrongSolutionNamesTheEquationTheTAndTheResidual) {
  const struct {
    const char* what;
    ProblemText text;
    std::optional<ExactSolutionPart> part;  // nothing: passes
    double t;
    double residual;
    const char* reportModeText;
  } cases[] = {
      {"the oscillator", Oscillator(), std::nullopt, 0, 0, ""},
      {"z of the wrong sign",
       [] {
         // At t = 0 sin(t) and -sin(t) are both 0, so z0 and y' = f still hold there. Only z' = g
         // fails: z' is cos(0) = 1 where g is -1, hence the residual of 2.
         ProblemText text = Oscillator();
         text.exactZ = "sin(t)";
         return text;
       }(),
       ExactSolutionPart::EquationZ, 0, 2,
       "the exact solution does not satisfy z' = g: at t = 0, |z'(t) - g| = 2.0000E+00"},
      {"y wrong from the fourth point on",
       [] {
         // The added term and its slope are both 0 at t = 0, so the initial value and the first
         // point pass and the error shows only later.
         ProblemText text = Oscillator();
         text.exactY = "cos(t) + 0.001*t^3";
         return text;
       }(),
       // y' - f = 0.003 t^2 exceeds 1e-9 of about 1 first at the second point
       // t = 20/32, where it is 1.171875e-3.
       ExactSolutionPart::EquationY, 0.625, 0.003 * 0.625 * 0.625,
       "the exact solution does not satisfy y' = f: at t = 0.625, |y'(t) - f| = 1.1719E-03"},
      {"y0 off the solution",
       [] {
         // cos(0) is 1, so a y0 of 1.1 is off by 0.1.
         ProblemText text = Oscillator();
         text.y0 = "1.1";
         return text;
       }(),
       ExactSolutionPart::InitialY, 0, 0.1,
       "the exact solution does not start at the initial value: |y(t0) - y0| = 1.0000E-01"},
      {"z0 off the solution",
       [] {
         ProblemText text = Oscillator();
         text.z0 = "-0.5";
         return text;
       }(),
       ExactSolutionPart::InitialZ, 0, 0.5,
       "the exact solution does not start at the initial value: |z(t0) - z0| = 5.0000E-01"},
      {"a constant of 8 digits",
       [] {
         // At t = 0 y is 999/999.00001, which misses 1 by about 1.0010E-08. That is small, yet
         // above the tolerance, so a constant cut to 8 digits is rejected.
         ProblemText text = FindProblemPreset("stiff")->Text();
         text.exactY = "(1000*exp(-t) - exp(-1000*t))/999.00001";
         text.exactZ = "1000*(exp(-1000*t) - exp(-t))/999.00001";
         return text;
       }(),
       ExactSolutionPart::InitialY, 0, 0.00001 / 999.00001,
       "the exact solution does not start at the initial value: |y(t0) - y0| = 1.0010E-08"},
      {"y0 rounded to 17 digits",
       [] {
         // Both components are scaled by a third, which still solves the equations. The typed y0
         // differs from 1/3 only by rounding, and the check must let that pass.
         ProblemText text = Oscillator();
         text.exactY = "cos(t)/3";
         text.exactZ = "-sin(t)/3";
         text.y0 = "0.33333333333333331";
         return text;
       }(),
       std::nullopt, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ExactSolutionMismatch> mismatch = CheckExactSolution(*ReadProblem(c.text));
    // The message dereferences the mismatch only when there is one, and shows what was reported
    // for a solution that should have passed.
    ASSERT_EQ(mismatch.has_value(), c.part.has_value())
        << (mismatch ? ExactSolutionMismatchText(ToldBy::ReportMode, *mismatch, ".") : "");
    if (!c.part) continue;
    EXPECT_EQ(mismatch->part, *c.part);
    // Exact comparison works because 0 and 0.625 = 5/8 have exact binary values.
    EXPECT_EQ(mismatch->t, c.t);
    // (relative to the rounding of values some 1e8 times the residual)
    EXPECT_NEAR(mismatch->residual, c.residual, 1e-9 * c.residual);
    EXPECT_EQ(mismatch->fault, FloatingPointFault::None);
    // The tolerance is relative: the residual is measured against the size reported with it, not
    // against a fixed bound.
    EXPECT_GT(mismatch->residual, kExactSolutionTolerance * mismatch->size);
    EXPECT_EQ(ExactSolutionMismatchText(ToldBy::ReportMode, *mismatch, "."), c.reportModeText);
    // The window's wording is not pinned down here, only that it contains t with the given
    // separator, such as 0,625.
    const std::string window = ExactSolutionMismatchText(ToldBy::Window, *mismatch, ",");
    EXPECT_NE(window.find(FloatToStr(mismatch->t, ",")), std::string::npos) << window;
  }
}

// A solution that cannot be computed somewhere on the interval is reported
// there with its fault; the flags are left clear.
TEST(ExactSolutionCheck, ASolutionThatFaultsIsReportedWithItsFault) {
  ProblemText text = Oscillator();
  text.t0 = "-1";
  text.t1 = "1";
  text.y0 = "0";
  // At t0 = -1 this is log(0), a pole, which raises the division-by-zero flag at the very start of
  // the interval.
  text.exactY = "log(t + 1)";
  const std::optional<ExactSolutionMismatch> mismatch = CheckExactSolution(*ReadProblem(text));
  ASSERT_TRUE(mismatch);
  EXPECT_EQ(mismatch->t, -1.0);
  EXPECT_EQ(mismatch->fault, FloatingPointFault::DivisionByZero);
  // With no value computed there is no residual to report; NaN stands for that, and the fault
  // tells why.
  EXPECT_TRUE(std::isnan(mismatch->residual));
  EXPECT_EQ(ExactSolutionMismatchText(ToldBy::ReportMode, *mismatch, "."),
            "the exact solution cannot be checked at t = -1: Floating point division by zero");
  // Floating-point flags stay raised until cleared, so one left behind could be blamed on a later,
  // unrelated computation.
  EXPECT_EQ(RaisedFloatingPointFault(), FloatingPointFault::None);
}

}  // namespace
