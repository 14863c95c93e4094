// Runs of a typed problem: the method rows march it on its own grid from its
// initial values, with its exact solution or none; a fault ends the method
// it occurs in and no other, and what shows the run leaves that method's
// cells empty from there; a method that leaves the sensible range is told
// from which t; the bits do not depend on the workers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "RecordingWindow.h"
#include "SameBits.h"
#include "experiment/ConvergenceStudy.h"
#include "experiment/ConvergenceTable.h"
#include "experiment/CsvText.h"
#include "experiment/ErrorText.h"
#include "experiment/ExperimentRun.h"
#include "experiment/LabReport.h"
#include "experiment/NewtonTrace.h"
#include "experiment/PinnedRuns.h"
#include "experiment/Problem.h"
#include "experiment/ProblemPresets.h"
#include "experiment/RecomputedPass.h"
#include "experiment/ResultsCsv.h"
#include "experiment/ResultsTable.h"
#include "experiment/RunPasses.h"
#include "experiment/SolutionErrors.h"

namespace {

// K keeps its default because a run to a tolerance reads only N and Eps. A null problem stands for
// the built-in exercise: the tests below pass nullptr for it.
RunInputs InputsOf(std::shared_ptr<const Problem> problem, int N, double Eps = 0.01) {
  RunInputs inputs;
  inputs.N = N;
  inputs.toTolerance = true;
  inputs.Eps = Eps;
  inputs.problem = std::move(problem);
  return inputs;
}

// The key must name an existing preset, since the result of the lookup is dereferenced at once.
std::shared_ptr<const Problem> Preset(const char* key) {
  return PresetProblem(*FindProblemPreset(key));
}

// y' = -50 (y - 0.5), z' = -50 (z - 0.5) + 0 log(y - 0.4) on [0, 1] from
// (1, 1), exactly y = z = 0.5 + 0.5 exp(-50 t): the explicit method
// overshoots below y = 0.4 while h > 1/40 (1 - 50 h < -0.2) and then takes
// the log of a negative; the implicit method stays above 0.5.
ProblemText LogProblemText(bool withExact = true) {
  // The fields are the name, y', z', t0, t1, y0, z0 and then the two exact formulas. The term
  // 0*log(y - 0.4) adds nothing to z' while the log is defined, so the exact solution stays
  // simple, yet evaluating it below y = 0.4 still raises a fault. Without the exact solution both
  // formulas are left empty together, as giving only one of them is an error.
  ProblemText text{"log",
                   "-50*(y - 0.5)",
                   "-50*(z - 0.5) + 0*log(y - 0.4)",
                   "0",
                   "1",
                   "1",
                   "1",
                   withExact ? "0.5 + 0.5*exp(-50*t)" : "",
                   withExact ? "0.5 + 0.5*exp(-50*t)" : ""};
  return text;
}

// The rows of a CSV text, each split at the commas outside quotes; a quoted
// field keeps its quotes.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  while (std::getline(lines, line)) {
    // getline splits at the line feed and leaves the carriage return of a CR LF ending, which
    // would otherwise become part of the last field of each row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The row starts with one empty field, so fields.back() is valid from the first character on.
    // A line of n separating commas gives n + 1 fields, empty ones included, which lets the tests
    // tell an empty cell from a missing column.
    std::vector<std::string>& fields = rows.emplace_back(1);
    bool quoted = false;
    for (const char c : line) {
      // The quote only flips the state and is then appended like any other character. A doubled
      // quote flips it twice and so leaves it unchanged.
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted)
        fields.emplace_back();
      else
        fields.back() += c;
    }
  }
  return rows;
}

std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
  for (std::size_t c = 0; c < header.size(); ++c)
    if (header[c] == name) return c;
  // ADD_FAILURE marks the test failed but does not stop it, so an index must still be returned. 0
  // keeps the caller's lookup inside any row that CsvRows made.
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// The same problem is marched twice, once built in and once read from its text. The grid must
// agree bit for bit, but the values only to a relative 1e-12.
TEST(ProblemRun, TheTypedExerciseAgreesWithTheExerciseToTwelveDigits) {
  const ProblemText text = FindProblemPreset("exercise")->Text();
  const std::shared_ptr<const Problem> typed = ReadProblem(text);
  // If the typed text were recognised as the built-in exercise, the comparison below would set the
  // same computation against itself and prove nothing.
  ASSERT_FALSE(typed->IsExercise());
  for (const int N : {1, 100, 10000}) {
    SCOPED_TRACE(N);
    const RunResults exercise = ComputePasses(InputsOf(nullptr, N));
    const RunResults run = ComputePasses(InputsOf(typed, N));
    ASSERT_EQ(run.T.size(), exercise.T.size());
    // The bound scales with b, the exercise's value: for b = 2 a difference of 2e-12 passes. For b
    // = 0 only an exact match does.
    const auto agree = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
    for (std::size_t i = 0; i < run.T.size(); ++i) {
      ASSERT_TRUE(SameBits(run.T[i], exercise.T[i])) << i;
      ASSERT_TRUE(agree(run.YExact[i], exercise.YExact[i])) << i;
      for (std::size_t m = 0; m < run.methods.size(); ++m) {
        ASSERT_TRUE(agree(run.methods[m].Y[i], exercise.methods[m].Y[i])) << m << " " << i;
        ASSERT_TRUE(agree(run.methods[m].Z[i], exercise.methods[m].Z[i])) << m << " " << i;
      }
    }
    for (std::size_t m = 0; m < run.methods.size(); ++m) {
      EXPECT_TRUE(agree(run.methods[m].endOfSecondPass[0], exercise.methods[m].endOfSecondPass[0]));
      EXPECT_FALSE(run.methods[m].unstableFrom);
      EXPECT_FALSE(run.methods[m].Failed());
    }
  }
}

// The stiff problem has parts that decay like exp(-t) and exp(-1000 t). An explicit step
// multiplies the fast one by 1 - 1000 h, so it grows while h > 1/500, that is for N below 500 on
// [0, 1]. N = 100 and N = 1000 lie on either side of that.
TEST(ProblemRun, TheStiffPresetShowsTheExplicitMethodUnstableBelowItsThreshold) {
  const std::shared_ptr<const Problem> stiff = Preset("stiff");
  // Without arrays there are no stored values to search afterwards, so unstableFrom and the end
  // values must come out of the march itself. Both ways have to give the same answers.
  for (const bool keepArrays : {true, false}) {
    SCOPED_TRACE(keepArrays ? "with arrays" : "without arrays");
    const RunResults at100 = ComputePasses(InputsOf(stiff, 100), {}, keepArrays);
    const MethodResults& explicitAt100 = at100.Of(kExplicitMethod);
    ASSERT_TRUE(explicitAt100.unstableFrom);
    // |1 - 1000 h| = 9 a step: the fast part of z, 1000/999 at first, passes
    // 10^6 times the largest value (1, y0) in its 7th step (9^6 < 10^6 < 9^7),
    // at t = 0.07.
    EXPECT_DOUBLE_EQ(*explicitAt100.unstableFrom, 0.07);
    // An implicit step divides the fast part by 1 + 1000 h = 11 here, so it dies out at the step
    // size that makes the explicit method blow up.
    const MethodResults& implicitAt100 = at100.Of(kImplicitMethod);
    EXPECT_FALSE(implicitAt100.unstableFrom);
    EXPECT_LT(LargerDifference(implicitAt100.end, at100.exactEnd), 1e-2);
    EXPECT_EQ(keepArrays, !at100.T.empty());

    // With h = 1/1000 the explicit factor 1 - 1000 h is 0 up to rounding, so the fast part is gone
    // after one step and only the slow part's error is left.
    const RunResults at1000 = ComputePasses(InputsOf(stiff, 1000), {}, keepArrays);
    for (const MethodResults& method : at1000.methods) {
      EXPECT_FALSE(method.unstableFrom) << method.method->key;
      EXPECT_LT(LargerDifference(method.end, at1000.exactEnd), 1e-2) << method.method->key;
    }
  }
  // This checks the wording alone: the t = 0.1 is passed in by hand and comes from neither run
  // above.
  EXPECT_EQ(UnstableMethodText(ToldBy::ReportMode, kExplicitMethod, 0.1, "."),
            "explicit method is unstable: its values leave any sensible range from t = 0.1");
}

TEST(ProblemRun, AFaultEndsItsMethodAloneAndTheRunSaysWhereItEnded) {
  const std::shared_ptr<const Problem> problem = ReadProblem(LogProblemText());
  RecordingWindow w;
  w.texts[EditField::Edit1] = "10";
  w.texts[EditField::Edit3] = "0,000001";
  RunResults r;
  // The fault is recorded in the failed method's results rather than thrown, so that the other
  // method can finish and the run can still be shown.
  ASSERT_NO_THROW(r = RunExperiment(w, ",", ShippedMethods(), problem));

  const MethodResults& failed = r.Of(kExplicitMethod);
  ASSERT_TRUE(failed.failure);
  // With h = 0.1 the first explicit step gives y = 1 - 0.1 * 25 = -1.5, computed from log(0.6),
  // which is fine. The second step needs log(-1.5 - 0.4) and faults, so it is named by its number
  // and the t it was to reach, 0.2. Points 0 and 1 keep their values, hence two value points.
  EXPECT_EQ(failed.failure->step, 2);
  EXPECT_DOUBLE_EQ(failed.failure->t, 0.2);
  EXPECT_EQ(failed.failure->fault, FloatingPointFault::InvalidOperation);
  EXPECT_EQ(failed.ValuePoints(), 2u);
  // The array keeps its full length of N + 1 points after a failure, and its tail holds no NaN.
  // Code that shows a run must therefore stop at ValuePoints() and not at the size of the array.
  EXPECT_EQ(failed.Y.size(), 11u);
  for (const double y : failed.Y) EXPECT_FALSE(std::isnan(y));
  const MethodResults& goesOn = r.Of(kImplicitMethod);
  EXPECT_FALSE(goesOn.Failed());
  EXPECT_EQ(goesOn.ValuePoints(), 11u);
  EXPECT_LT(LargerDifference(goesOn.end, r.exactEnd), 1e-2);

  // The message names the method, the step and t, before the four messages;
  // the failed method's caption has no estimate; the curves drawn end where
  // the values do.
  ASSERT_EQ(w.messages.size(), 5u);
  EXPECT_EQ(w.messages[0],
            MethodFailureText(ToldBy::Window, kExplicitMethod, *failed.failure, ","));
  EXPECT_NE(w.messages[0].find("Invalid floating point operation"), std::string::npos);
  EXPECT_NE(w.messages[0].find("на шаге 2, t = 0,2"), std::string::npos);
  EXPECT_EQ(MethodFailureText(ToldBy::ReportMode, kExplicitMethod, *failed.failure, "."),
            "explicit method: Invalid floating point operation at step 2, t = 0.2; no values "
            "after it");
  EXPECT_EQ(w.captions[0], "Е = —");
  EXPECT_NE(w.captions[1], "Е = —");
  EXPECT_EQ(w.SeriesPoints(1).size(), 2u);   // Y, explicit
  EXPECT_EQ(w.SeriesPoints(5).size(), 11u);  // Y, implicit

  // The data file: the explicit columns empty from grid point 2 on.
  const std::vector<std::vector<std::string>> rows = CsvRows(ResultsCsv(r, 1));
  // A header and the 11 grid points. Row i holds grid point i - 1, which is why the checks below
  // compare i - 1 with 2, the first point without a value.
  ASSERT_EQ(rows.size(), 12u);
  const std::size_t Y = Column(rows[0], "Y"), YImpl = Column(rows[0], "Y неявное");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), rows[0].size());
    EXPECT_EQ(rows[i][Y].empty(), i - 1 >= 2);
    EXPECT_FALSE(rows[i][YImpl].empty());
  }
  // The same file from a kept run's pass computed again.
  PinnedRuns pinned;
  // A kept run drops its arrays, so its columns in the file below have to be marched again, and
  // that march must end at the same point as the first one did.
  ASSERT_TRUE(pinned.Pin(std::make_shared<const RunResults>(r)));
  // This run has only 6 grid points, so the 12 lines expected below come from the longer kept run.
  RunResults other = ComputePasses(InputsOf(problem, 5, 1e-6));
  EXPECT_EQ(CsvRows(ResultsCsv(other, pinned.Labelled(","), 2)).size(), 12u);
  const std::vector<std::vector<std::string>> withKept =
      CsvRows(ResultsCsv(other, pinned.Labelled(","), 2));
  // The label contains a comma, so the header cell is written in quotes, and CsvRows keeps them.
  const std::size_t keptY = Column(withKept[0], "\"Y, N = 10\"");
  for (std::size_t i = 1; i < withKept.size(); ++i)
    EXPECT_EQ(withKept[i][keptY].empty(), i - 1 >= 2) << i;

  // The results table and the comparison of kept runs: empty cells.
  const ResultsTable table = MakeResultsTable(r, ",");
  // Cell 0 belongs to the explicit method and cell 1 to the implicit one. The labels must name the
  // end of this problem's own interval, Y(1), and never t = 2. The rfind from position 0 tests for
  // a prefix.
  for (const ResultsRow& row : table.rows) {
    EXPECT_EQ(row.cells[0].text, "") << row.label;
    EXPECT_EQ(row.label.find("(2)"), std::string::npos) << row.label;  // t1 = 1
    if (row.label.rfind("Y(1), N = 10", 0) == 0) {
      EXPECT_FALSE(row.cells[1].text.empty());
    }
  }
  // Row 0 is the kept run and column 3 its Y at the end of the interval, which the failed explicit
  // march never reached.
  const TextTable comparison = ComparisonTable(pinned, other, kExplicitMethod, ",");
  EXPECT_EQ(comparison.rows.at(0).at(3), "");
}

TEST(ProblemRun, TheConvergenceStudyLeavesAFailedMethodsCellsEmpty) {
  const std::shared_ptr<const Problem> problem = ReadProblem(LogProblemText());
  const ConvergenceStudy study = RunConvergenceStudy(InputsOf(problem, 10, 1e-6));
  ASSERT_EQ(study.levels.size(), std::size_t(kConvergenceLevels));
  // h = 1/10, 1/20, 1/40 overshoot (|1 - 50 h| > 1 or the sign flips); the
  // level of N = 40 has the failing march of 40 steps.
  for (std::size_t l = 0; l < study.levels.size(); ++l) {
    SCOPED_TRACE(study.levels[l].N);
    // The first explicit step gives y = 0.5 + 0.5 (1 - 50 h): -1.5 for N = 10, -0.25 for N = 20
    // and 0.375 for N = 40, each below 0.4, so the next log faults. For N = 80 it is 0.6875 and y
    // then falls towards 0.5 without crossing it.
    EXPECT_EQ(study.levels[l].Of(kExplicitMethod).failed, l < 3);
    EXPECT_FALSE(study.levels[l].Of(kImplicitMethod).failed);
  }
  const std::vector<std::vector<std::string>> rows = CsvRows(ConvergenceCsv(study));
  const std::size_t estimate = Column(rows[0], "explicit_estimate");
  const std::size_t error = Column(rows[0], "explicit_error");
  const std::size_t implicitError = Column(rows[0], "implicit_error");
  for (std::size_t l = 1; l < rows.size(); ++l) {
    SCOPED_TRACE(l);
    // Row 0 is the header, so rows 1 to 3 are the levels 0 to 2 that failed. The table further
    // down has no header among its rows, and there index 3 is the first level that succeeded.
    EXPECT_EQ(rows[l][estimate].empty(), l <= 3);
    EXPECT_EQ(rows[l][error].empty(), l <= 3);
    EXPECT_FALSE(rows[l][implicitError].empty());
  }
  const ConvergenceTable table = MakeConvergenceTable(study, ",");
  EXPECT_EQ(table.rows[0][2].shown, "");
  EXPECT_NE(table.rows[3][2].shown, "");
}

TEST(ProblemRun, WithoutAnExactSolutionTheEstimatesStayAndTheTrueErrorsAreEmpty) {
  const std::shared_ptr<const Problem> problem = ReadProblem(LogProblemText(false));
  ASSERT_EQ(problem->exact, nullptr);
  // With N = 100 the explicit factor 1 - 50 h is 0.5, so y stays above 0.5 and neither method
  // fails. Any empty cell below is then due to the absent exact solution alone.
  const RunResults r = ComputePasses(InputsOf(problem, 100, 1e-6));
  EXPECT_FALSE(r.hasExact);
  EXPECT_TRUE(r.YExact.empty());
  EXPECT_TRUE(r.ZExact.empty());
  EXPECT_EQ(r.T.size(), 101u);
  for (const ErrorCurves& errors : SignedErrors(r)) EXPECT_TRUE(errors.Y.empty());

  const ResultsTable table = MakeResultsTable(r, ",");
  EXPECT_FALSE(table.hasExact);
  for (const ResultsRow& row : table.rows) {
    // The search leaves out the first letter of the word, so that it matches whether the label
    // writes it as a capital or not.
    const bool needsExact = row.label.find("Точное") != std::string::npos ||
                            row.label.find("стинная") != std::string::npos;
    // The rows on iterations and on Eps are skipped, because the rule checked below, empty exactly
    // when the row needs the exact solution, is not claimed for them.
    if (row.label.find("Итераций") != std::string::npos ||
        row.label.find("Eps") != std::string::npos)
      continue;
    for (const ResultsCell& cell : row.cells) EXPECT_EQ(cell.text.empty(), needsExact) << row.label;
  }

  const std::vector<std::vector<std::string>> rows = CsvRows(ResultsCsv(r, 1));
  ASSERT_EQ(rows.size(), 102u);
  // The column stays in the header even though its cells are empty, so the layout of the file does
  // not depend on the problem.
  const std::size_t exactY = Column(rows[0], "Y точное");
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][exactY], "") << i;

  const ConvergenceStudy study = RunConvergenceStudy(InputsOf(problem, 100, 1e-6));
  EXPECT_FALSE(study.hasExact);
  const std::vector<std::vector<std::string>> levels = CsvRows(ConvergenceCsv(study));
  for (std::size_t l = 1; l < levels.size(); ++l) {
    // The estimate needs no exact solution and stays, while the true error and the order are left
    // out together.
    EXPECT_FALSE(levels[l][Column(levels[0], "implicit_estimate")].empty());
    EXPECT_TRUE(levels[l][Column(levels[0], "implicit_error")].empty());
    EXPECT_TRUE(levels[l][Column(levels[0], "implicit_order")].empty());
  }
  EXPECT_NE(ConvergenceNote(study).find(NoExactSolutionText(ToldBy::Window)), std::string::npos);
}

// The text of every paragraph, formula and table cell of a report.
std::string TextOf(const LabReport& report) {
  // Each piece ends with a line break, so a search cannot match text that runs from one piece into
  // the next. Headings and table headers are not collected.
  std::string text;
  for (const LabReportSection& section : report.sections)
    for (const LabReportBlock& block : section.blocks) {
      if (const auto* paragraph = std::get_if<LabReportParagraph>(&block))
        text += paragraph->text + "\n";
      if (const auto* formulas = std::get_if<LabReportFormulas>(&block))
        for (const std::string& line : formulas->lines) text += line + "\n";
      if (const auto* table = std::get_if<TextTable>(&block))
        for (const std::vector<std::string>& row : table->rows)
          for (const std::string& cell : row) text += cell + "\n";
    }
  return text;
}

TEST(ProblemRun, TheLabReportStatesTheTypedProblem) {
  for (const bool withExact : {true, false}) {
    SCOPED_TRACE(withExact);
    const RunInputs inputs = InputsOf(ReadProblem(LogProblemText(withExact)), 10, 1e-6);
    // The report is made from a run without arrays, so it may use only end values and counts, not
    // the curves.
    const RunResults r = ComputePasses(inputs, {}, false);
    const std::string text = TextOf(
        MakeLabReport(r, RunConvergenceStudy(inputs), TraceNewton(inputs), "3 января 2027", ","));
    EXPECT_NE(text.find("y′ = -50*(y - 0.5),"), std::string::npos);
    EXPECT_NE(text.find("z′ = -50*(z - 0.5) + 0*log(y - 0.4),"), std::string::npos);
    // This is the built-in exercise's equation, which must not appear in the report of a typed
    // problem.
    EXPECT_EQ(text.find("y′ = z / t"), std::string::npos);
    EXPECT_NE(text.find("h = (t1 − t0) / N = 0,1"), std::string::npos);
    // Comparing with withExact checks both directions: the formula is there when the problem has
    // one and absent when it has none.
    EXPECT_EQ(text.find("y(t) = 0.5 + 0.5*exp(-50*t),") != std::string::npos, withExact);
    EXPECT_EQ(text.find(NoExactSolutionText(ToldBy::Window)) != std::string::npos, !withExact);
    EXPECT_NE(text.find("Е = —"), std::string::npos);  // the explicit method's caption
  }
}

TEST(ProblemRun, TheBitsAreTheSameOnAnyNumberOfWorkers) {
  for (const char* key : {"nonlinear", "stiff", "oscillator"}) {
    SCOPED_TRACE(key);
    const RunInputs inputs = InputsOf(Preset(key), 3000, 1e-8);
    // The run with 0 workers is the reference that the runs with 1 and 4 are compared with bit for
    // bit, so a tolerance would hide a dependence on how the work is divided.
    const RunResults alone = ComputePasses(inputs, {}, true, 0);
    for (const int workers : {1, 4}) {
      const RunResults run = ComputePasses(inputs, {}, true, workers);
      ASSERT_EQ(run.T.size(), alone.T.size());
      for (std::size_t i = 0; i < run.T.size(); ++i) {
        ASSERT_TRUE(SameBits(run.T[i], alone.T[i]));
        ASSERT_TRUE(SameBits(run.YExact[i], alone.YExact[i]));
        for (std::size_t m = 0; m < run.methods.size(); ++m) {
          ASSERT_TRUE(SameBits(run.methods[m].Y[i], alone.methods[m].Y[i])) << i;
          ASSERT_TRUE(SameBits(run.methods[m].Z[i], alone.methods[m].Z[i])) << i;
        }
      }
      for (std::size_t m = 0; m < run.methods.size(); ++m)
        EXPECT_TRUE(SameBits(run.methods[m].estimate, alone.methods[m].estimate));
    }
    // The pass computed again has the run's bits too.
    const RecomputedPass pass(alone);
    PassStretch stretch;
    // Computes 500 points from grid point 2000 on, so entry k of the stretch is point 2000 + k of
    // the run. Starting in the middle shows that a stretch can be had apart from the points before
    // it.
    pass.Compute(2000, 500, stretch);
    for (std::size_t k = 0; k < 500; ++k)
      for (std::size_t m = 0; m < alone.methods.size(); ++m)
        ASSERT_TRUE(SameBits(stretch.points.methods[m].Y[k], alone.methods[m].Y[2000 + k]));
  }
}

TEST(ProblemRun, TheTraceStartsFromTheProblemsInitialValuesOnItsGrid) {
  const std::shared_ptr<const Problem> problem = Preset("nonlinear");
  const RunInputs inputs = InputsOf(problem, 300, 1e-10);
  const NewtonTrace trace = TraceNewton(inputs);
  const RunResults run = ComputePasses(inputs);
  ASSERT_EQ(trace.steps.size(), std::size_t(kNewtonTraceSteps));
  // Newton's iteration for the first step starts from the initial value, so its first iterate is
  // y0 itself.
  EXPECT_EQ(trace.steps[0].iterates[0].Y, problem->y0);
  for (const NewtonTraceStep& step : trace.steps) {
    EXPECT_TRUE(SameBits(step.t, run.T[std::size_t(step.step)]));
    EXPECT_TRUE(SameBits(step.Y, run.Of(kImplicitMethod).Y[std::size_t(step.step)]));
    // T and Y also hold the initial point, while stepIterations has one entry per step. Step 1 is
    // therefore at index 1 in the former and at index 0 here.
    EXPECT_EQ(step.iterations, run.Of(kImplicitMethod).stepIterations[std::size_t(step.step - 1)]);
  }
}

// Equality goes by what the problem says and not by the pointer: the stiff preset read anew from
// its text is the same input. The typed exercise differs from the built-in one, whose values it
// matches only to rounding, so a run of one must not stand for the other.
TEST(ProblemRun, RunsOfDifferentProblemsAreNeverTheSameInputs) {
  const RunInputs exercise = InputsOf(nullptr, 100);
  EXPECT_TRUE(SameInputs(exercise, InputsOf(SharedExerciseProblem(), 100)));
  const RunInputs stiff = InputsOf(Preset("stiff"), 100);
  EXPECT_FALSE(SameInputs(exercise, stiff));
  EXPECT_TRUE(SameInputs(stiff, InputsOf(ReadProblem(FindProblemPreset("stiff")->Text()), 100)));
  EXPECT_FALSE(SameInputs(stiff, InputsOf(Preset("oscillator"), 100)));
  // The exercise typed is a problem of its own.
  EXPECT_FALSE(
      SameInputs(exercise, InputsOf(ReadProblem(FindProblemPreset("exercise")->Text()), 100)));
}

}  // namespace
