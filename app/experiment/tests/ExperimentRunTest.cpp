/*
 * Drives RunExperiment through a RecordingWindow, which supplies the field texts and check boxes
 * and logs each operation, so that both the final state and the order of the steps can be checked.
 * A run reads N, empties the six series, reads Eps or K as CheckBox7 says, and writes the
 * iteration count to Edit2. It then draws the checked curves, shows four messages and sets two
 * captions. Two parameterised suites cover rows of inputs: one with the results expected, the
 * other with the input error and what the window must still hold after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "RecordingWindow.h"
#include "experiment/ExperimentRun.h"
#include "experiment/TextConversions.h"

namespace {

using Strings = std::vector<std::string>;

// Explicit method at t = 2 for N = 100: Y and Z after N steps, then Y and Z after 2N steps.
const Strings kDefaultMessages{"0,667392062399073", "0,222166887141359", "0,667028773378216",
                               "0,222194431119395"};

// The texts as typed, with a decimal comma, so a test using another separator must give its own
// eps. The field for k is filled even in tolerance mode, where the run replaces it.
struct Inputs {
  std::string n = "100";
  bool toTolerance = true;
  std::string k = "50";
  std::string eps = "0,01";
};

RecordingWindow WindowWith(const Inputs& in) {
  RecordingWindow w;
  w.texts[EditField::Edit1] = in.n;
  w.texts[EditField::Edit2] = in.k;
  w.texts[EditField::Edit3] = in.eps;
  // Box 7 picks the mode: checked reads Eps, unchecked reads K. Boxes 1 to 6 keep the window's
  // initial state, in which all six curves are drawn.
  w.SetChecked(7, in.toTolerance);
  return w;
}

// The text of a caption after its four-character prefix.
std::string Estimate(const RecordingWindow& w, CaptionLabel label) {
  const std::string& caption = w.captions[static_cast<int>(label)];
  EXPECT_EQ(caption.rfind("Е = ", 0), 0u) << caption;
  // The length comes from the literal because size() counts bytes, and a letter outside ASCII
  // takes more than one.
  return caption.substr(std::string("Е = ").size());
}

TEST(ExperimentRun, DefaultInputs) {
  RecordingWindow w;
  RunExperiment(w, ",");
  EXPECT_EQ(w.texts[EditField::Edit2], "1");
  EXPECT_EQ(w.messages, kDefaultMessages);
  // The estimate agrees with the gap between the two explicit Y messages: 0.667392062 -
  // 0.667028773 = 0.000363289, shown with seven decimals as 0,0003633.
  EXPECT_EQ(w.captions[0], "Е = 0,0003633");
  EXPECT_EQ(w.captions[1], "Е = 0,0003593");
  for (int s = 1; s <= 6; ++s) {
    SCOPED_TRACE(s);
    const auto& p = w.SeriesPoints(s);
    // N = 100 steps give 101 grid points, both ends of [1, 2] included.
    ASSERT_EQ(p.size(), 101u);
    EXPECT_EQ(p.front().first, 1.0);
    EXPECT_EQ(p.back().first, 2.0);
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_LT(p[i - 1].first, p[i].first);
    // Odd series carry Y, which rises from 0.5, and even ones Z, which falls from 0.25. The end
    // tolerance of 2e-3 leaves room for the error of the methods: the explicit Y ends at 0.66739,
    // about 0.0004 from 0.667.
    const bool isY = s % 2 == 1;
    EXPECT_EQ(p.front().second, isY ? 0.5 : 0.25);
    EXPECT_NEAR(p.back().second, isY ? 0.667 : 0.222, 2e-3);
    if (isY)
      EXPECT_GT(p.back().second, p.front().second);
    else
      EXPECT_LT(p.back().second, p.front().second);
  }
  // The explicit curves are the ones reported at t = 2.
  EXPECT_EQ(FloatToStr(w.SeriesPoints(1).back().second, ","), kDefaultMessages[0]);
  EXPECT_EQ(FloatToStr(w.SeriesPoints(2).back().second, ","), kDefaultMessages[1]);
}

TEST(ExperimentRun, OperationsComeInTheirOrder) {
  RecordingWindow w;
  RunExperiment(w, ",");
  const Strings& log = w.log;
  // Stops the test before the iterator arithmetic below could run past a short log.
  ASSERT_GE(log.size(), 20u);
  // N comes before the clearing, so a rejected N leaves the old chart standing; Eps and K come
  // after it, so their errors leave an empty one.
  EXPECT_EQ(log[0], "read Edit1");
  EXPECT_EQ(Strings(log.begin() + 1, log.begin() + 7),
            (Strings{"clear Series1", "clear Series2", "clear Series3", "clear Series4",
                     "clear Series5", "clear Series6"}));
  EXPECT_EQ(Strings(log.begin() + 7, log.begin() + 10),
            (Strings{"checked CheckBox7", "read Edit3", "write Edit2 1"}));
  EXPECT_EQ(w.Count("read Edit2"), 0);  // tolerance mode reads no K
  // All the boxes are read before the first point, so the choice of curves is settled before
  // drawing begins.
  EXPECT_LT(w.Last("checked CheckBox"), w.First("point"));
  // Each curve goes out whole, in the order of its grid, the six in table order.
  const long firstPoint = w.First("point");
  for (int s = 0; s < 6; ++s) {
    const std::string series = "point Series" + std::to_string(s + 1);
    // Each series takes 101 consecutive log entries: Series3 starts 202 after the first point and
    // ends at 302. With the total of 606 below, no room is left for points of one curve among
    // those of another.
    EXPECT_EQ(w.First(series), firstPoint + 101L * s);
    EXPECT_EQ(w.Last(series), firstPoint + 101L * s + 100);
  }
  EXPECT_EQ(w.Count("point"), 606);
  // Then the four messages, then the captions, and nothing after them.
  EXPECT_EQ(Strings(log.begin() + w.Last("point") + 1, log.end()),
            (Strings{"message 0,667392062399073", "message 0,222166887141359",
                     "message 0,667028773378216", "message 0,222194431119395",
                     "caption Label2 Е = 0,0003633", "caption Label3 Е = 0,0003593"}));
}

TEST(ExperimentRun, FixedModeReadsKAfterClearingAndRewritesIt) {
  // The leading zero shows that the number is parsed and written back, not the text copied: 050
  // returns as 50. The Eps text would be rejected if fixed mode ever read it.
  RecordingWindow w = WindowWith({"100", false, "050", "never read"});
  RunExperiment(w, ",");
  EXPECT_EQ(w.texts[EditField::Edit2], "50");
  EXPECT_EQ(w.Count("read Edit3"), 0);
  EXPECT_LT(w.Last("clear"), w.First("read Edit2"));
  EXPECT_LT(w.First("read Edit2"), w.First("write Edit2 50"));
  EXPECT_LT(w.First("write Edit2"), w.First("point"));
}

struct ResultRow {
  Inputs in;
  const char* edit2;
  const char* explicitError;
  const char* implicitError;
};

// Shows only the field its mode reads, Eps or K, in the description of a failing row.
void PrintTo(const ResultRow& row, std::ostream* os) {
  *os << "N=" << row.in.n << (row.in.toTolerance ? " Eps=" + row.in.eps : " K=" + row.in.k);
}

class ResultsTable : public ::testing::TestWithParam<ResultRow> {};

TEST_P(ResultsTable, IterationCountAndEstimates) {
  const ResultRow& row = GetParam();
  RecordingWindow w = WindowWith(row.in);
  RunExperiment(w, ",");
  EXPECT_EQ(w.texts[EditField::Edit2], row.edit2);
  EXPECT_EQ(Estimate(w, CaptionLabel::Label2), row.explicitError);
  EXPECT_EQ(Estimate(w, CaptionLabel::Label3), row.implicitError);
  EXPECT_EQ(w.messages.size(), 4u);
  // The messages report the explicit method only: they depend on N alone.
  if (row.in.n == "100") {
    // Mode, K and Eps act on the implicit method alone, so each row with N = 100 must repeat the
    // default messages.
    EXPECT_EQ(w.messages, kDefaultMessages);
  }
}

// The rows at N = 100 probe the iteration count. K = 0 and K = -3 both leave the implicit estimate
// at 0, and -3 is written back unchanged. Eps of 15300 is met with no iteration, while 15299 needs
// one, which marks the edge of the stopping test. From two iterations on the shown estimate stays
// at 0,0003597. The other rows vary N: a hundred times the steps, 10 to 1000, cuts the explicit
// estimate about a hundredfold, from 0,0037925 to 3,62E-5.
INSTANTIATE_TEST_SUITE_P(
    ExperimentRun, ResultsTable,
    ::testing::Values(ResultRow{{"100", false, "50"}, "50", "0,0003633", "0,0003597"},
                      ResultRow{{"100", false, "0"}, "0", "0,0003633", "0"},
                      ResultRow{{"100", false, "2"}, "2", "0,0003633", "0,0003597"},
                      ResultRow{{"100", false, "-3"}, "-3", "0,0003633", "0"},
                      ResultRow{{"100", true, "50", "15300"}, "0", "0,0003633", "0"},
                      ResultRow{{"100", true, "50", "15299"}, "1", "0,0003633", "0,0003593"},
                      ResultRow{{"100", true, "50", "1e-12"}, "3", "0,0003633", "0,0003597"},
                      ResultRow{{"1", true, "50", "0,01"}, "2", "0,0416667", "0,0217072"},
                      ResultRow{{"2", true, "50", "0,01"}, "2", "0,0221288", "0,013968"},
                      ResultRow{{"10", true, "50", "0,01"}, "2", "0,0037925", "0,0034448"},
                      ResultRow{{"1000", true, "50", "0,01"}, "1", "3,62E-5", "3,61E-5"},
                      ResultRow{{"5500", true, "50", "0,01"}, "1", "6,6E-6", "6,6E-6"}),
    [](const auto& info) { return NameOfInputs(info.param.in); });

TEST(ExperimentRun, OneStepShowsTheEndValuesOfOneAndTwoSteps) {
  RecordingWindow w = WindowWith({"1"});
  RunExperiment(w, ",");
  // Small enough to check by hand: one step ends at Y = 0.75, two steps at 0.708333, and their gap
  // is the 0,0416667 that the table above expects for N = 1.
  EXPECT_EQ(w.messages, (Strings{"0,75", "0,25", "0,708333333333333", "0,222222222222222"}));
  for (int s = 1; s <= 6; ++s) {
    // The curves come from the pass of N steps, so they have two points here, not the three of the
    // doubled grid.
    ASSERT_EQ(w.SeriesPoints(s).size(), 2u);
    EXPECT_EQ(w.SeriesPoints(s)[0].first, 1.0);
    EXPECT_EQ(w.SeriesPoints(s)[1].first, 2.0);
  }
}

TEST(ExperimentRun, ExtendedIntermediatesShowInTheFifteenthDigit) {
  // Evaluating the formulas in double would end the first message in ...093.
  RecordingWindow w = WindowWith({"5500"});
  // The messages do not depend on the curves, so these are switched off to spare recording 5501
  // points for each.
  for (int s = 1; s <= 6; ++s) w.SetChecked(s, false);
  RunExperiment(w, ",");
  EXPECT_EQ(w.messages, (Strings{"0,666679813474092", "0,222221207376347", "0,666673239875033",
                                 "0,222221714759419"}));
}

TEST(ExperimentRun, UncheckedCurvesStayEmpty) {
  for (int off = 1; off <= 6; ++off) {
    RecordingWindow w;
    // A leftover point in the unchecked series: it must go as well, because clearing does not look
    // at the boxes.
    w.points[off - 1] = {{5, 5}};  // from an earlier run
    w.SetChecked(off, false);
    RunExperiment(w, ",");
    for (int s = 1; s <= 6; ++s)
      EXPECT_EQ(w.SeriesPoints(s).size(), s == off ? 0u : 101u) << off << " " << s;
    EXPECT_EQ(w.messages, kDefaultMessages);
  }
}

// With no curve to draw the run still empties the chart and reports in full.
TEST(ExperimentRun, EveryCurveUncheckedStillEmptiesAndReports) {
  RecordingWindow w;
  w.points.fill({{5, 5}});  // from an earlier run
  for (int s = 1; s <= 6; ++s) w.SetChecked(s, false);
  RunExperiment(w, ",");
  EXPECT_EQ(w.Count("clear"), 6);
  EXPECT_EQ(w.Count("point"), 0);
  for (int s = 1; s <= 6; ++s) EXPECT_TRUE(w.SeriesPoints(s).empty()) << s;
  EXPECT_EQ(w.texts[EditField::Edit2], "1");
  EXPECT_EQ(w.messages, kDefaultMessages);
  EXPECT_EQ(w.captions[0], "Е = 0,0003633");
  EXPECT_EQ(w.captions[1], "Е = 0,0003593");
  EXPECT_EQ(w.log.back(), "caption Label3 Е = 0,0003593");
}

// A tolerance this small cannot be met, so the iterations end at the cap of 100. The run still
// counts as complete, with that count in Edit2, the usual four messages and both captions; the
// notice is an extra fifth message.
TEST(ExperimentRun, UnreachedToleranceIsReportedAfterTheCaptions) {
  RecordingWindow w = WindowWith({"100", true, "50", "1e-300"});
  RunExperiment(w, ",");
  EXPECT_EQ(w.texts[EditField::Edit2], "100");
  ASSERT_EQ(w.messages.size(), 5u);
  EXPECT_EQ(w.messages[4],
            "Eps = 1E-300 was not reached in 100 Newton iterations; the last iterates were kept");
  EXPECT_EQ(w.log.back(), "message " + w.messages[4]);
  EXPECT_LT(w.Last("caption"), w.Last("message"));
  EXPECT_EQ(Estimate(w, CaptionLabel::Label3), "0,0003597");
}

TEST(ExperimentRun, DecimalSeparatorIsTheOneGiven) {
  // The separator governs input as well as output, so Eps has to be typed with a point here.
  RecordingWindow point = WindowWith({"100", true, "50", "0.01"});
  RunExperiment(point, ".");
  EXPECT_EQ(point.messages[0], "0.667392062399073");
  EXPECT_EQ(point.captions[0], "Е = 0.0003633");
}

TEST(ExperimentRun, LargestStepCount) {
  RecordingWindow w = WindowWith({"1000000"});
  // Six curves of 1000001 points each would only fill the log; the results do not need them.
  for (int s = 1; s <= 6; ++s) w.SetChecked(s, false);
  RunExperiment(w, ",");
  EXPECT_EQ(w.texts[EditField::Edit2], "1");
  EXPECT_EQ(w.messages.size(), 4u);
  EXPECT_EQ(w.captions[0], "Е = 0");  // 3.6E-8 rounds away
}

// Errors: the message, and what the window shows afterwards.
struct ErrorRow {
  const char* what;
  Inputs in;
  std::string separator;
  std::string message;
  // True for errors in Eps or K, which are read after the clearing, and false for errors in N.
  bool seriesEmptied;
  EditField field;  // the field whose text was rejected
};

void PrintTo(const ErrorRow& row, std::ostream* os) { *os << row.what; }

class RunErrors : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RunErrors, EndTheRunWhereTheyHappen) {
  const ErrorRow& row = GetParam();
  RecordingWindow w = WindowWith(row.in);
  // Leftovers of an earlier run, to tell what a failed run erases from what it leaves alone.
  w.points.fill({{1.0, 0.5}});
  w.captions = {"old explicit", "old implicit"};
  try {
    RunExperiment(w, row.separator);
    // Records the failure without leaving the test, so the checks of the window below still run.
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.what(), row.message);
    EXPECT_EQ(e.Field(), row.field);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not an input error: " << e.what();
  }
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(w.SeriesPoints(s).empty(), row.seriesEmptied) << s;
  EXPECT_EQ(w.Count("clear"), row.seriesEmptied ? 6 : 0);
  // The error has to come before the first write, point or message; together with the old captions
  // this means that no partial result is shown.
  EXPECT_EQ(w.Count("write"), 0);
  EXPECT_EQ(w.Count("point"), 0);
  EXPECT_EQ(w.Count("message"), 0);
  EXPECT_EQ(w.captions[0], "old explicit");
  EXPECT_EQ(w.captions[1], "old implicit");
  // Edit2 keeps the text as typed, even when that text is the one rejected.
  EXPECT_EQ(w.texts[EditField::Edit2], row.in.k);
}

// Texts that are not numbers are told apart from numbers out of range: -2147483648 parses and
// fails the range check, and 1000001 is the first value above the limit. Zero for N has its own
// message, that of a division by zero. Eps of 1e400 is reported as an overflow, whereas 1e-400 is
// too small for a double and is refused like a zero. A separator other than the one given makes
// the text invalid, in both directions.
INSTANTIATE_TEST_SUITE_P(
    ExperimentRun, RunErrors,
    ::testing::Values(
        ErrorRow{"N empty", {""}, ",", "'' is not a valid integer value", false, EditField::Edit1},
        ErrorRow{
            "N abc", {"abc"}, ",", "'abc' is not a valid integer value", false, EditField::Edit1},
        ErrorRow{
            "N 1,5", {"1,5"}, ",", "'1,5' is not a valid integer value", false, EditField::Edit1},
        ErrorRow{"N zero", {"0"}, ",", "Floating point division by zero", false, EditField::Edit1},
        ErrorRow{"N negative", {"-1"}, ",", "N must be from 1 to 1000000", false, EditField::Edit1},
        ErrorRow{"N most negative",
                 {"-2147483648"},
                 ",",
                 "N must be from 1 to 1000000",
                 false,
                 EditField::Edit1},
        ErrorRow{"N too large",
                 {"1000001"},
                 ",",
                 "N must be from 1 to 1000000",
                 false,
                 EditField::Edit1},
        ErrorRow{"Eps abc",
                 {"100", true, "50", "abc"},
                 ",",
                 "'abc' is not a valid floating point value",
                 true,
                 EditField::Edit3},
        ErrorRow{"Eps with a point on a comma locale",
                 {"100", true, "50", "0.01"},
                 ",",
                 "'0.01' is not a valid floating point value",
                 true,
                 EditField::Edit3},
        ErrorRow{"Eps with a comma on a point locale",
                 {"100", true, "50", "0,01"},
                 ".",
                 "'0,01' is not a valid floating point value",
                 true,
                 EditField::Edit3},
        ErrorRow{"Eps beyond a double",
                 {"100", true, "50", "1e400"},
                 ",",
                 "Floating point overflow",
                 true,
                 EditField::Edit3},
        ErrorRow{"Eps zero",
                 {"100", true, "50", "0"},
                 ",",
                 "Eps must be greater than 0",
                 true,
                 EditField::Edit3},
        ErrorRow{"Eps negative",
                 {"100", true, "50", "-0,5"},
                 ",",
                 "Eps must be greater than 0",
                 true,
                 EditField::Edit3},
        ErrorRow{"Eps below a double",
                 {"100", true, "50", "1e-400"},
                 ",",
                 "Eps must be greater than 0",
                 true,
                 EditField::Edit3},
        ErrorRow{"K abc",
                 {"100", false, "abc"},
                 ",",
                 "'abc' is not a valid integer value",
                 true,
                 EditField::Edit2},
        ErrorRow{"K empty",
                 {"100", false, ""},
                 ",",
                 "'' is not a valid integer value",
                 true,
                 EditField::Edit2}),
    [](const auto& info) { return NameOfDescription(info.param.what); });

}  // namespace
