// Runs kept for comparison: which can be kept, how many, what they are
// called, and what the lab report and the data file say of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "HeunMethod.h"
#include "RunOfInputs.h"
#include "experiment/CsvText.h"
#include "experiment/LabReport.h"
#include "experiment/PinnedRuns.h"
#include "experiment/ResultsCsv.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"

namespace {

// Performs the run and wraps its results in the shared, constant form that Pin takes. With
// showsCurves false the results are those of a run without curves, which may not be kept.
std::shared_ptr<const RunResults> Kept(const InputTexts& in, bool showsCurves = true) {
  return std::make_shared<const RunResults>(RunOf(in, showsCurves).results);
}

// Changes N alone; the other texts keep their defaults, which the labels below show to be
// tolerance mode with Eps = 0,01.
InputTexts Steps(const std::string& n) {
  InputTexts in;
  in.n = n;
  return in;
}

// The mode has to be switched as well, since K is not what a tolerance run stops by.
InputTexts Fixed(const std::string& n, const std::string& k) {
  InputTexts in = Steps(n);
  in.toTolerance = false;
  in.k = k;
  return in;
}

// Leaves the mode alone and so relies on tolerance being the default of InputTexts.
InputTexts Tolerance(const std::string& n, const std::string& eps) {
  InputTexts in = Steps(n);
  in.eps = eps;
  return in;
}

// Gives the N of each kept run in the order kept, oldest first, so one comparison checks both
// which runs remain and their order.
std::vector<int> StepCounts(const PinnedRuns& pinned) {
  std::vector<int> counts;
  for (const auto& run : pinned.Runs()) counts.push_back(run->inputs.N);
  return counts;
}

// Splits at CRLF only. Text after the last CRLF is dropped, so a file whose last line is not ended
// comes out one line short, and a bare line feed does not split.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find("\r\n", begin)) != std::string::npos; begin = at + 2)
    lines.push_back(text.substr(begin, at - begin));
  return lines;
}

// Splits a CSV line at the commas outside quotes and removes the quotes: "t, N = 10",1 gives the
// two fields t, N = 10 and 1. A doubled quote inside a field would vanish, so it suits only titles
// without quotes.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it. Adding it here also keeps an empty one at the end, which
  // the column counts below depend on.
  fields.push_back(field);
  return fields;
}

}  // namespace

// At most three runs are kept, a fourth dropping the oldest; a run whose
// inputs a kept run has, or one that kept no curves, changes nothing.
TEST(PinnedRuns, KeepsThreeDistinctRunsWithCurves) {
  PinnedRuns pinned;
  // Pin tells by its result whether the run was added.
  for (const char* n : {"10", "20", "40"}) EXPECT_TRUE(pinned.Pin(Kept(Steps(n))));
  EXPECT_EQ(StepCounts(pinned), (std::vector<int>{10, 20, 40}));
  EXPECT_FALSE(pinned.Pin(Kept(Steps("20"))));  // the same inputs: the same results
  EXPECT_FALSE(pinned.Pin(Kept(Steps("80"), false)));
  EXPECT_FALSE(pinned.Pin(nullptr));
  EXPECT_EQ(StepCounts(pinned), (std::vector<int>{10, 20, 40}));
  // The fourth run pushes out N = 10, the oldest.
  EXPECT_TRUE(pinned.Pin(Kept(Steps("80"))));
  EXPECT_EQ(StepCounts(pinned), (std::vector<int>{20, 40, 80}));
  EXPECT_TRUE(pinned.Pin(Kept(Tolerance("20", "0,001"))));  // same N, another Eps
  // True although three runs are already kept: being full is no obstacle, as the oldest gives way.
  // Only the stopping rule sets this run apart from the kept one with N = 20.
  EXPECT_TRUE(pinned.CanPin(*Kept(Fixed("20", "3"))));
  EXPECT_FALSE(pinned.CanPin(*Kept(Tolerance("20", "0,001"))));
  pinned.Clear();
  EXPECT_TRUE(pinned.Empty());
  EXPECT_TRUE(pinned.CanPin(*Kept(Steps("20"))));
}

// Each unequal pair differs in one thing: the count, N, the mode or Eps. The equal pairs come from
// separate runs, so it is the values that are compared and not the objects.
TEST(PinnedRuns, SameInputsComparesWhatTheModeReads) {
  const auto inputs = [](const InputTexts& in) { return RunOf(in).results.inputs; };
  EXPECT_TRUE(SameInputs(inputs(Fixed("10", "3")), inputs(Fixed("10", "3"))));
  EXPECT_FALSE(SameInputs(inputs(Fixed("10", "3")), inputs(Fixed("10", "4"))));
  EXPECT_FALSE(SameInputs(inputs(Fixed("10", "3")), inputs(Fixed("11", "3"))));
  EXPECT_FALSE(SameInputs(inputs(Fixed("10", "3")), inputs(Steps("10"))));
  EXPECT_TRUE(SameInputs(inputs(Tolerance("10", "0,001")), inputs(Tolerance("10", "0,001"))));
  EXPECT_FALSE(SameInputs(inputs(Tolerance("10", "0,001")), inputs(Tolerance("10", "0,01"))));
}

// Two runs compute the same only when they read the same N, the same
// stopping rule and the same K (fixed count) or Eps (tolerance), each on its
// own; the field the rule does not read, equal or not, changes nothing. A
// tolerance run and a fixed run are never the same, whatever their fields.
struct SamenessCase {
  const char* name;
  RunInputs a, b;
  bool same;
};

void PrintTo(const SamenessCase& c, std::ostream* os) { *os << c.name; }

RunInputs FixedInputs(int N, int K, double Eps) { return {N, false, K, Eps}; }
RunInputs ToleranceInputs(int N, double Eps, int K) { return {N, true, K, Eps}; }

const SamenessCase kSamenessCases[] = {
    {"FixedAlike", FixedInputs(10, 3, 0), FixedInputs(10, 3, 0), true},
    {"FixedOtherUnusedEps", FixedInputs(10, 3, 0.01), FixedInputs(10, 3, 0.001), true},
    {"FixedOtherK", FixedInputs(10, 3, 0.01), FixedInputs(10, 4, 0.01), false},
    {"FixedOtherN", FixedInputs(10, 3, 0.01), FixedInputs(11, 3, 0.01), false},
    {"ToleranceAlike", ToleranceInputs(10, 0.01, 0), ToleranceInputs(10, 0.01, 0), true},
    {"ToleranceOtherUnusedK", ToleranceInputs(10, 0.01, 3), ToleranceInputs(10, 0.01, 50), true},
    {"ToleranceOtherEps", ToleranceInputs(10, 0.01, 3), ToleranceInputs(10, 0.001, 3), false},
    {"ToleranceNearestOtherEps", ToleranceInputs(10, 0.01, 3),
     ToleranceInputs(10, std::nextafter(0.01, 1.0), 3), false},
    {"ToleranceOtherN", ToleranceInputs(10, 0.01, 3), ToleranceInputs(11, 0.01, 3), false},
    {"RulesApartAllElseEqual", ToleranceInputs(10, 0.01, 3), FixedInputs(10, 3, 0.01), false},
    {"RulesApartUnusedFieldsApart", ToleranceInputs(10, 0.01, 0), FixedInputs(10, 3, 0), false},
    {"RulesApartZeroFields", ToleranceInputs(10, 0, 0), FixedInputs(10, 0, 0), false},
};

class PinnedRunSameness : public testing::TestWithParam<SamenessCase> {};

// Either way round; and a run is kept beside another exactly when the two
// are not the same.
TEST_P(PinnedRunSameness, FollowsWhatTheRuleReads) {
  const SamenessCase& c = GetParam();
  EXPECT_EQ(SameInputs(c.a, c.b), c.same);
  EXPECT_EQ(SameInputs(c.b, c.a), c.same);
  const RunResults ran = RunOf(Steps("2")).results;
  const auto withInputs = [&ran](const RunInputs& inputs) {
    auto results = std::make_shared<RunResults>(ran);
    results->inputs = inputs;
    return std::shared_ptr<const RunResults>(std::move(results));
  };
  PinnedRuns pinned;
  ASSERT_TRUE(pinned.Pin(withInputs(c.a)));
  EXPECT_EQ(pinned.CanPin(*withInputs(c.b)), !c.same);
  EXPECT_EQ(pinned.Pin(withInputs(c.b)), !c.same);
  EXPECT_EQ(pinned.Size(), c.same ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PinnedRunSameness, testing::ValuesIn(kSamenessCases),
                         [](const testing::TestParamInfo<SamenessCase>& info) {
                           return std::string(info.param.name);
                         });

// One set of runs and the label expected for each, in the same order. At most three runs fit,
// since a fourth would drop the first and shift the labels. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct LabelCase {
  const char* name;
  std::vector<InputTexts> runs;
  std::vector<std::string> labels;
};

class PinnedRunLabels : public testing::TestWithParam<LabelCase> {};

// A run is named by its N; by its stopping rule too when another kept run
// has the same N.
TEST_P(PinnedRunLabels, NameEachRunApart) {
  // The runs are pinned in the order of the case, and each must be accepted or the labels would no
  // longer line up.
  PinnedRuns pinned;
  for (const InputTexts& in : GetParam().runs) ASSERT_TRUE(pinned.Pin(Kept(in)));
  EXPECT_EQ(pinned.Labels(","), GetParam().labels);
  std::vector<std::string> labelled;
  // Labels and Labelled must agree, since a caller may use either.
  for (const LabelledRun& run : pinned.Labelled(",")) labelled.push_back(run.label);
  EXPECT_EQ(labelled, GetParam().labels);
  // A curve of a kept run is titled by its own title, a comma and the run's label, for example Y,
  // N = 10.
  const std::vector<std::string> titles{PinnedCurveTitle(kCurves[0].title, labelled[0]),
                                        PinnedCurveTitle(kCurves[2].title, labelled[0])};
  EXPECT_EQ(titles, (std::vector<std::string>{"Y, " + labelled[0], "Y точное, " + labelled[0]}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedRunLabels,
    testing::Values(LabelCase{"DistinctN", {Steps("10"), Steps("20")}, {"N = 10", "N = 20"}},
                    LabelCase{"SameNOtherEps",
                              {Tolerance("10", "0,001"), Steps("10"), Steps("20")},
                              {"N = 10, Eps = 0,001", "N = 10, Eps = 0,01", "N = 20"}},
                    LabelCase{"SameNSmallEps",
                              {Tolerance("10", "1e-5"), Steps("10")},
                              {"N = 10, Eps = 1E-05", "N = 10, Eps = 0,01"}},
                    LabelCase{"SameNFixedAndTolerance",
                              {Fixed("10", "3"), Steps("10")},
                              {"N = 10, K = 3", "N = 10, Eps = 0,01"}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// A row for each kept run and the last one, with the values at t = 2 and
// the true error of the method, as the results table writes them.
TEST(PinnedRuns, ComparisonTableHasARowForEachRun) {
  PinnedRuns pinned;
  ASSERT_TRUE(pinned.Pin(Kept(Steps("10"))));
  ASSERT_TRUE(pinned.Pin(Kept(Fixed("20", "3"))));
  const RunResults last = RunOf(Steps("40")).results;
  for (const MethodDescription* method : ShippedMethods()) {
    const TextTable table = ComparisonTable(pinned, last, *method, ",");
    ASSERT_EQ(table.headers.size(), 6u);
    ASSERT_EQ(table.rows.size(), 3u);
    const std::vector<const RunResults*> runs{pinned.Runs()[0].get(), pinned.Runs()[1].get(),
                                              &last};
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const RunResults& run = *runs[r];
      const TVector2& end = run.Of(*method).end;
      EXPECT_EQ(table.rows[r], (std::vector<std::string>{
                                   r < 2 ? "закреплённый" : "последний", IntToStr(run.inputs.N),
                                   StoppingRule(run.inputs, ","), FullNumberText(end[0], ","),
                                   FullNumberText(end[1], ","),
                                   FullNumberText(LargerDifference(end, run.exactEnd), ",")}));
    }
    EXPECT_EQ(table.rows[1][2], "K = 3");
    EXPECT_EQ(table.rows[2][2], "Eps = 0,01");
  }
  // Halving the step about halves the explicit method's error.
  const TextTable table = ComparisonTable(pinned, last, kExplicitMethod, ",");
  const double at10 =
      LargerDifference(pinned.Runs()[0]->Of(kExplicitMethod).end, pinned.Runs()[0]->exactEnd);
  const double at20 =
      LargerDifference(pinned.Runs()[1]->Of(kExplicitMethod).end, pinned.Runs()[1]->exactEnd);
  EXPECT_NEAR(at10 / at20, 2, 0.3);
  // A method the last run did not march is a fault of the program.
  EXPECT_THROW(ComparisonTable(pinned, last, kUnshippedHeunMethod, ","), std::logic_error);
}

// The section is the last, after the Newton steps', when a run is kept, and
// is absent otherwise; the other sections stay as they are.
TEST(PinnedRuns, LabReportComparesOnlyWhenARunIsKept) {
  const RunResults last = RunOf(Steps("40")).results;
  const ConvergenceStudy study = RunConvergenceStudy(last.inputs);
  const NewtonTrace trace = TraceNewton(last.inputs);
  const LabReport plain = MakeLabReport(last, study, trace, "1 января 2027 г.", ",");
  LabReport report = plain;
  PinnedRuns pinned;
  AddComparison(report, pinned, last, ",");
  ASSERT_EQ(report.sections.size(), plain.sections.size());
  ASSERT_TRUE(pinned.Pin(Kept(Steps("10"))));
  AddComparison(report, pinned, last, ",");
  ASSERT_EQ(report.sections.size(), plain.sections.size() + 1);
  std::vector<std::string> headings;
  for (const LabReportSection& section : report.sections) headings.push_back(section.heading);
  std::vector<std::string> expected(std::begin(kLabReportHeadings), std::end(kLabReportHeadings));
  expected.push_back(kLabReportComparisonHeading);  // after the Newton steps
  EXPECT_EQ(headings, expected);
  const auto at = std::find(headings.begin(), headings.end(), kLabReportComparisonHeading);
  const LabReportSection& comparison = report.sections[std::size_t(at - headings.begin())];
  std::vector<TextTable> tables;
  for (const LabReportBlock& block : comparison.blocks)
    if (const auto* table = std::get_if<TextTable>(&block)) tables.push_back(*table);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].rows, ComparisonTable(pinned, last, kExplicitMethod, ",").rows);
  EXPECT_EQ(tables[1].rows, ComparisonTable(pinned, last, kImplicitMethod, ",").rows);
}

// Without a kept run the file is the run's own; with kept runs their columns
// follow, named after them, as far as the longest run, empty beyond a
// shorter one's end.
TEST(PinnedRuns, DataFileHasTheKeptRunsColumns) {
  const RunResults last = RunOf(Steps("20")).results;
  EXPECT_EQ(ResultsCsv(last, {}, 1), ResultsCsv(last, 1));
  const auto at10 = Kept(Steps("10"));
  const auto at40 = Kept(Tolerance("40", "0,001"));
  const PinnedRun pinned10(*at10), pinned40(*at40);
  const std::vector<LabelledRun> kept{{&pinned10, "N = 10"}, {&pinned40, "N = 40, Eps = 0,001"}};
  for (const int threads : {1, 4}) {
    const std::vector<std::string> lines = Lines(ResultsCsv(last, kept, threads));
    ASSERT_EQ(lines.size(), 1u + 41u);
    const std::vector<std::string> header = Fields(lines[0]);
    ASSERT_EQ(header.size(), 3u * 7u);
    EXPECT_EQ(lines[0].substr(0, kResultsCsvHeader.size() - 2),
              kResultsCsvHeader.substr(0, kResultsCsvHeader.size() - 2));
    EXPECT_EQ(header[7], "t, N = 10");
    EXPECT_EQ(header[8], "Y, N = 10");
    EXPECT_EQ(header[20], "Z неявное, N = 40, Eps = 0,001");
    EXPECT_NE(lines[0].find("\"Y точное, N = 10\""), std::string::npos);
    for (std::size_t row = 0; row < 41; ++row) {
      const std::vector<std::string> fields = Fields(lines[1 + row]);
      ASSERT_EQ(fields.size(), 21u);
      const auto expect = [&](std::size_t column, const RunResults& run, std::size_t i) {
        const std::vector<const TGridArray*> values{
            &run.T,      &run.Of(kExplicitMethod).Y, &run.Of(kExplicitMethod).Z, &run.YExact,
            &run.ZExact, &run.Of(kImplicitMethod).Y, &run.Of(kImplicitMethod).Z};
        for (std::size_t c = 0; c < 7; ++c)
          EXPECT_EQ(fields[column + c], i < run.T.size() ? CsvNumber((*values[c])[i]) : "")
              << "row " << row << ", column " << column + c;
      };
      expect(0, last, row);
      expect(7, *at10, row);
      expect(14, *at40, row);
    }
  }
}

// A kept run holds the results of its run but none of its arrays, and
// nothing of the run itself, which its owner can then let go of.
TEST(PinnedRuns, KeepTheResultsButNotTheArrays) {
  const auto run = Kept(Fixed("3000", "4"));
  PinnedRuns pinned;
  ASSERT_TRUE(pinned.Pin(run));
  EXPECT_EQ(run.use_count(), 1);
  const PinnedRun& kept = *pinned.Runs()[0];
  EXPECT_TRUE(kept.T.empty());
  for (const CurveDescription& curve : kCurves) EXPECT_TRUE(CurveValues(kept, curve).empty());
  EXPECT_TRUE(kept.Of(kImplicitMethod).stepIterations.empty());
  EXPECT_EQ(kept.pass.Points(), run->T.size());
  EXPECT_TRUE(SameInputs(kept.inputs, run->inputs));
  const auto bits = [](const TVector2& v) {
    return std::vector<std::uint64_t>{Bits(v[0]), Bits(v[1])};
  };
  EXPECT_EQ(bits(kept.Of(kExplicitMethod).end), bits(run->Of(kExplicitMethod).end));
  EXPECT_EQ(bits(kept.Of(kImplicitMethod).end), bits(run->Of(kImplicitMethod).end));
  EXPECT_EQ(bits(kept.exactEnd), bits(run->exactEnd));
  EXPECT_EQ(bits(kept.Of(kExplicitMethod).endOfSecondPass),
            bits(run->Of(kExplicitMethod).endOfSecondPass));
  EXPECT_EQ(bits(kept.Of(kImplicitMethod).endOfSecondPass),
            bits(run->Of(kImplicitMethod).endOfSecondPass));
  EXPECT_EQ(Bits(kept.Of(kExplicitMethod).estimate), Bits(run->Of(kExplicitMethod).estimate));
  EXPECT_EQ(Bits(kept.Of(kImplicitMethod).estimate), Bits(run->Of(kImplicitMethod).estimate));
  EXPECT_EQ(kept.iterationCount, run->iterationCount);
  for (const auto& [keptCounts, runCounts] :
       {std::pair{kept.Of(kImplicitMethod).iterations, run->Of(kImplicitMethod).iterations},
        std::pair{kept.Of(kImplicitMethod).iterationsOfSecondPass,
                  run->Of(kImplicitMethod).iterationsOfSecondPass}}) {
    EXPECT_EQ(keptCounts.largest, runCounts.largest);
    EXPECT_EQ(Bits(keptCounts.mean), Bits(runCounts.mean));
    EXPECT_EQ(keptCounts.epsNotReached, runCounts.epsNotReached);
  }
}

class KeptRunInTheDataFile : public testing::TestWithParam<InputTexts> {};

// A kept run's columns, computed again a block at a time, are the columns
// of the same run's own file, on one thread and on several.
TEST_P(KeptRunInTheDataFile, HasTheColumnsOfTheRunsOwnFile) {
  const auto run = Kept(GetParam());
  const PinnedRun kept(*run);
  const RunResults last = RunOf(Steps("1")).results;  // no longer than any kept run
  const std::vector<std::string> own = Lines(ResultsCsv(*run, 1));
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const std::vector<std::string> lines = Lines(ResultsCsv(last, {{&kept, "N"}}, threads));
    ASSERT_EQ(lines.size(), own.size());
    for (std::size_t row = 1; row < lines.size(); ++row) {
      const std::vector<std::string> fields = Fields(lines[row]);
      ASSERT_EQ(fields.size(), 14u);
      std::string keptRow = fields[7];
      for (std::size_t f = 8; f < fields.size(); ++f) keptRow += ',' + fields[f];
      ASSERT_EQ(keptRow, own[row]) << "row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, KeptRunInTheDataFile,
                         testing::Values(Steps("1"), Steps("1024"), Tolerance("5000", "1e-15"),
                                         Fixed("3333", "50"), Fixed("2049", "0")),
                         [](const testing::TestParamInfo<InputTexts>& info) {
                           return NameOfInputs(info.param);
                         });
