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
  return {&r.T, &r.YExpl, &r.ZExpl, &r.YExact, &r.ZExact, &r.YImpl, &r.ZImpl};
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
  RunResults r;
  for (TGridArray* column : {&r.T, &r.YExpl, &r.ZExpl, &r.YExact, &r.ZExact, &r.YImpl, &r.ZImpl})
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

TEST(ResultsCsv, ComesInPiecesAndStopsWhenAWriteFails) {
  const RunResults r = RunWithSteps("20000");
  std::string joined;
  std::size_t pieces = 0;
  EXPECT_TRUE(WriteResultsCsv(r, [&](std::string_view piece) {
    EXPECT_LE(piece.size(), 70u * 1024u);
    joined.append(piece);
    ++pieces;
    return true;
  }));
  EXPECT_EQ(joined, ResultsCsv(r));
  EXPECT_GT(pieces, 10u);

  std::size_t calls = 0;
  EXPECT_FALSE(WriteResultsCsv(r, [&](std::string_view) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3u);
}

// A window that draws no curves keeps no arrays: the file is its header.
TEST(ResultsCsv, ARunWithoutArraysIsTheHeaderAlone) {
  RecordingWindow window;
  window.showsCurves = false;
  EXPECT_EQ(ResultsCsv(RunExperiment(window, ",")), std::string(kResultsCsvHeader));
}

}  // namespace
