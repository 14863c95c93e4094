#pragma once

// The N-step pass of a run as a CSV file (RFC 4180): UTF-8, lines ended by
// CR LF, a header line and one row per grid point with the grid and all six
// solutions, whatever the window drew. Each number is written like printf's
// %.17g in the C locale ('.' as the decimal point whatever the user's locale),
// so that it reads back to the same double.

#include <functional>
#include <string>
#include <string_view>

#include "experiment/RunResults.h"

inline constexpr std::string_view kResultsCsvHeader =
    "t,Y,Z,Y точное,Z точное,Y неявное,Z неявное\r\n";

// Hands the file to `write` in pieces of some tens of kilobytes, in order;
// stops at once when `write` returns false, and then returns false.
bool WriteResultsCsv(const RunResults& results, const std::function<bool(std::string_view)>& write);

// The whole file as one text.
std::string ResultsCsv(const RunResults& results);
