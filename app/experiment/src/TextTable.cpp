/*
 * Picks columns out of a text table in the order asked for and carries over which of them hold
 * numbers.
 */
#include "experiment/TextTable.h"

#include <algorithm>
#include <cstddef>

bool TextTable::IsNumberColumn(int column) const {
  // The search needs numberColumns in ascending order.
  return std::binary_search(numberColumns.begin(), numberColumns.end(), column);
}

TextTable SelectColumns(const TextTable& table, const std::vector<int>& columns) {
  TextTable selected;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    selected.headers.push_back(table.headers[std::size_t(columns[i])]);
    // Stores the new position, not the old one; since i rises, the list stays sorted for
    // IsNumberColumn.
    if (table.IsNumberColumn(columns[i])) selected.numberColumns.push_back(int(i));
  }
  for (const std::vector<std::string>& row : table.rows) {
    std::vector<std::string>& cells = selected.rows.emplace_back();
    cells.reserve(columns.size());
    for (const int c : columns) cells.push_back(row[std::size_t(c)]);
  }
  return selected;
}
