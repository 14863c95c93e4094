// The computing phase of a run on its own: from inputs given as numbers it
// computes what the run through a window computes, bit for bit, and raises
// the first fault in the order of the run.

#include <gtest/gtest.h>

#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunOfInputs.h"
#include "experiment/RunPasses.h"

namespace {

// The size check is fatal because the loop indexes b by a's length. A fatal failure leaves only
// this helper, so ExpectSameResults still goes on to its other comparisons. Two empty arrays
// agree, as T does when neither run keeps arrays.
void ExpectSameBits(const TGridArray& a, const TGridArray& b, const char* name) {
  ASSERT_EQ(a.size(), b.size()) << name;
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_TRUE(SameBits(a[i], b[i])) << name << "[" << i << "]";
}

void ExpectSameBits(const TVector2& a, const TVector2& b, const char* name) {
  EXPECT_TRUE(SameBits(a[0], b[0]) && SameBits(a[1], b[1])) << name;
}

// Only the mean is a double and needs SameBits: == would take -0 for +0 and refuse two equal NaNs.
void ExpectSameIterations(const NewtonIterations& a, const NewtonIterations& b) {
  EXPECT_EQ(a.largest, b.largest);
  EXPECT_TRUE(SameBits(a.mean, b.mean));
  EXPECT_EQ(a.epsNotReached, b.epsNotReached);
}

void ExpectSameResults(const RunResults& a, const RunResults& b) {
  EXPECT_EQ(a.inputs.N, b.inputs.N);
  EXPECT_EQ(a.inputs.toTolerance, b.inputs.toTolerance);
  EXPECT_EQ(a.inputs.methods, b.inputs.methods);
  ExpectSameBits(a.T, b.T, "T");
  ExpectSameBits(a.YExact, b.YExact, "YExact");
  ExpectSameBits(a.ZExact, b.ZExact, "ZExact");
  ExpectSameBits(a.exactEnd, b.exactEnd, "exactEnd");
  EXPECT_EQ(a.iterationCount, b.iterationCount);
  // Fatal, since the loop below indexes b.methods by the positions of a.methods.
  ASSERT_EQ(a.methods.size(), b.methods.size());
  for (std::size_t m = 0; m < a.methods.size(); ++m) {
    const MethodResults& x = a.methods[m];
    const MethodResults& y = b.methods[m];
    // Names such as "Y" and "end" recur for every method, so the key in the trace tells which one
    // differs.
    SCOPED_TRACE(x.method->key);
    // Compares pointers: both results must refer to the same description object, in the same place
    // of the list.
    EXPECT_EQ(x.method, y.method);
    ExpectSameBits(x.Y, y.Y, "Y");
    ExpectSameBits(x.Z, y.Z, "Z");
    EXPECT_EQ(x.stepIterations, y.stepIterations);
    ExpectSameBits(x.end, y.end, "end");
    EXPECT_EQ(x.iterationCount, y.iterationCount);
    ExpectSameIterations(x.iterations, y.iterations);
    ExpectSameBits(x.endOfSecondPass, y.endOfSecondPass, "endOfSecondPass");
    ExpectSameIterations(x.iterationsOfSecondPass, y.iterationsOfSecondPass);
    EXPECT_TRUE(SameBits(x.estimate, y.estimate));
  }
}

class ComputedAlone : public ::testing::TestWithParam<InputTexts> {};

// Both sides start from the same texts: the window run reads them itself, here ReadRunInputs turns
// them into numbers first. One window run for each setting of keepArrays is the reference for all
// four numbers of workers.
TEST_P(ComputedAlone, AsTheRunThroughAWindowComputesIt) {
  const InputTexts& in = GetParam();
  const RunInputs inputs = ReadRunInputs(in.n, in.toTolerance, in.k, in.eps, ",");
  for (bool keepArrays : {true, false}) {
    // keepArrays is also the window's showsCurves. The two must match, or one side would have
    // empty arrays and the size checks would fail.
    const RecordedRun run = RunOf(in, keepArrays);
    for (int workers : {0, 1, 3, 4}) {
      SCOPED_TRACE(testing::Message()
                   << (keepArrays ? "arrays, " : "no arrays, ") << workers << " workers");
      ExpectSameResults(ComputePasses(inputs, {}, keepArrays, workers), run.results);
    }
  }
}

// Members left out of InputTexts keep their defaults, so {"1"} is N = 1 with Eps 0,01. The last
// case takes the largest int as its K.
INSTANTIATE_TEST_SUITE_P(
    RunPasses, ComputedAlone,
    ::testing::Values(InputTexts{}, InputTexts{"1"}, InputTexts{"7", false, "3"},
                      InputTexts{"100", true, "50", "1e-300"}, InputTexts{"30000"},
                      InputTexts{"30000", false, "2147483647"}),
    [](const ::testing::TestParamInfo<InputTexts>& info) {
      const InputTexts& in = info.param;
      std::string name = "N" + in.n + (in.toTolerance ? "_Eps" + in.eps : "_K" + in.k);
      // GoogleTest takes only letters, digits and underscores in a parameter's name: N100_Eps0,01
      // becomes N100_Eps0_01. The cast is needed because isalnum is undefined for a negative char.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Marches started on the line y = 1 fail; the first in the run's order is
// the one raised, on every number of workers. A rejected Eps comes after the
// explicit march of the N-step pass and before everything else.
TEST(RunPasses, RaiseTheFirstFaultInTheRunsOrder) {
  // In the table below the explicit marches fail only from invalid and the implicit ones only from
  // divides. Their messages differ, so the text raised tells which kind of march it came from.
  const TVector2 divides{1, 0.25}, invalid{1, 0};
  // Made without a throw and handed to RunPasses beside the inputs. Its text is one that no march
  // raises, so it can't be mistaken for a march's fault.
  const std::exception_ptr epsRejected =
      std::make_exception_ptr(std::runtime_error("Eps rejected"));
  // The four starts stand in the order N-step explicit, N-step implicit, 2N-step explicit, 2N-step
  // implicit; {0.5, 0.25} is a start that does not fail. Most rows hold two or more faults, of
  // which only the earliest may surface.
  const struct {
    const char* what;
    TVector2 explicitFirst, implicitFirst, explicitSecond, implicitSecond;
    std::exception_ptr inputError;
    std::string message;
  } cases[] = {
      {"implicit 2N alone",
       {0.5, 0.25},
       {0.5, 0.25},
       {0.5, 0.25},
       divides,
       nullptr,
       "Floating point division by zero"},
      {"explicit 2N before implicit 2N",
       {0.5, 0.25},
       {0.5, 0.25},
       invalid,
       divides,
       nullptr,
       "Invalid floating point operation"},
      {"implicit N before explicit 2N",
       {0.5, 0.25},
       divides,
       invalid,
       {0.5, 0.25},
       nullptr,
       "Floating point division by zero"},
      {"explicit N before implicit N",
       invalid,
       divides,
       {0.5, 0.25},
       {0.5, 0.25},
       nullptr,
       "Invalid floating point operation"},
      {"the Eps before implicit N",
       {0.5, 0.25},
       divides,
       invalid,
       divides,
       epsRejected,
       "Eps rejected"},
      {"explicit N before the Eps",
       invalid,
       divides,
       {0.5, 0.25},
       {0.5, 0.25},
       epsRejected,
       "Invalid floating point operation"},
  };
  RunInputs inputs;
  inputs.N = 3000;
  inputs.Eps = 0.01;
  for (const auto& c : cases) {
    for (int workers : {0, 1, 3, 4}) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << workers << " workers");
      // The outer braces go by pass, N steps and then 2N, the inner ones by method, explicit and
      // then implicit. Swapping either would move the faults to other marches.
      const MarchStarts start{{c.explicitFirst, c.implicitFirst},
                              {c.explicitSecond, c.implicitSecond}};
      RunPasses passes({inputs, c.inputError}, start, true, workers);
      // ErrorOfBothPasses returns an empty string when nothing is raised, so a fault that gets
      // lost fails here too.
      EXPECT_EQ(ErrorOfBothPasses(passes), c.message);
    }
  }
}

// Inputs given as numbers are checked as a run checks the texts it reads.
TEST(CheckRunInputs, RaisesWhatARunRaises) {
  const struct {
    int N;
    bool toTolerance;
    double Eps;
    const char* message;  // none when accepted
  } cases[] = {
      {100, true, 0.01, nullptr},
      {1000000, false, -1, nullptr},  // Eps is not read in fixed mode
      {1, true, 15300, nullptr},
      {0, true, 0.01, "Floating point division by zero"},
      {-1, true, 0.01, "N must be from 1 to 1000000"},
      {1000001, false, 0.01, "N must be from 1 to 1000000"},
      {100, true, 0, "Eps must be greater than 0"},
      {100, true, -0.5, "Eps must be greater than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "N=" << c.N << " Eps=" << c.Eps);
    RunInputs inputs;
    inputs.N = c.N;
    inputs.toTolerance = c.toTolerance;
    inputs.Eps = c.Eps;
    if (c.message == nullptr) {
      EXPECT_NO_THROW(CheckRunInputs(inputs));
      continue;
    }
    // Only InputError is caught, as the field is checked as well as the message. Another exception
    // type leaves the test body and fails the test.
    try {
      CheckRunInputs(inputs);
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      EXPECT_STREQ(e.what(), c.message);
      // Among the rejected rows, those with N = 100 fail for their Eps and the others for their N.
      // A new row with a bad Eps must therefore keep N = 100.
      EXPECT_EQ(e.Field(), c.N == 100 ? EditField::Edit3 : EditField::Edit1);
    }
  }
}

}  // namespace
