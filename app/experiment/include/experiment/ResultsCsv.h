#pragma once

// The N-step pass of a run as a CSV file (RFC 4180): UTF-8, lines ended by
// CR LF, a header line and one row per grid point with the grid and the
// values of every curve of the run's methods (CurvesOf: for the shipped
// methods all six solutions), whatever the window drew. Each number is
// written like printf's %.17g in the C locale ('.' as the decimal point
// whatever the user's locale), so that it reads back to the same double. A
// curve without values leaves its fields empty: a typed problem's method
// from the grid point where a fault ended it (MethodResults::ValuePoints),
// the exact solution of a problem without one in every row.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/PinnedRuns.h"
#include "experiment/RunResults.h"

namespace results_csv {

constexpr std::size_t HeaderLength() {
  std::size_t length = kGridColumn.size();
  for (const CurveDescription& curve : kCurves) length += 1 + curve.csvColumn.size();
  return length + 2;
}

// The grid's column and the curves' in the table's order, separated by
// commas, and the line end.
constexpr std::array<char, HeaderLength()> HeaderLine() {
  std::array<char, HeaderLength()> line{};
  std::size_t at = 0;
  for (const char c : kGridColumn) line[at++] = c;
  for (const CurveDescription& curve : kCurves) {
    line[at++] = ',';
    for (const char c : curve.csvColumn) line[at++] = c;
  }
  line[at++] = '\r';
  line[at] = '\n';
  return line;
}

inline constexpr std::array<char, HeaderLength()> kHeaderLine = HeaderLine();

}  // namespace results_csv

// "t,Y,Z,Y точное,Z точное,Y неявное,Z неявное" and CR LF: the header of a
// run of the shipped methods.
inline constexpr std::string_view kResultsCsvHeader{results_csv::kHeaderLine.data(),
                                                    results_csv::kHeaderLine.size()};

// The header of a run of `methods`: the grid's column and those of their
// curves (CurvesOf), and CR LF.
std::string ResultsCsvHeader(const MethodTable& methods);

// The rows of the file one thread formats at a time, as one block.
inline constexpr std::size_t kCsvRowsPerBlock = 1024;

// `threads` for as many as the process has usable cores (UsableCores.h).
inline constexpr int kAllUsableCores = 0;

// Formats blocks of kCsvRowsPerBlock rows on up to `threads` threads, the
// calling one among them, and hands the file to `write` in pieces of at most
// 64 KiB, in order, on the calling thread, as the blocks complete: a few
// blocks per thread are formatted ahead of the one written, never the whole
// file. The bytes and the pieces are the same on any number of threads. Stops
// at once when `write` returns false, and then returns false.
bool WriteResultsCsv(const RunResults& results, const std::function<bool(std::string_view)>& write,
                     int threads = kAllUsableCores);
// The same with the columns of runs kept for comparison (PinnedRuns.h) after
// the run's own: each kept run's grid and curves, each named as the
// table names it followed by the run's label ("Y, N = 10", PinnedCurveTitle),
// in quotes. The rows go on as far as the longest run's; a shorter run's
// fields are empty beyond its last point. Without a kept run, the file above.
bool WriteResultsCsv(const RunResults& results, const std::vector<LabelledRun>& pinned,
                     const std::function<bool(std::string_view)>& write,
                     int threads = kAllUsableCores);

// The whole file as one text.
std::string ResultsCsv(const RunResults& results, int threads = kAllUsableCores);
std::string ResultsCsv(const RunResults& results, const std::vector<LabelledRun>& pinned,
                       int threads = kAllUsableCores);
