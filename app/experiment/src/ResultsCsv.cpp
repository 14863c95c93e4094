#include "experiment/ResultsCsv.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// A row of the grid's and the curves' numbers, at most 24 characters each,
// with their commas and the line end.
constexpr std::size_t kLongestRow = (1 + kCurves.size()) * 25 + 2;
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

// std::to_chars in the general format is locale-independent and, with a
// precision, writes what printf's %.17g writes in the C locale.
char* AppendNumber(char* out, char* end, double value) {
  return std::to_chars(out, end, value, std::chars_format::general, 17).ptr;
}

}  // namespace

bool WriteResultsCsv(const RunResults& results,
                     const std::function<bool(std::string_view)>& write) {
  if (!write(kResultsCsvHeader)) return false;
  std::array<const TGridArray*, 1 + kCurves.size()> columns{&results.T};
  for (std::size_t c = 0; c < kCurves.size(); ++c) columns[c + 1] = &(results.*kCurves[c].values);
  std::size_t rows = results.T.size();
  for (const TGridArray* column : columns) rows = std::min(rows, column->size());

  std::string piece(kPieceSize + kLongestRow, '\0');
  char* const begin = piece.data();
  char* const end = begin + piece.size();
  char* out = begin;
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) *out++ = ',';
      out = AppendNumber(out, end, (*columns[c])[i]);
    }
    *out++ = '\r';
    *out++ = '\n';
    if (std::size_t(out - begin) >= kPieceSize) {
      if (!write(std::string_view(begin, std::size_t(out - begin)))) return false;
      out = begin;
    }
  }
  return out == begin || write(std::string_view(begin, std::size_t(out - begin)));
}

std::string ResultsCsv(const RunResults& results) {
  std::string text;
  WriteResultsCsv(results, [&text](std::string_view piece) {
    text.append(piece);
    return true;
  });
  return text;
}
