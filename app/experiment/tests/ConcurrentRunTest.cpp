// The marches of a run on worker threads give what they give on the calling
// thread alone: the same window operations in the same order, the same bits,
// and the same first error.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "RecordingWindow.h"
#include "SameBits.h"
#include "experiment/ExperimentRun.h"

namespace {

// The texts as typed, not numbers, so that bad input can be a case too. The rows below fill the
// members by position and leave the rest at these defaults; reordering them would change what the
// rows mean.
struct Inputs {
  std::string n = "100";
  bool toTolerance = true;
  std::string k = "50";
  std::string eps = "0,01";
};

// Google Test finds this by argument-dependent lookup; it also feeds the PrintToString calls in
// the traces below.
void PrintTo(const Inputs& in, std::ostream* os) {
  *os << "N=" << in.n << (in.toTolerance ? " Eps=" + in.eps : " K=" + in.k);
}

// What a run left in the window, with the error that ended it.
struct Outcome {
  // Keeps what was shown before an error as well, so a run that fails is compared up to the point
  // where it stopped.
  RecordingWindow window;
  std::string error;
};

// The three phases of a run, its marches from `start` on workerThreads.
void RunPhases(Outcome& o, int workerThreads, const MarchStarts& start = {}) {
  // Reading, marching and showing share one try block, so an error from any of them ends up in the
  // same place. Whether curves are shown is asked before the marches start.
  try {
    const InputsAsRead read = ReadWindowInputs(o.window, ",");
    RunPasses passes(read, start, o.window.ShowsCurves(), workerThreads);
    ShowRun(o.window, ",", passes);
  } catch (const std::exception& e) {
    o.error = e.what();
  }
}

// Fills both K and Eps whatever the mode, so a bad text in the field the mode does not read can be
// tried as well.
Outcome RunWith(const Inputs& in, int workerThreads, const MarchStarts& start = {}) {
  Outcome o;
  o.window.texts[EditField::Edit1] = in.n;
  o.window.texts[EditField::Edit2] = in.k;
  o.window.texts[EditField::Edit3] = in.eps;
  o.window.SetChecked(7, in.toTolerance);
  RunPhases(o, workerThreads, start);
  return o;
}

// The sequential outcome is the expected one. The log comparison covers the order of the
// operations, the later ones the state they left behind.
void ExpectSameOutcome(const Outcome& sequential, const Outcome& concurrent) {
  EXPECT_EQ(concurrent.error, sequential.error);
  EXPECT_EQ(concurrent.window.log, sequential.window.log);
  EXPECT_EQ(concurrent.window.messages, sequential.window.messages);
  EXPECT_EQ(concurrent.window.captions, sequential.window.captions);
  EXPECT_EQ(concurrent.window.texts, sequential.window.texts);
  for (int s = 1; s <= 6; ++s) {
    const auto& a = sequential.window.SeriesPoints(s);
    const auto& b = concurrent.window.SeriesPoints(s);
    // Must be an ASSERT: the loop below indexes both series up to the size of the first.
    ASSERT_EQ(a.size(), b.size()) << "Series" << s;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameBits(a[i].first, b[i].first) || !SameBits(a[i].second, b[i].second)) {
        // One failure per series is enough; a march that drifts would otherwise report thousands
        // of points.
        ADD_FAILURE() << "Series" << s << " point " << i << " differs";
        break;
      }
  }
}

class SameOnEveryThreadCount : public ::testing::TestWithParam<Inputs> {};

// 0 workers gives the reference, computed once and compared with each thread count.
TEST_P(SameOnEveryThreadCount, AsOnTheCallingThreadAlone) {
  const Outcome sequential = RunWith(GetParam(), 0);
  for (int workers : {1, 2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    ExpectSameOutcome(sequential, RunWith(GetParam(), workers));
  }
}

// A row in tolerance mode gets no K in its name, so two such rows that differ only in K would
// collide. The rows take in K = 0, a single step and Eps on both sides of a close pair, 15299 and
// 15300.
INSTANTIATE_TEST_SUITE_P(ResultsTable, SameOnEveryThreadCount,
                         ::testing::Values(Inputs{"100", false, "50"}, Inputs{"100", false, "0"},
                                           Inputs{"100", false, "2"},
                                           Inputs{"100", true, "50", "15300"},
                                           Inputs{"100", true, "50", "15299"},
                                           Inputs{"100", true, "50", "1e-12"}, Inputs{"1"},
                                           Inputs{"2"}, Inputs{"10"}, Inputs{"1000"},
                                           Inputs{"5500"}, Inputs{"100", true, "50", "1e-300"},
                                           Inputs{"30000"}, Inputs{"30000", false, "7"}),
                         [](const auto& info) { return NameOfInputs(info.param); });

// These share the test body above, which compares the error texts but does not demand that there
// is an error. An empty K still gets a valid name, "N30000_fixed_K_empty".
INSTANTIATE_TEST_SUITE_P(Errors, SameOnEveryThreadCount,
                         ::testing::Values(Inputs{"abc"}, Inputs{"0"}, Inputs{"-5"},
                                           Inputs{"1000001"}, Inputs{"100", true, "50", "abc"},
                                           Inputs{"100", true, "50", "1e400"},
                                           Inputs{"100", true, "50", "0"},
                                           Inputs{"30000", true, "50", "-1"},
                                           Inputs{"100", false, "abc"}, Inputs{"30000", false, ""}),
                         [](const auto& info) { return NameOfInputs(info.param); });

// The fixed seed repeats the same 12 rounds in every run with the same library. K reaches down to
// -2 and Eps runs from 1e-16 to 1e1; the trace prints the inputs of a round that fails.
TEST(SameOnEveryThreadCount, RandomInputs) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> steps(1, 40000), iterations(-2, 60), exponent(-16, 1);
  for (int round = 0; round < 12; ++round) {
    Inputs in;
    in.n = std::to_string(steps(random));
    in.toTolerance = random() % 2 == 0;
    in.k = std::to_string(iterations(random));
    in.eps = "1e" + std::to_string(exponent(random));
    SCOPED_TRACE(::testing::PrintToString(in));
    ExpectSameOutcome(RunWith(in, 0), RunWith(in, 3));
  }
}

// A window that shows no curves gets the same numbers from marches that keep
// no arrays.
TEST(WindowWithoutCurves, SeesTheSameNumbers) {
  for (const Inputs& in :
       {Inputs{"100"}, Inputs{"1"}, Inputs{"30000", false, "3"},
        Inputs{"5500", true, "50", "1e-300"}, Inputs{"30000", true, "50", "x"}}) {
    SCOPED_TRACE(::testing::PrintToString(in));
    // The reference draws its curves and uses no workers, so the plain runs below differ from it
    // in the curves and, with 3 workers, in the threads too.
    const Outcome drawn = RunWith(in, 0);
    for (int workers : {0, 3}) {
      Outcome plain;
      // Has to be set before RunPhases, which passes it on to the marches. RunWith leaves it at
      // its default, hence the window filled by hand here.
      plain.window.showsCurves = false;
      plain.window.texts = {
          {EditField::Edit1, in.n}, {EditField::Edit2, in.k}, {EditField::Edit3, in.eps}};
      plain.window.SetChecked(7, in.toTolerance);
      RunPhases(plain, workers);
      EXPECT_EQ(plain.error, drawn.error);
      EXPECT_EQ(plain.window.messages, drawn.window.messages);
      EXPECT_EQ(plain.window.captions, drawn.window.captions);
      EXPECT_EQ(plain.window.texts, drawn.window.texts);
      // The logs cannot be compared whole, as the points are missing from one of them; the clears
      // still have to match.
      EXPECT_EQ(plain.window.Count("point"), 0);
      EXPECT_EQ(plain.window.Count("clear"), drawn.window.Count("clear"));
    }
  }
}

// Which march is made to fail, by starting it on the line y = 1.
enum class Failing { ExplicitFirst, ImplicitFirst, ExplicitSecond, ImplicitSecond };

// Marches not named in failing keep the regular initial values, so a row decides exactly which of
// the four go wrong. In each pass index 0 is the explicit method and 1 the implicit.
MarchStarts FailingStarts(const std::vector<Failing>& failing) {
  const TVector2 initial{kInitialY, kInitialZ};
  MarchStarts start{{initial, initial}, {initial, initial}};
  // References into start: assigning to them in the switch changes what is returned.
  TVector2& explicitFirst = start.firstPass[0];
  TVector2& implicitFirst = start.firstPass[1];
  TVector2& explicitSecond = start.secondPass[0];
  TVector2& implicitSecond = start.secondPass[1];
  for (Failing f : failing) {
    switch (f) {
      case Failing::ExplicitFirst:
        explicitFirst = {1, 0.25};  // divides by (Y - 1) T = 0
        break;
      case Failing::ImplicitFirst:
        implicitFirst = {1, 0.25};
        break;
      case Failing::ExplicitSecond:
        // The one start that gives an invalid operation instead of a division by zero, so the
        // message tells whether this march or the implicit one beside it ended the run.
        explicitSecond = {1, 0};  // 0 / 0
        break;
      case Failing::ImplicitSecond:
        implicitSecond = {1, 0.25};
        break;
    }
  }
  return start;
}

// A row may name several failing marches; message is the error of the one that comes first in
// program order, whatever order the list has.
struct FaultRow {
  const char* what;
  std::vector<Failing> failing;
  Inputs in;
  std::string message;
  bool firstPassShown;  // Edit2 written and the curves drawn
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.what; }

class FirstFaultInProgramOrder : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FirstFaultInProgramOrder, EndsTheRunWhereItHappens) {
  const FaultRow& row = GetParam();
  const Outcome sequential = RunWith(row.in, 0, FailingStarts(row.failing));
  EXPECT_EQ(sequential.error, row.message);
  const RecordingWindow& w = sequential.window;
  // The six series are cleared even when the first march fails.
  EXPECT_EQ(w.Count("clear"), 6);
  EXPECT_EQ(w.Count("write Edit2"), row.firstPassShown ? 1 : 0);
  // 30000 steps have 30001 points in each of six series. Every row must therefore use N = 30000.
  EXPECT_EQ(w.Count("point"), row.firstPassShown ? 6 * 30001 : 0);
  // Messages and captions belong to the part of a run that no row gets to.
  EXPECT_EQ(w.messages.size(), 0u);
  EXPECT_EQ(w.Count("caption"), 0);
  for (int workers : {1, 2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    ExpectSameOutcome(sequential, RunWith(row.in, workers, FailingStarts(row.failing)));
  }
}

const std::string kDivisionByZero = "Floating point division by zero";
const std::string kInvalid = "Invalid floating point operation";

// The rows with two faults fix the order: explicit N, the Eps read, implicit N, explicit 2N,
// implicit 2N. On several threads a later march may fail sooner in time, but its error must not
// win. The descriptions become test names and have to stay distinct after spaces turn into
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Marches, FirstFaultInProgramOrder,
    ::testing::Values(
        FaultRow{"explicit N", {Failing::ExplicitFirst}, {"30000"}, kDivisionByZero, false},
        FaultRow{"implicit N", {Failing::ImplicitFirst}, {"30000"}, kDivisionByZero, false},
        FaultRow{
            "implicit N fixed", {Failing::ImplicitFirst}, {"30000", false}, kDivisionByZero, false},
        FaultRow{"explicit 2N", {Failing::ExplicitSecond}, {"30000"}, kInvalid, true},
        FaultRow{"implicit 2N", {Failing::ImplicitSecond}, {"30000"}, kDivisionByZero, true},
        FaultRow{"explicit N before implicit 2N",
                 {Failing::ExplicitFirst, Failing::ImplicitSecond},
                 {"30000"},
                 kDivisionByZero,
                 false},
        FaultRow{"implicit N before explicit 2N",
                 {Failing::ImplicitFirst, Failing::ExplicitSecond},
                 {"30000"},
                 kDivisionByZero,
                 false},
        FaultRow{"explicit 2N before implicit 2N",
                 {Failing::ImplicitSecond, Failing::ExplicitSecond},
                 {"30000"},
                 kInvalid,
                 true},
        FaultRow{"explicit N before the Eps read",
                 {Failing::ExplicitFirst},
                 {"30000", true, "50", "abc"},
                 kDivisionByZero,
                 false},
        FaultRow{"the Eps read before implicit N",
                 {Failing::ImplicitFirst, Failing::ImplicitSecond},
                 {"30000", true, "50", "abc"},
                 "'abc' is not a valid floating point value",
                 false}),
    [](const auto& info) { return NameOfDescription(info.param.what); });

}  // namespace
