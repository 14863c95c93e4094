#include <gtest/gtest.h>

#include <string>

#include "experiment/RunInputs.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"

namespace {

TEST(RunInputs, ReadAsARunReadsThem) {
  const RunInputs tolerance = ReadRunInputs("100", true, "never read", "0,01", ",");
  EXPECT_EQ(tolerance.N, 100);
  EXPECT_TRUE(tolerance.toTolerance);
  EXPECT_EQ(tolerance.Eps, 0.01);
  const RunInputs fixed = ReadRunInputs(" 050", false, "$10", "never read", ",");
  EXPECT_EQ(fixed.N, 50);
  EXPECT_FALSE(fixed.toTolerance);
  EXPECT_EQ(fixed.K, 16);
  EXPECT_EQ(ReadRunInputs("1000000", false, "-3", "", ",").K, -3);
}

// The first input a run would reject decides the message.
TEST(RunInputs, ErrorsInTheOrderOfARun) {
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

TEST(RunInputs, DescribedOnOneLine) {
  RunInputs in;
  in.N = 100;
  in.Eps = 0.01;
  EXPECT_EQ(DescribeInputs(in, ","), "N = 100, окончание по условию, Eps = 0,01");
  in.Eps = 1e-12;
  EXPECT_EQ(DescribeInputs(in, "."), "N = 100, окончание по условию, Eps = 1E-12");
  in.toTolerance = false;
  in.K = 50;
  EXPECT_EQ(DescribeInputs(in, ","), "N = 100, фиксированное число итераций K = 50");
}

}  // namespace
