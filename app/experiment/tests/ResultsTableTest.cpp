// The results table of a run: every cell from what the run handed back,
// written as the window writes numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "CorrectedByHand.h"
#include "RunOfInputs.h"
#include "experiment/ResultsTable.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"

namespace {

const ResultsRow& Row(const ResultsTable& table, const std::string& label) {
  for (const ResultsRow& row : table.rows)
    if (row.label == label) return row;
  ADD_FAILURE() << "no row " << label;
  static const ResultsRow none;
  return none;
}

double Value(const ResultsCell& cell) {
  EXPECT_TRUE(cell.value.has_value()) << cell.text;
  return cell.value.value_or(-1);
}

// A row of the table as the test expects it: both methods' values, which
// each cell must hold and show as the window writes numbers.
struct ExpectedRow {
  const char* label;
  double explicitValue, implicitValue;
};

template <std::size_t Rows>
void ExpectEachInItsOwnCells(const ResultsTable& t, const ExpectedRow (&expected)[Rows]) {
  for (const ExpectedRow& row : expected) {
    SCOPED_TRACE(row.label);
    const ResultsRow& shown = Row(t, row.label);
    EXPECT_EQ(Value(shown.cells.at(0)), row.explicitValue);
    EXPECT_EQ(Value(shown.cells.at(1)), row.implicitValue);
    EXPECT_EQ(shown.cells.at(0).text, FullNumberText(row.explicitValue, ","));
    EXPECT_EQ(shown.cells.at(1).text, FullNumberText(row.implicitValue, ","));
  }
}

TEST(ResultsTable, DefaultRun) {
  const RunResults r = RunOf({}).results;
  const ResultsTable t = MakeResultsTable(r, ",");
  EXPECT_EQ(t.inputs, "N = 100, окончание по условию, Eps = 0,01");
  EXPECT_EQ(t.columns, (std::vector<std::string>{"Явный", "Неявный"}));
  ASSERT_EQ(t.rows.size(), 19u);
  // The values the messages show, with the same digits.
  EXPECT_EQ(Row(t, "Y(2), N = 100").cells.at(0).text, "0,667392062399073");
  EXPECT_EQ(Row(t, "Z(2), N = 100").cells.at(0).text, "0,222166887141359");
  EXPECT_EQ(Row(t, "Y(2), 2N = 200").cells.at(0).text, "0,667028773378216");
  EXPECT_EQ(Row(t, "Z(2), 2N = 200").cells.at(0).text, "0,222194431119395");
  EXPECT_EQ(Row(t, "Точное y(2)").cells.at(1).text, "0,666666666666667");
  EXPECT_EQ(Row(t, "Точное z(2)").cells.at(0).text, "0,222222222222222");
  // The estimate before the captions round it to 0,0003633 and 0,0003593.
  const ResultsRow& estimate = Row(t, "Оценка погрешности (без округления)");
  EXPECT_EQ(Value(estimate.cells.at(0)), r.Of(kExplicitMethod).estimate);
  EXPECT_EQ(Value(estimate.cells.at(1)), r.Of(kImplicitMethod).estimate);
  EXPECT_EQ(estimate.cells.at(0).text.rfind("0,000363", 0), 0u) << estimate.cells.at(0).text;
  EXPECT_EQ(estimate.cells.at(1).text.rfind("0,000359", 0), 0u) << estimate.cells.at(1).text;
  EXPECT_GT(estimate.cells.at(0).text.size(), std::string("0,0003633").size());
  // Richardson's correction of each method, its Y and Z in long double from
  // the two passes, rounded once.
  const ResultsRow& correctedY = Row(t, "Y(2), уточнение Ричардсона 2·Y(2N) − Y(N)");
  const ResultsRow& correctedZ = Row(t, "Z(2), уточнение Ричардсона 2·Z(2N) − Z(N)");
  const CorrectedEnds byHand = CorrectedByHand(r);
  const TVector2& explicitCorrected = byHand.explicitMethod;
  const TVector2& implicitCorrected = byHand.implicitMethod;
  EXPECT_TRUE(SameBits(Value(correctedY.cells.at(0)), explicitCorrected[0]));
  EXPECT_TRUE(SameBits(Value(correctedZ.cells.at(0)), explicitCorrected[1]));
  EXPECT_TRUE(SameBits(Value(correctedY.cells.at(1)), implicitCorrected[0]));
  EXPECT_TRUE(SameBits(Value(correctedZ.cells.at(1)), implicitCorrected[1]));
  EXPECT_EQ(correctedY.cells.at(0).text, FullNumberText(explicitCorrected[0], ","));
  EXPECT_EQ(correctedY.cells.at(0).text.rfind("0,66666", 0), 0u) << correctedY.cells.at(0).text;
  const ResultsRow& correctedError = Row(t, "Истинная погрешность уточнения Ричардсона");
  EXPECT_EQ(Value(correctedError.cells.at(0)), LargerDifference(explicitCorrected, r.exactEnd));
  EXPECT_EQ(Value(correctedError.cells.at(1)), LargerDifference(implicitCorrected, r.exactEnd));
  // Second order: far below the 2N-step pass's error.
  for (const std::size_t cell : {0, 1})
    EXPECT_LT(Value(correctedError.cells.at(cell)) * 100,
              Value(Row(t, "Истинная погрешность, 2N = 200").cells.at(cell)));
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, наибольшее, N = 100").cells.at(1).text, "1");
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, среднее, 2N = 200").cells.at(1).text, "1");
  EXPECT_EQ(Row(t, "Eps достигнуто, N = 100").cells.at(1).text, "да");
  EXPECT_EQ(Row(t, "Eps достигнуто, N = 100").cells.at(0).text, "");
}

// A first-order method's error halves with the step, so the difference of
// the two passes is about half the true error with N steps; and the 2N-step
// error is about half the N-step error.
TEST(ResultsTable, TrueErrorsAndTheirRatioToTheEstimate) {
  for (const InputTexts& in : {InputTexts{}, InputTexts{"1000", false, "50"}}) {
    SCOPED_TRACE(in.n);
    const RunResults r = RunOf(in).results;
    const ResultsTable t = MakeResultsTable(r, ",");
    const std::string n = "N = " + in.n, n2 = "2N = " + std::to_string(2 * r.inputs.N);
    const ResultsRow& error = Row(t, "Истинная погрешность, " + n);
    const ResultsRow& error2 = Row(t, "Истинная погрешность, " + n2);
    EXPECT_EQ(Value(error.cells.at(0)), LargerDifference(r.Of(kExplicitMethod).end, r.exactEnd));
    EXPECT_EQ(Value(error2.cells.at(1)),
              LargerDifference(r.Of(kImplicitMethod).endOfSecondPass, r.exactEnd));
    for (const std::size_t cell : {0, 1}) {
      EXPECT_NEAR(Value(error2.cells.at(cell)) / Value(error.cells.at(cell)), 0.5, 0.01);
      const double ratio = Value(Row(t, "Оценка / истинная погрешность, " + n).cells.at(cell));
      EXPECT_NEAR(ratio, 0.5, 0.01);
      EXPECT_DOUBLE_EQ(ratio, Value(Row(t, "Оценка погрешности (без округления)").cells.at(cell)) /
                                  Value(error.cells.at(cell)));
    }
  }
}

// Below 0,0001, where the messages would write 3,6E-5, a number has the
// exponent of the convergence table: N = 1000, whose true errors are about
// 3,6E-05 and the errors of Richardson's correction far smaller; Eps as in
// the line of inputs.
TEST(ResultsTable, SmallNumbersWithTheExponentOfTheOtherViews) {
  const RunResults r = RunOf({"1000", true, "50", "1e-5"}).results;
  const ResultsTable t = MakeResultsTable(r, ",");
  EXPECT_EQ(t.inputs, "N = 1000, окончание по условию, Eps = 1E-05");
  const std::regex exponentOfTwoDigits("[1-9](,[0-9]+)?E-[0-9]{2}");
  for (const char* label :
       {"Истинная погрешность, N = 1000", "Истинная погрешность, 2N = 2000",
        "Оценка погрешности (без округления)", "Истинная погрешность уточнения Ричардсона"}) {
    SCOPED_TRACE(label);
    for (const std::size_t cell : {0, 1}) {
      const ResultsCell& shown = Row(t, label).cells.at(cell);
      EXPECT_LT(Value(shown), 1e-4);
      EXPECT_TRUE(std::regex_match(shown.text, exponentOfTwoDigits)) << shown.text;
      EXPECT_EQ(shown.text, FullNumberText(Value(shown), ","));
    }
  }
}

double TwoTo(int exponent) { return std::ldexp(1.0, exponent); }

// Made-up ends at t = 2 that all differ, so that a cell showing another
// cell's value shows the wrong number; in every method and pass one of Y and
// Z is the further from the exact values (by powers of 2, so that every
// difference is exact).
struct MadeUpEnds {
  const char* what;
  TVector2 explicitEnd, implicitEnd, explicitEndOfSecondPass, implicitEndOfSecondPass;
  double explicitError, implicitError, explicitErrorOfSecondPass, implicitErrorOfSecondPass;
};

// The exact values these ends are compared with.
constexpr TVector2 kMadeUpExact{0.5, 0.25};

RunResults RunWithEnds(const MadeUpEnds& ends) {
  RunResults r = RunOf({"4"}).results;
  r.exactEnd = kMadeUpExact;
  r.Of(kExplicitMethod).end = ends.explicitEnd;
  r.Of(kImplicitMethod).end = ends.implicitEnd;
  r.Of(kExplicitMethod).endOfSecondPass = ends.explicitEndOfSecondPass;
  r.Of(kImplicitMethod).endOfSecondPass = ends.implicitEndOfSecondPass;
  r.Of(kExplicitMethod).estimate = TwoTo(-7);
  r.Of(kImplicitMethod).estimate = TwoTo(-9);
  return r;
}

// Each value at t = 2 is in its own cell, and each true error is the larger
// of the method's Y and Z differences, whichever of the two it is.
TEST(ResultsTable, EveryEndValueAndTrueErrorInItsOwnCell) {
  const MadeUpEnds cases[] = {{"Z further",
                               {0.5 + TwoTo(-10), 0.25 - TwoTo(-6)},
                               {0.5 - TwoTo(-9), 0.25 + TwoTo(-5)},
                               {0.5 + TwoTo(-11), 0.25 - TwoTo(-7)},
                               {0.5 - TwoTo(-12), 0.25 + TwoTo(-4)},
                               TwoTo(-6),
                               TwoTo(-5),
                               TwoTo(-7),
                               TwoTo(-4)},
                              {"Y further",
                               {0.5 + TwoTo(-6), 0.25 - TwoTo(-10)},
                               {0.5 - TwoTo(-5), 0.25 + TwoTo(-9)},
                               {0.5 + TwoTo(-7), 0.25 - TwoTo(-11)},
                               {0.5 - TwoTo(-4), 0.25 + TwoTo(-12)},
                               TwoTo(-6),
                               TwoTo(-5),
                               TwoTo(-7),
                               TwoTo(-4)}};
  for (const MadeUpEnds& ends : cases) {
    SCOPED_TRACE(ends.what);
    const RunResults r = RunWithEnds(ends);
    const ResultsTable t = MakeResultsTable(r, ",");
    const ExpectedRow expected[] = {
        {"Y(2), N = 4", ends.explicitEnd[0], ends.implicitEnd[0]},
        {"Z(2), N = 4", ends.explicitEnd[1], ends.implicitEnd[1]},
        {"Y(2), 2N = 8", ends.explicitEndOfSecondPass[0], ends.implicitEndOfSecondPass[0]},
        {"Z(2), 2N = 8", ends.explicitEndOfSecondPass[1], ends.implicitEndOfSecondPass[1]},
        {"Точное y(2)", kMadeUpExact[0], kMadeUpExact[0]},
        {"Точное z(2)", kMadeUpExact[1], kMadeUpExact[1]},
        {"Истинная погрешность, N = 4", ends.explicitError, ends.implicitError},
        {"Истинная погрешность, 2N = 8", ends.explicitErrorOfSecondPass,
         ends.implicitErrorOfSecondPass},
        {"Оценка / истинная погрешность, N = 4",
         r.Of(kExplicitMethod).estimate / ends.explicitError,
         r.Of(kImplicitMethod).estimate / ends.implicitError},
    };
    ExpectEachInItsOwnCells(t, expected);
  }
}

// Richardson's correction from made-up ends whose errors do not halve
// exactly, so that the correction leaves a known error: in the explicit
// method Z the further from the exact values, in the implicit one Y.
TEST(ResultsTable, RichardsonsCorrectionOfEachMethodInItsOwnCells) {
  const MadeUpEnds ends{"correction",
                        {0.5 + TwoTo(-10), 0.25 - TwoTo(-6)},
                        {0.5 - TwoTo(-5), 0.25 + TwoTo(-9)},
                        {0.5 + TwoTo(-12), 0.25 - TwoTo(-8)},
                        {0.5 - TwoTo(-7), 0.25 + TwoTo(-11)},
                        0,
                        0,
                        0,
                        0};
  const ResultsTable t = MakeResultsTable(RunWithEnds(ends), ",");
  const ExpectedRow expected[] = {
      {"Y(2), уточнение Ричардсона 2·Y(2N) − Y(N)", 0.5 - TwoTo(-11), 0.5 + TwoTo(-6)},
      {"Z(2), уточнение Ричардсона 2·Z(2N) − Z(N)", 0.25 + TwoTo(-7), 0.25 - TwoTo(-10)},
      {"Истинная погрешность уточнения Ричардсона", TwoTo(-7), TwoTo(-6)},
  };
  ExpectEachInItsOwnCells(t, expected);
}

TEST(ResultsTable, FixedCountOfNone) {
  const RunResults r = RunOf({"100", false, "0"}).results;
  const ResultsTable t = MakeResultsTable(r, ".");
  EXPECT_EQ(t.inputs, "N = 100, фиксированное число итераций K = 0");
  EXPECT_EQ(Row(t, "Оценка погрешности (без округления)").cells.at(1).text, "0");
  EXPECT_EQ(Row(t, "Истинная погрешность, N = 100").cells.at(1).text.rfind("0.1666666666", 0), 0u);
  EXPECT_EQ(Row(t, "Оценка / истинная погрешность, N = 100").cells.at(1).text, "0");
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, наибольшее, N = 100").cells.at(1).text, "0");
  EXPECT_EQ(Row(t, "Eps достигнуто, 2N = 200").cells.at(1).text, "— (фиксированное K)");
}

TEST(ResultsTable, UnreachedToleranceAndAMeanBetweenCounts) {
  const RunResults unreached = RunOf({"10", true, "50", "1e-300"}).results;
  const ResultsTable t = MakeResultsTable(unreached, ",");
  EXPECT_EQ(t.inputs, "N = 10, окончание по условию, Eps = 1E-300");
  EXPECT_EQ(Row(t, "Eps достигнуто, N = 10").cells.at(1).text, "нет");
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, наибольшее, 2N = 20").cells.at(1).text, "100");

  // N = 20 with Eps 0,01: the first steps take two iterations, the others one.
  const RunResults mixed = RunOf({"20"}).results;
  const ResultsCell mean =
      Row(MakeResultsTable(mixed, ","), "Итераций Ньютона на шаг, среднее, N = 20").cells.at(1);
  EXPECT_GT(Value(mean), 1);
  EXPECT_LT(Value(mean), 2);
  EXPECT_EQ(mean.text, FullNumberText(mixed.Of(kImplicitMethod).iterations.mean, ","));
}

}  // namespace
