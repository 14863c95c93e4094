#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "experiment/RunInputs.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"

namespace {

TEST(RunInputs, ReadAsARunReadsThem) {
  // The K text is not a number, so this call would throw if tolerance mode parsed it; the
  // fixed-mode call below does the same with the Eps text.
  const RunInputs tolerance = ReadRunInputs("100", true, "never read", "0,01", ",");
  EXPECT_EQ(tolerance.N, 100);
  EXPECT_TRUE(tolerance.toTolerance);
  EXPECT_EQ(tolerance.Eps, 0.01);
  // The leading space and zero still give decimal 50, not octal 40, and $ marks hexadecimal, so
  // $10 is 16.
  const RunInputs fixed = ReadRunInputs(" 050", false, "$10", "never read", ",");
  EXPECT_EQ(fixed.N, 50);
  EXPECT_FALSE(fixed.toTolerance);
  EXPECT_EQ(fixed.K, 16);
  EXPECT_EQ(ReadRunInputs("1000000", false, "-3", "", ",").K, -3);
}

// The first and the last value of each range a run takes, and the first
// beyond it on either side: N from 1 to kMaxSteps (0 divides by zero, as a
// run's step does), Eps above 0 up to the largest double, K any integer.
TEST(RunInputs, EachRangeEndsWhereARunsDoes) {
  const struct {
    const char* n;
    bool toTolerance;
    const char* k;
    const char* eps;
    const char* message;  // none when the inputs are taken
  } cases[] = {
      {"1", true, "", "0,01", nullptr},
      {"1000000", true, "", "0,01", nullptr},
      {"0", true, "", "0,01", "Floating point division by zero"},
      {"1000001", true, "", "0,01", "N must be from 1 to 1000000"},
      {"-1", true, "", "0,01", "N must be from 1 to 1000000"},
      {"10", true, "", "4,9406564584124654E-324", nullptr},  // the smallest double above 0
      {"10", true, "", "1,7976931348623157E308", nullptr},
      {"10", true, "", "0", "Eps must be greater than 0"},
      {"10", true, "", "-0", "Eps must be greater than 0"},
      {"10", true, "", "-4,9406564584124654E-324", "Eps must be greater than 0"},
      {"10", true, "", "1,8E308", "Floating point overflow"},
      {"10", false, "2147483647", "", nullptr},
      {"10", false, "-2147483648", "", nullptr},
      {"10", false, "2147483648", "", "'2147483648' is not a valid integer value"},
      {"10", false, "-2147483649", "", "'-2147483649' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.n) +
                 (c.toTolerance ? " Eps " + std::string(c.eps) : " K " + std::string(c.k)));
    try {
      const RunInputs in = ReadRunInputs(c.n, c.toTolerance, c.k, c.eps, ",");
      EXPECT_EQ(c.message, nullptr) << "taken";
      EXPECT_EQ(IntToStr(in.N), c.n);
      if (c.toTolerance) {
        EXPECT_EQ(in.Eps, StrToFloat(c.eps, ","));
      } else {
        EXPECT_EQ(IntToStr(in.K), c.k);
      }
      EXPECT_NO_THROW(CheckRunInputs(in));
    } catch (const std::exception& e) {
      ASSERT_NE(c.message, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The first input a run would reject decides the message.
TEST(RunInputs, ErrorsInTheOrderOfARun) {
  // Rows carry further bad texts behind the one expected to be reported: in the first all three
  // are invalid and the message must quote 'abc'. '0.01' fails because the separator passed is a
  // comma.
  const struct {
    const char* n;
    bool toTolerance;
    const char* k;
    const char* eps;
    const char* message;
  } cases[] = {
      {"abc", true, "x", "y", "'abc' is not a valid integer value"},
      {"0", true, "x", "y", "Floating point division by zero"},
      {"1000001", true, "x", "y", "N must be from 1 to 1000000"},
      {"-1", false, "x", "y", "N must be from 1 to 1000000"},
      {"100", true, "x", "0.01", "'0.01' is not a valid floating point value"},
      {"100", true, "x", "0", "Eps must be greater than 0"},
      {"100", true, "x", "1e400", "Floating point overflow"},
      {"100", false, "x", "y", "'x' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      ReadRunInputs(c.n, c.toTolerance, c.k, c.eps, ",");
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// An Eps typed with the other decimal separator than the locale's keeps its
// message and says how the locale writes it; no other error does.
TEST(RunInputs, AnEpsInTheOtherNotationSaysHowTheLocaleWritesIt) {
  try {
    ReadRunInputs("100", true, "x", "0.01", ",");
    FAIL() << "0.01 read with a comma";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "'0.01' is not a valid floating point value");
    EXPECT_EQ(e.Field(), EditField::Edit3);
    ASSERT_TRUE(e.Notation());
    EXPECT_EQ(e.Notation()->text, "0,01");
    EXPECT_EQ(e.Notation()->decimalSeparator, ",");
  }
  const struct {
    const char* n;
    bool toTolerance;
    const char* k;
    const char* eps;
  } others[] = {
      {"1,5", true, "x", "0,01"},     // N is an integer in any locale
      {"100", false, "1.5", "y"},     // so is K
      {"100", true, "x", "abc"},      // no number with either separator
      {"100", true, "x", "1.5e999"},  // beyond a double with either
      {"100", true, "x", "0"},        // a number, but not above 0
  };
  for (const auto& c : others) {
    try {
      ReadRunInputs(c.n, c.toTolerance, c.k, c.eps, ",");
      ADD_FAILURE() << "no error for " << c.n << " " << c.k << " " << c.eps;
    } catch (const InputError& e) {
      EXPECT_FALSE(e.Notation()) << e.what();
    }
  }
}

// Inputs given as numbers (a convergence study's levels) meet the same ends.
TEST(RunInputs, NumbersAreCheckedAtTheSameEnds) {
  using limits = std::numeric_limits<double>;
  const struct {
    RunInputs in;
    const char* message;  // none when the inputs are taken
  } cases[] = {
      {{1, true, 0, 0.01}, nullptr},
      {{kMaxSteps, true, 0, 0.01}, nullptr},
      {{0, true, 0, 0.01}, "Floating point division by zero"},
      {{kMaxSteps + 1, true, 0, 0.01}, "N must be from 1 to 1000000"},
      {{-1, true, 0, 0.01}, "N must be from 1 to 1000000"},
      {{10, true, 0, limits::denorm_min()}, nullptr},
      {{10, true, 0, 0.0}, "Eps must be greater than 0"},
      {{10, true, 0, -limits::denorm_min()}, "Eps must be greater than 0"},
      {{10, true, 0, limits::quiet_NaN()}, "Eps must be greater than 0"},
      {{10, false, 0, 0.0}, nullptr},  // fixed mode reads no Eps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DescribeInputs(c.in, ","));
    if (c.message == nullptr) {
      EXPECT_NO_THROW(CheckRunInputs(c.in));
      continue;
    }
    try {
      CheckRunInputs(c.in);
      ADD_FAILURE() << "taken";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(RunInputs, DescribedOnOneLine) {
  RunInputs in;
  in.N = 100;
  in.Eps = 0.01;
  EXPECT_EQ(DescribeInputs(in, ","), "N = 100, окончание по условию, Eps = 0,01");
  in.Eps = 1e-12;
  EXPECT_EQ(DescribeInputs(in, "."), "N = 100, окончание по условию, Eps = 1E-12");
  in.Eps = 2.5e-5;  // as the views write their numbers
  EXPECT_EQ(DescribeInputs(in, ","), "N = 100, окончание по условию, Eps = 2,5E-05");
  in.toTolerance = false;
  in.K = 50;
  EXPECT_EQ(DescribeInputs(in, ","), "N = 100, фиксированное число итераций K = 50");
}

}  // namespace
