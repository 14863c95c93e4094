#pragma once

// The CSV text of the tables report mode prints and the dialogs save: fields
// separated by commas, lines ended by a line feed, numbers with '.' as the
// decimal point whatever the locale and 17 significant digits (as %.17g
// writes them), so that each reads back to the same double.

#include <optional>
#include <string>
#include <vector>

// value as %.17g writes it in the C locale: 0.1 is 0.10000000000000001, 0.5 is 0.5.
std::string CsvNumber(double value);

// An empty field where there is no value.
std::string CsvNumber(const std::optional<double>& value);

// The fields joined by commas, ended by a line feed. No field of these
// tables holds a comma, a quote or a line break.
std::string CsvLine(const std::vector<std::string>& fields);
