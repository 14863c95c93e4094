#pragma once

// A table of texts as a view or the lab report shows it: column headings
// (a heading may break into lines at '\n'), rows of cells with their numbers
// already written, and which columns hold numbers, aligned to the right.

#include <string>
#include <vector>

struct TextTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;  // each as many cells as headers
  std::vector<int> numberColumns;              // ascending

  bool IsNumberColumn(int column) const;
};

// The columns `columns` (ascending) of each row, with their headings, the
// number columns among them still number columns: a table too wide for a
// page in parts.
TextTable SelectColumns(const TextTable& table, const std::vector<int>& columns);
