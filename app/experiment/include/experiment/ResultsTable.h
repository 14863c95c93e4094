#pragma once

// The table of one run's results: its values at t = 2 with N and with 2N
// steps, the exact values, the true errors and the step-halving estimates,
// Richardson's correction of the two passes and its true error, and Newton's
// iteration counts, for the explicit and the implicit method.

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
  ResultsCell explicitCell, implicitCell;
};

struct ResultsTable {
  std::string inputs;                // DescribeInputs
  std::vector<std::string> columns;  // the two method columns' headings
  std::vector<ResultsRow> rows;
};

ResultsTable MakeResultsTable(const RunResults& results, const std::string& decimalSeparator);

// The table as the results view shows it: "Величина" and the two method
// columns; the methods' columns hold numbers.
TextTable ResultsTextTable(const ResultsTable& table);
