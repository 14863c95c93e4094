/*
 * Writes numbers and lines of CSV text the same way in every locale; a missing value becomes an
 * empty field.
 */
#include "experiment/CsvText.h"

#include <array>
#include <charconv>

std::string CsvNumber(double value) {
  // std::to_chars knows no locale, unlike printf.
  std::array<char, 64> digits{};
  // Seventeen significant digits are enough for a double to read back as the same value.
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::general, 17);
  return std::string(digits.data(), written.ptr);
}

std::string CsvNumber(const std::optional<double>& value) {
  return value ? CsvNumber(*value) : std::string();
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  line += '\n';
  return line;
}
