/*
 * Pins down the texts that go into a CSV file: the notation of a number, its independence of the
 * process locale, its exact return through std::from_chars, and the joining of cells into a line.
 * Numbers are tried both from a table of known texts and from random bit patterns.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "SameBits.h"
#include "experiment/CsvText.h"

namespace {

TEST(CsvNumber, SeventeenSignificantDigitsWithAPoint) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},
      {0.1, "0.10000000000000001"},
      {2.0 / 3.0, "0.66666666666666663"},
      {-0.25, "-0.25"},
      {1e-300, "1e-300"},
      {0.3, "0.29999999999999999"},
      {0.0001, "0.0001"},
      {1e-5, "1.0000000000000001e-05"},
      {100, "100"},
      {1e17, "1e+17"},
      {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvNumber(c.value), c.text);
  // A missing value gives an empty cell, not a zero.
  EXPECT_EQ(CsvNumber(std::optional<double>()), "");
  EXPECT_EQ(CsvNumber(std::optional<double>(0.5)), "0.5");
}

// A locale whose decimal separator is a comma changes nothing.
TEST(CsvNumber, KnowsNoLocale) {
  // Copied into a string because the next setlocale may overwrite the text behind the returned
  // pointer.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU locale";
  const std::string text = CsvNumber(0.01);
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(text, "0.01");
}

TEST(CsvNumber, ReadsBackToTheSameDouble) {
  // A fixed seed repeats the same patterns in each run; NaNs and infinities among them are
  // skipped.
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = CsvNumber(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_TRUE(SameBits(back, value)) << text;
  }
}

TEST(CsvLine, JoinsWithCommasAndEndsTheLine) {
  EXPECT_EQ(CsvLine({"a", "", "0.5"}), "a,,0.5\n");
  EXPECT_EQ(CsvLine({"N"}), "N\n");
}

}  // namespace
