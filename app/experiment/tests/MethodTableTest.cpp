// The table of methods is the one place a method is described: a method
// defined in the tests alone (Heun's, HeunMethod.h) added to a run's table
// is marched by the run and the study, and shows in the results table, the
// convergence table and file, the comparison of kept runs, the data file and
// the lab report; the shipped methods' results stay the same bits beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "HeunMethod.h"
#include "RunOfInputs.h"
#include "experiment/ConvergenceStudy.h"
#include "experiment/ConvergenceTable.h"
#include "experiment/CsvText.h"
#include "experiment/Curves.h"
#include "experiment/LabReport.h"
#include "experiment/NewtonTrace.h"
#include "experiment/PinnedRuns.h"
#include "experiment/ResultsCsv.h"
#include "experiment/ResultsTable.h"
#include "experiment/RunPasses.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"

namespace {

RunInputs InputsWith(const MethodTable& methods, int N = 100) {
  RunInputs inputs;
  inputs.N = N;
  inputs.Eps = 0.01;
  inputs.methods = methods;
  return inputs;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

bool SameBits(const TVector2& a, const TVector2& b) {
  return ::SameBits(a[0], b[0]) && ::SameBits(a[1], b[1]);
}

// Heun's method by hand, in plain long double, to its end at t = 2.
TVector2 HeunByHand(int n) {
  const long double h = StepSize(n);
  long double y = kInitialY, z = kInitialZ;
  for (int i = 0; i < n; ++i) {
    const TVector2 next =
        heun::Step(static_cast<double>(h), GridPoint(i, StepSize(n)), GridPoint(i + 1, StepSize(n)),
                   {static_cast<double>(y), static_cast<double>(z)});
    y = next[0];
    z = next[1];
  }
  return {static_cast<double>(y), static_cast<double>(z)};
}

// Its curves come after the designed ones, on series and check boxes
// numbered after the designed ones, wherever it stands in the table; the
// exact solution's stay after the first method's.
TEST(MethodTable, CurvesOfAMethodWithoutDesignedControlsComeAfterTheDesignedOnes) {
  const struct {
    const char* what;
    MethodTable methods;
    std::vector<std::string> titles;
    std::vector<int> series, boxes;
  } cases[] = {
      {"after the shipped two",
       WithHeun(),
       {"Y", "Z", "Y точное", "Z точное", "Y неявное", "Z неявное", "Y Хойна", "Z Хойна"},
       {0, 1, 2, 3, 4, 5, 6, 7},
       {0, 1, 2, 3, 4, 5, 7, 8}},
      {"first",
       {&kUnshippedHeunMethod, &kExplicitMethod},
       {"Y Хойна", "Z Хойна", "Y точное", "Z точное", "Y", "Z"},
       {6, 7, 2, 3, 0, 1},
       {7, 8, 2, 3, 0, 1}},
      {"alone",
       {&kUnshippedHeunMethod},
       {"Y Хойна", "Z Хойна", "Y точное", "Z точное"},
       {6, 7, 2, 3},
       {7, 8, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CurveDescription> curves = CurvesOf(c.methods);
    ASSERT_EQ(curves.size(), c.titles.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(curves[k].title, c.titles[k]);
      EXPECT_EQ(curves[k].csvColumn, c.titles[k]);
      EXPECT_EQ(static_cast<int>(curves[k].series), c.series[k]);
      EXPECT_EQ(static_cast<int>(curves[k].box), c.boxes[k]);
    }
  }
  EXPECT_EQ(ResultsCsvHeader(WithHeun()),
            "t,Y,Z,Y точное,Z точное,Y неявное,Z неявное,Y Хойна,Z Хойна\r\n");
}

// The run marches it beside the shipped ones, whose results stay the same
// bits, and shows its curves where its check boxes ask for them; its
// estimate has no caption.
TEST(MethodTable, ARunMarchesAMethodAddedToItsTable) {
  for (const InputTexts& in : {InputTexts{}, InputTexts{"3000", false, "3"}}) {
    SCOPED_TRACE(in.n);
    const RecordedRun shipped = RunOf(in);
    RecordedRun run = RunOf(in, true, WithHeun());
    const RunResults& r = run.results;
    ASSERT_EQ(r.methods.size(), 3u);
    EXPECT_EQ(r.methods[2].method, &kUnshippedHeunMethod);
    for (const MethodDescription* method : ShippedMethods()) {
      SCOPED_TRACE(method->key);
      EXPECT_TRUE(SameBits(r.Of(*method).end, shipped.results.Of(*method).end));
      EXPECT_TRUE(
          SameBits(r.Of(*method).endOfSecondPass, shipped.results.Of(*method).endOfSecondPass));
      EXPECT_TRUE(::SameBits(r.Of(*method).estimate, shipped.results.Of(*method).estimate));
    }
    EXPECT_EQ(r.iterationCount, shipped.results.iterationCount);
    const MethodResults& heun = r.Of(kUnshippedHeunMethod);
    const std::size_t N = std::size_t(r.inputs.N);
    ASSERT_EQ(heun.Y.size(), N + 1);
    EXPECT_TRUE(SameBits(heun.end, HeunByHand(r.inputs.N)));
    EXPECT_TRUE(SameBits(heun.endOfSecondPass, HeunByHand(2 * r.inputs.N)));
    EXPECT_TRUE(SameBits({heun.Y[N], heun.Z[N]}, heun.end));
    EXPECT_TRUE(heun.stepIterations.empty());
    // Second order: far closer to the exact values than the explicit method.
    EXPECT_LT(LargerDifference(heun.end, r.exactEnd) * 50,
              LargerDifference(r.Of(kExplicitMethod).end, r.exactEnd));
    EXPECT_TRUE(::SameBits(heun.estimate, LargerDifference(heun.end, heun.endOfSecondPass)));

    // Its series were emptied and drawn, its check boxes read, as the
    // designed ones.
    const RecordingWindow& w = run.window;
    for (const char* entry :
         {"clear Series7", "clear Series8", "checked CheckBox8", "checked CheckBox9"})
      EXPECT_EQ(w.Count(entry), 1) << entry;
    EXPECT_LT(w.Last("clear Series8"), w.First("checked CheckBox7"));
    EXPECT_LT(w.Last("checked CheckBox9"), w.First("point"));
    ASSERT_EQ(w.SeriesPoints(7).size(), N + 1);
    EXPECT_EQ(w.SeriesPoints(7).back().second, heun.end[0]);
    EXPECT_EQ(w.SeriesPoints(8).back().second, heun.end[1]);
    // The designed captions only, as with the shipped table.
    EXPECT_EQ(w.captions, shipped.window.captions);
    EXPECT_EQ(w.messages, shipped.window.messages);

    // A check box left unchecked leaves its curve undrawn.
    run = {};
    run.window.SetChecked(9, false);
    run.window.texts[EditField::Edit1] = in.n;
    run.window.texts[EditField::Edit2] = in.k;
    run.window.SetChecked(7, in.toTolerance);
    run.results = RunExperiment(run.window, ",", WithHeun());
    EXPECT_EQ(run.window.SeriesPoints(7).size(), N + 1);
    EXPECT_TRUE(run.window.SeriesPoints(8).empty());
  }
}

// Any number of workers computes the same bits, its arrays or none.
TEST(MethodTable, SameBitsOnAnyNumberOfWorkers) {
  const RunResults alone = ComputePasses(InputsWith(WithHeun(), 3000), {}, true, 0);
  for (const bool keepArrays : {true, false})
    for (const int workers : {1, 3, 8}) {
      SCOPED_TRACE(testing::Message() << workers << (keepArrays ? " workers, arrays" : ""));
      const RunResults r = ComputePasses(InputsWith(WithHeun(), 3000), {}, keepArrays, workers);
      for (std::size_t m = 0; m < r.methods.size(); ++m) {
        EXPECT_TRUE(SameBits(r.methods[m].end, alone.methods[m].end));
        EXPECT_TRUE(SameBits(r.methods[m].endOfSecondPass, alone.methods[m].endOfSecondPass));
        if (keepArrays) {
          EXPECT_EQ(r.methods[m].Z, alone.methods[m].Z);
        }
      }
    }
}

// Its faults take their place in the run's order: the N-step pass in the
// table's order, then the 2N-step pass; an Eps rejected comes before the
// first method that uses Newton's method, after those before it.
TEST(MethodTable, FaultsInTheOrderOfTheTable) {
  const TVector2 fine{kInitialY, kInitialZ}, divides{1, 0.25}, invalid{1, 0};
  const std::exception_ptr epsRejected =
      std::make_exception_ptr(std::runtime_error("Eps rejected"));
  const MethodTable heunBeforeImplicit{&kExplicitMethod, &kUnshippedHeunMethod, &kImplicitMethod};
  const struct {
    const char* what;
    MethodTable methods;
    MarchStarts start;
    std::exception_ptr inputError;
    std::string message;
  } cases[] = {
      {"Heun N before explicit 2N",
       WithHeun(),
       {{fine, fine, divides}, {invalid, fine, fine}},
       nullptr,
       "Floating point division by zero"},
      {"implicit N before Heun N",
       WithHeun(),
       {{fine, invalid, divides}, {}},
       nullptr,
       "Invalid floating point operation"},
      {"Heun 2N alone",
       WithHeun(),
       {{}, {fine, fine, invalid}},
       nullptr,
       "Invalid floating point operation"},
      {"Heun N before the Eps",
       heunBeforeImplicit,
       {{fine, divides, invalid}, {}},
       epsRejected,
       "Floating point division by zero"},
      {"the Eps after Heun N", heunBeforeImplicit, {{}, {}}, epsRejected, "Eps rejected"},
  };
  for (const auto& c : cases) {
    for (const int workers : {0, 1, 3, 8}) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << workers << " workers");
      RunPasses passes({InputsWith(c.methods, 3000), c.inputError}, c.start, true, workers);
      EXPECT_EQ(ErrorOfBothPasses(passes), c.message);
    }
  }
}

// The results table has a column for it: its values, errors, estimate and
// correction, no Newton counts.
TEST(MethodTable, ResultsTableHasAColumnForIt) {
  const RunResults r = RunOf({}, true, WithHeun()).results;
  const ResultsTable table = MakeResultsTable(r, ",");
  EXPECT_EQ(table.columns, (std::vector<std::string>{"Явный", "Неявный", "Хойн"}));
  const MethodResults& heun = r.Of(kUnshippedHeunMethod);
  const auto cell = [&](const std::string& label) {
    for (const ResultsRow& row : table.rows)
      if (row.label == label) return row.cells.at(2);
    ADD_FAILURE() << "no row " << label;
    return ResultsCell{};
  };
  EXPECT_EQ(cell("Y(2), N = 100").text, FullNumberText(heun.end[0], ","));
  EXPECT_EQ(cell("Z(2), 2N = 200").text, FullNumberText(heun.endOfSecondPass[1], ","));
  EXPECT_EQ(cell("Истинная погрешность, N = 100").value, LargerDifference(heun.end, r.exactEnd));
  EXPECT_EQ(cell("Оценка погрешности (без округления)").value, heun.estimate);
  EXPECT_EQ(cell("Итераций Ньютона на шаг, наибольшее, N = 100").text, "");
  EXPECT_EQ(cell("Eps достигнуто, 2N = 200").text, "");
  for (const ResultsRow& row : table.rows) EXPECT_EQ(row.cells.size(), 3u) << row.label;
  const TextTable text = ResultsTextTable(table);
  EXPECT_EQ(text.headers.back(), "Хойн");
  EXPECT_EQ(text.numberColumns, (std::vector<int>{1, 2, 3}));
}

// The study marches it at every level: second order, and its five columns
// after the twelve of the shipped methods, which keep their values.
TEST(MethodTable, ConvergenceStudyAndFileHaveIt) {
  const RunInputs shipped = InputsWith(ShippedMethods());
  const ConvergenceStudy plain = RunConvergenceStudy(shipped);
  const ConvergenceStudy study = RunConvergenceStudy(InputsWith(WithHeun()));
  ASSERT_EQ(study.levels.size(), plain.levels.size());
  for (std::size_t l = 0; l < study.levels.size(); ++l) {
    const MethodConvergence& heun = study.levels[l].Of(kUnshippedHeunMethod);
    const RunResults run = ComputePasses(InputsWith(WithHeun(), study.levels[l].N), {}, false);
    EXPECT_TRUE(::SameBits(heun.estimate, run.Of(kUnshippedHeunMethod).estimate)) << l;
    if (l + 2 < study.levels.size()) {
      EXPECT_NEAR(*heun.order, 2, 0.1) << l;
    }
  }
  const std::vector<std::string> lines = Split(ConvergenceCsv(study), "\n");
  const std::vector<std::string> plainLines = Split(ConvergenceCsv(plain), "\n");
  ASSERT_EQ(lines.size(), plainLines.size());
  EXPECT_EQ(lines[0], plainLines[0] +
                          ",heun_estimate,heun_error,heun_order,heun_richardson_error,"
                          "heun_richardson_order");
  for (std::size_t l = 1; l + 1 < lines.size(); ++l) {
    const std::vector<std::string> fields = Split(lines[l], ",");
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(lines[l].substr(0, plainLines[l].size() + 1), plainLines[l] + ",");
    const MethodConvergence& heun = study.levels[l - 1].Of(kUnshippedHeunMethod);
    EXPECT_EQ(fields[12], CsvNumber(heun.estimate));
    EXPECT_EQ(fields[13], CsvNumber(heun.trueError));
    EXPECT_EQ(fields[15], CsvNumber(heun.richardsonError));
  }
  // A table of one method: its five columns alone.
  EXPECT_EQ(Split(Split(ConvergenceCsv(RunConvergenceStudy(InputsWith({&kUnshippedHeunMethod}))),
                        "\n")[0],
                  ","),
            (std::vector<std::string>{"N", "h", "heun_estimate", "heun_error", "heun_order",
                                      "heun_richardson_error", "heun_richardson_order"}));

  const ConvergenceTable table = MakeConvergenceTable(study, ",");
  ASSERT_EQ(table.headers.size(), 2u + 3 * 5);
  EXPECT_EQ(table.headers[12], "Оценка,\nметод Хойна");
  EXPECT_EQ(table.headers.back(), "Порядок уточнения,\nметод Хойна");
  EXPECT_EQ(MakeConvergenceTable(study, kUnshippedHeunMethod, ",").headers.size(), 7u);
}

// A run of it kept for comparison has its row in its comparison table and
// its columns in the data file, computed again with the arrays' bits.
TEST(MethodTable, KeptRunsAndTheDataFileHaveIt) {
  PinnedRuns pinned;
  const auto kept = std::make_shared<const RunResults>(RunOf({"3000"}, true, WithHeun()).results);
  ASSERT_TRUE(pinned.Pin(kept));
  // The same inputs with another table are other inputs.
  EXPECT_FALSE(SameInputs(kept->inputs, RunOf({"3000"}).results.inputs));
  const RunResults last = RunOf({"10"}, true, WithHeun()).results;
  const TextTable comparison = ComparisonTable(pinned, last, kUnshippedHeunMethod, ",");
  ASSERT_EQ(comparison.rows.size(), 2u);
  EXPECT_EQ(comparison.rows[0][3], FullNumberText(kept->Of(kUnshippedHeunMethod).end[0], ","));
  EXPECT_EQ(comparison.rows[1][4], FullNumberText(last.Of(kUnshippedHeunMethod).end[1], ","));

  // Its own file from its arrays, and the kept run's columns computed again:
  // the same numbers.
  const std::vector<std::string> own = Split(ResultsCsv(*kept), "\r\n");
  const std::vector<std::string> withKept = Split(ResultsCsv(last, pinned.Labelled(",")), "\r\n");
  ASSERT_EQ(withKept.size(), own.size());
  EXPECT_EQ(withKept[0],
            "t,Y,Z,Y точное,Z точное,Y неявное,Z неявное,Y Хойна,Z Хойна,\"t, N = 3000\","
            "\"Y, N = 3000\",\"Z, N = 3000\",\"Y точное, N = 3000\",\"Z точное, N = 3000\","
            "\"Y неявное, N = 3000\",\"Z неявное, N = 3000\",\"Y Хойна, N = 3000\","
            "\"Z Хойна, N = 3000\"");
  for (std::size_t i = 1; i + 1 < own.size(); ++i) {
    const std::vector<std::string> fields = Split(withKept[i], ",");
    ASSERT_EQ(fields.size(), 18u) << i;
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 9, fields.end()), Split(own[i], ",")) << i;
  }
  EXPECT_EQ(Split(own[1 + 3000], ",").at(7), CsvNumber(kept->Of(kUnshippedHeunMethod).end[0]));
}

// The lab report shows it in each of its tables of methods: the results
// table's column, a convergence table, a comparison table; its signed errors
// along t come with the others'.
TEST(MethodTable, TheLabReportShowsIt) {
  const RunResults r = RunOf({}, true, WithHeun()).results;
  LabReport report =
      MakeLabReport(r, RunConvergenceStudy(r.inputs), TraceNewton(r.inputs), "today", ",");
  PinnedRuns pinned;
  ASSERT_TRUE(
      pinned.Pin(std::make_shared<const RunResults>(RunOf({"20"}, true, WithHeun()).results)));
  AddComparison(report, pinned, r, ",");
  std::vector<std::string> paragraphs, headers;
  for (const LabReportSection& section : report.sections)
    for (const LabReportBlock& block : section.blocks) {
      if (const auto* p = std::get_if<LabReportParagraph>(&block)) paragraphs.push_back(p->text);
      if (const auto* t = std::get_if<TextTable>(&block))
        headers.insert(headers.end(), t->headers.begin(), t->headers.end());
    }
  EXPECT_EQ(std::count(paragraphs.begin(), paragraphs.end(), "Метод Хойна:"), 2);
  EXPECT_EQ(std::count(paragraphs.begin(), paragraphs.end(), "Явный метод:"), 2);
  EXPECT_EQ(std::count(headers.begin(), headers.end(), "Хойн"), 1);
  EXPECT_EQ(std::count(headers.begin(), headers.end(), "Оценка,\nметод Хойна"), 1);

  const std::vector<ErrorCurves> errors = SignedErrors(r);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[2].method, &kUnshippedHeunMethod);
  EXPECT_EQ(errors[2].Y.back(), SignedError(r.Of(kUnshippedHeunMethod).end[0], r.exactEnd[0]));
}

// The trace is of the first method that uses Newton's method, wherever it
// stands; a table without one has no trace.
TEST(MethodTable, TheTraceIsOfTheFirstNewtonMethod) {
  const NewtonTrace shipped = TraceNewton(InputsWith(ShippedMethods()));
  const NewtonTrace heunFirst = TraceNewton(InputsWith({&kUnshippedHeunMethod, &kImplicitMethod}));
  EXPECT_EQ(heunFirst.method, &kImplicitMethod);
  ASSERT_EQ(heunFirst.steps.size(), shipped.steps.size());
  EXPECT_EQ(heunFirst.steps.back().Y, shipped.steps.back().Y);
  const NewtonTrace none = TraceNewton(InputsWith({&kExplicitMethod, &kUnshippedHeunMethod}));
  EXPECT_EQ(none.method, nullptr);
  EXPECT_TRUE(none.steps.empty());
  EXPECT_EQ(ComputePasses(InputsWith({&kExplicitMethod, &kUnshippedHeunMethod})).iterationCount, 0);
}

}  // namespace
