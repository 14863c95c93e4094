#include "experiment/TextTable.h"

#include <algorithm>

bool TextTable::IsNumberColumn(int column) const {
  return std::binary_search(numberColumns.begin(), numberColumns.end(), column);
}
