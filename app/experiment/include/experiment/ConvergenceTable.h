#pragma once

// A convergence study as the convergence view and the lab report show it: a
// row per level done, numbers as FloatToStr writes them, and a line that says
// what the rows are.

#include <string>

#include "experiment/ConvergenceStudy.h"
#include "experiment/Curves.h"
#include "experiment/TextTable.h"

// N, h, then each method's estimate, true error and observed order; a
// missing order is an empty cell.
TextTable ConvergenceTable(const ConvergenceStudy& study, const std::string& decimalSeparator);
// The same of one method, the explicit or the implicit one: N, h, its
// estimate, true error and observed order, narrow enough for a page.
TextTable ConvergenceTable(const ConvergenceStudy& study, Method method,
                           const std::string& decimalSeparator);

// How many levels from which N0 and what the order is, or, for a cancelled
// study, how many of the levels planned were done.
std::string ConvergenceNote(const ConvergenceStudy& study);
