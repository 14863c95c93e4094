#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RecordingWindow.h"
#include "RunOfInputs.h"
#include "SameBits.h"
#include "experiment/ExperimentRun.h"
#include "experiment/ResultsCsv.h"

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos;
       begin = at + separator.size())
    parts.push_back(text.substr(begin, at - begin));
  parts.push_back(text.substr(begin));
  return parts;
}

RunResults RunWithSteps(const std::string& n) {
  RecordingWindow window;
  window.texts[EditField::Edit1] = n;
  return RunExperiment(window, ",");
}

// The values of a run's N-step pass, column by column as the file has them.
std::vector<const TGridArray*> Columns(const RunResults& r) {
  return {&r.T,      &r.Of(kExplicitMethod).Y, &r.Of(kExplicitMethod).Z, &r.YExact,
          &r.ZExact, &r.Of(kImplicitMethod).Y, &r.Of(kImplicitMethod).Z};
}

// Sets the C locale of the process to one that writes a decimal comma, for as
// long as it lives, when the machine has one.
class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, name) != nullptr) {
        active_ = true;
        return;
      }
  }
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(ResultsCsv, HeaderThenOneRowPerGridPointEndedByCrLf) {
  const RunResults r = RunWithSteps("100");
  const std::string csv = ResultsCsv(r);
  ASSERT_GE(csv.size(), 2u);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  std::vector<std::string> lines = Split(csv, "\r\n");
  lines.pop_back();  // after the last line end
  ASSERT_EQ(lines.size(), 1u + 101u);
  EXPECT_EQ(lines[0], "t,Y,Z,Y точное,Z точное,Y неявное,Z неявное");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(Split(line, ",").size(), 7u) << line;
  }
  EXPECT_EQ(lines[1], "1,0.5,0.25,0.5,0.25,0.5,0.25");
  EXPECT_EQ(Split(lines[101], ",")[0], "2");
}

// Every number reads back to the double it was written from, bit for bit,
// even while the process's C locale writes a decimal comma.
TEST(ResultsCsv, NumbersReadBackBitForBitWhateverTheLocale) {
  const RunResults r = RunWithSteps("1000");
  const CommaLocale comma;
  if (!comma.Active()) std::fprintf(stderr, "no comma locale here; checked in the C locale\n");
  std::vector<std::string> lines = Split(ResultsCsv(r), "\r\n");
  lines.pop_back();
  ASSERT_EQ(lines.size(), 1002u);
  const auto columns = Columns(r);
  for (std::size_t i = 0; i < 1001; ++i) {
    const std::vector<std::string> fields = Split(lines[i + 1], ",");
    ASSERT_EQ(fields.size(), 7u) << lines[i + 1];
    for (std::size_t c = 0; c < 7; ++c) {
      double value = 0;
      const auto [end, error] =
          std::from_chars(fields[c].data(), fields[c].data() + fields[c].size(), value);
      ASSERT_TRUE(error == std::errc() && end == fields[c].data() + fields[c].size()) << fields[c];
      ASSERT_TRUE(SameBits(value, (*columns[c])[i])) << "row " << i << " column " << c;
    }
  }
}

// The text of each number is printf's %.17g in the C locale.
TEST(ResultsCsv, EachNumberIsWrittenAsPercentPoint17g) {
  const std::vector<double> values{0.1,     1.0 / 3,  2.0 / 3, 1e-300, 5e-324, DBL_MAX,
                                   -0.0,    123456.0, 1e17,    1e16,   0.0001, 1e-5,
                                   -2.5e-7, 0.5,      DBL_MIN, 2.0};
  RunResults r = EmptyResults();
  for (TGridArray* column : {&r.T, &r.Of(kExplicitMethod).Y, &r.Of(kExplicitMethod).Z, &r.YExact,
                             &r.ZExact, &r.Of(kImplicitMethod).Y, &r.Of(kImplicitMethod).Z})
    column->assign(values.begin(), values.end());
  std::vector<std::string> lines = Split(ResultsCsv(r), "\r\n");
  lines.pop_back();
  ASSERT_EQ(lines.size(), values.size() + 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.17g", values[i]);
    for (const std::string& field : Split(lines[i + 1], ",")) EXPECT_EQ(field, expected);
  }
}

// The file as a plain loop of snprintf writes it, row by row.
std::string RowByRow(const RunResults& r) {
  std::string text(kResultsCsvHeader);
  const auto columns = Columns(r);
  for (std::size_t i = 0; i < r.T.size(); ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      char number[32];
      std::snprintf(number, sizeof number, "%.17g", (*columns[c])[i]);
      if (c > 0) text += ',';
      text += number;
    }
    text += "\r\n";
  }
  return text;
}

// The sizes of the pieces the file comes in, and the file they make.
struct Pieces {
  std::vector<std::size_t> sizes;
  std::string joined;
};

Pieces PiecesOf(const RunResults& r, int threads) {
  Pieces pieces;
  EXPECT_TRUE(WriteResultsCsv(
      r,
      [&](std::string_view piece) {
        pieces.sizes.push_back(piece.size());
        pieces.joined.append(piece);
        return true;
      },
      threads));
  return pieces;
}

constexpr int kThreadCounts[] = {1, 2, 3, 8};

// Step counts whose rows (N + 1) make less than a block, blocks that do not
// divide them, a whole number of blocks, one row more, and more blocks than
// three threads have slots for.
class SameBytesOnEveryThreadCount : public ::testing::TestWithParam<int> {};

TEST_P(SameBytesOnEveryThreadCount, AsRowByRowInTheSamePieces) {
  const RunResults r = RunWithSteps(std::to_string(GetParam()));
  ASSERT_EQ(r.T.size(), std::size_t(GetParam()) + 1);
  const std::string expected = RowByRow(r);
  const Pieces single = PiecesOf(r, 1);
  EXPECT_EQ(single.joined, expected);
  for (const std::size_t size : single.sizes) EXPECT_LE(size, std::size_t{64} * 1024);
  for (const int threads : kThreadCounts) {
    EXPECT_EQ(ResultsCsv(r, threads), expected) << threads << " threads";
    EXPECT_EQ(PiecesOf(r, threads).sizes, single.sizes) << threads << " threads";
  }
  EXPECT_EQ(ResultsCsv(r), expected) << "as many threads as usable cores";
}

INSTANTIATE_TEST_SUITE_P(ResultsCsv, SameBytesOnEveryThreadCount,
                         ::testing::Values(1, 2, 100, 5500, 3 * int(kCsvRowsPerBlock) - 1,
                                           3 * int(kCsvRowsPerBlock), 20000),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "N" + std::to_string(info.param);
                         });

TEST(ResultsCsv, StopsAtOnceWhenAWriteFailsOnEveryThreadCount) {
  const RunResults r = RunWithSteps("20000");
  for (const int threads : kThreadCounts) {
    for (const std::size_t failing : {std::size_t{1}, std::size_t{3}, std::size_t{40}}) {
      std::size_t calls = 0;
      EXPECT_FALSE(WriteResultsCsv(
          r, [&](std::string_view) { return ++calls < failing; }, threads))
          << threads << " threads";
      EXPECT_EQ(calls, failing) << threads << " threads";
    }
  }
}

// A window that draws no curves keeps no arrays: the file is its header.
TEST(ResultsCsv, ARunWithoutArraysIsTheHeaderAlone) {
  RecordingWindow window;
  window.showsCurves = false;
  EXPECT_EQ(ResultsCsv(RunExperiment(window, ",")), std::string(kResultsCsvHeader));
}

}  // namespace
