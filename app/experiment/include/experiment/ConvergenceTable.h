#pragma once

// A convergence study as the convergence view and the lab report show it: a
// row per level done, N, h, and for each method of the study in its order
// (or for one of them) the estimate, the true error and the observed order,
// then the true error and the order of Richardson's correction. Each column
// is in one notation: N an integer, h, the estimates and the true errors
// as the views write short numbers (ShortNumberText: 7,8125E-05), the orders
// as OrderNumberText does (1,002). And a line that says what the rows are.

#include <string>
#include <vector>

#include "experiment/ConvergenceStudy.h"
#include "experiment/Methods.h"
#include "experiment/TextTable.h"

struct ConvergenceCell {
  std::string shown;   // in the column's notation; empty where there is no order
  std::string copied;  // in full (FullNumberText); N as shown
};

struct ConvergenceTable {
  // Each heading says what and of which method, on two lines:
  // "Оценка,\nявный метод".
  std::vector<std::string> headers;
  std::vector<std::vector<ConvergenceCell>> rows;
};

// Whether a table has the columns of Richardson's correction.
enum class RichardsonColumns { Included, LeftOut };

// Every method of the study, in its order (the explicit one first).
ConvergenceTable MakeConvergenceTable(const ConvergenceStudy& study,
                                      const std::string& decimalSeparator,
                                      RichardsonColumns richardson = RichardsonColumns::Included);
// One method of the study: narrow enough for a page.
ConvergenceTable MakeConvergenceTable(const ConvergenceStudy& study,
                                      const MethodDescription& method,
                                      const std::string& decimalSeparator);

// The texts shown, every column one of numbers.
TextTable ConvergenceTextTable(const ConvergenceTable& table);

// How many levels from which N0 and what the order is, or, for a cancelled
// study, how many of the levels planned were done from which N0.
std::string ConvergenceNote(const ConvergenceStudy& study);
