#pragma once

// The table of one run's results: its values at t = 2 with N and with 2N
// steps, the exact values, the true errors and the step-halving estimates,
// Richardson's correction of the two passes and its true error, and Newton's
// iteration counts, a column for each method of the run, in its order.

#include <optional>
#include <string>
#include <vector>

#include "experiment/RunResults.h"
#include "experiment/TextTable.h"

struct ResultsCell {
  std::optional<double> value;  // none for a cell that holds no number
  std::string text;             // as shown: numbers in full (FullNumberText)
};

struct ResultsRow {
  std::string label;
  std::vector<ResultsCell> cells;  // a method's each, in the order of the columns
};

struct ResultsTable {
  std::string inputs;                // DescribeInputs
  std::vector<std::string> columns;  // the method columns' headings: the methods' names
  std::vector<ResultsRow> rows;
  // Whether the problem has an exact solution; without one the rows of the
  // exact values and the true errors have empty cells, which the view says
  // (NoExactSolutionText). A method a fault ended has empty cells where its
  // numbers would be.
  bool hasExact = true;
};

ResultsTable MakeResultsTable(const RunResults& results, const std::string& decimalSeparator);

// The table as the results view shows it: "Величина" and the method
// columns; the methods' columns hold numbers.
TextTable ResultsTextTable(const ResultsTable& table);
