// The results table of a run: every cell from what the run handed back,
// written as the window writes numbers.

#include <gtest/gtest.h>

#include <string>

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

TEST(ResultsTable, DefaultRun) {
  const RunResults r = RunOf({}).results;
  const ResultsTable t = MakeResultsTable(r, ",");
  EXPECT_EQ(t.inputs, "N = 100, окончание по условию, Eps = 0,01");
  EXPECT_EQ(t.columns, (std::vector<std::string>{"Явный", "Неявный"}));
  ASSERT_EQ(t.rows.size(), 16u);
  // The values the messages show, with the same digits.
  EXPECT_EQ(Row(t, "Y(2), N = 100").explicitCell.text, "0,667392062399073");
  EXPECT_EQ(Row(t, "Z(2), N = 100").explicitCell.text, "0,222166887141359");
  EXPECT_EQ(Row(t, "Y(2), 2N = 200").explicitCell.text, "0,667028773378216");
  EXPECT_EQ(Row(t, "Z(2), 2N = 200").explicitCell.text, "0,222194431119395");
  EXPECT_EQ(Row(t, "Точное y(2)").implicitCell.text, "0,666666666666667");
  EXPECT_EQ(Row(t, "Точное z(2)").explicitCell.text, "0,222222222222222");
  // The estimate before the captions round it to 0,0003633 and 0,0003593.
  const ResultsRow& estimate = Row(t, "Оценка погрешности (без округления)");
  EXPECT_EQ(Value(estimate.explicitCell), r.explicitEstimate);
  EXPECT_EQ(Value(estimate.implicitCell), r.implicitEstimate);
  EXPECT_EQ(estimate.explicitCell.text.rfind("0,000363", 0), 0u) << estimate.explicitCell.text;
  EXPECT_EQ(estimate.implicitCell.text.rfind("0,000359", 0), 0u) << estimate.implicitCell.text;
  EXPECT_GT(estimate.explicitCell.text.size(), std::string("0,0003633").size());
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, наибольшее, N = 100").implicitCell.text, "1");
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, среднее, 2N = 200").implicitCell.text, "1");
  EXPECT_EQ(Row(t, "Eps достигнуто, N = 100").implicitCell.text, "да");
  EXPECT_EQ(Row(t, "Eps достигнуто, N = 100").explicitCell.text, "");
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
    EXPECT_EQ(Value(error.explicitCell), LargerDifference(r.explicitEnd, r.exactEnd));
    EXPECT_EQ(Value(error2.implicitCell), LargerDifference(r.implicitEndOfSecondPass, r.exactEnd));
    for (auto cell : {&ResultsRow::explicitCell, &ResultsRow::implicitCell}) {
      EXPECT_NEAR(Value(error2.*cell) / Value(error.*cell), 0.5, 0.01);
      const double ratio = Value(Row(t, "Оценка / истинная погрешность, " + n).*cell);
      EXPECT_NEAR(ratio, 0.5, 0.01);
      EXPECT_DOUBLE_EQ(
          ratio, Value(Row(t, "Оценка погрешности (без округления)").*cell) / Value(error.*cell));
    }
  }
}

TEST(ResultsTable, FixedCountOfNone) {
  const RunResults r = RunOf({"100", false, "0"}).results;
  const ResultsTable t = MakeResultsTable(r, ".");
  EXPECT_EQ(t.inputs, "N = 100, фиксированное число итераций K = 0");
  EXPECT_EQ(Row(t, "Оценка погрешности (без округления)").implicitCell.text, "0");
  EXPECT_EQ(Row(t, "Истинная погрешность, N = 100").implicitCell.text.rfind("0.1666666666", 0), 0u);
  EXPECT_EQ(Row(t, "Оценка / истинная погрешность, N = 100").implicitCell.text, "0");
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, наибольшее, N = 100").implicitCell.text, "0");
  EXPECT_EQ(Row(t, "Eps достигнуто, 2N = 200").implicitCell.text, "— (фиксированное K)");
}

TEST(ResultsTable, UnreachedToleranceAndAMeanBetweenCounts) {
  const RunResults unreached = RunOf({"10", true, "50", "1e-300"}).results;
  const ResultsTable t = MakeResultsTable(unreached, ",");
  EXPECT_EQ(t.inputs, "N = 10, окончание по условию, Eps = 1E-300");
  EXPECT_EQ(Row(t, "Eps достигнуто, N = 10").implicitCell.text, "нет");
  EXPECT_EQ(Row(t, "Итераций Ньютона на шаг, наибольшее, 2N = 20").implicitCell.text, "100");

  // N = 20 with Eps 0,01: the first steps take two iterations, the others one.
  const RunResults mixed = RunOf({"20"}).results;
  const ResultsCell mean =
      Row(MakeResultsTable(mixed, ","), "Итераций Ньютона на шаг, среднее, N = 20").implicitCell;
  EXPECT_GT(Value(mean), 1);
  EXPECT_LT(Value(mean), 2);
  EXPECT_EQ(mean.text, FloatToStr(mixed.iterations.mean, ","));
}

}  // namespace
