/*
 * Presents a run's grid and curves as a read-only table, one row for each grid point, and copies
 * selections as tab-separated text. The model shares ownership of the results and formats numbers
 * on request, so no text is stored for the cells. SetResults replaces the run inside a model
 * reset; without a run the table has its columns but no rows. Cells and copied text go through the
 * same Value and Text, so they agree.
 */
#include "window/ValuesTableModel.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/TextConversions.h"
#include "window/CurveLook.h"
#include "window/UserLocale.h"

namespace {

// Column 0 is the grid, column c > 0 the curve kCurves[c - 1].
const TGridArray& ColumnOf(const RunResults& r, int column) {
  return column == 0 ? r.T : r.*kCurves.at(std::size_t(column) - 1).values;
}

QString TitleOf(int column) {
  return TextOf(column == 0 ? kGridColumn : kCurves.at(std::size_t(column) - 1).title);
}

}  // namespace

ValuesTableModel::ValuesTableModel(QObject* parent)
    : QAbstractTableModel(parent), separator_(LocaleDecimalSeparator()) {}

void ValuesTableModel::SetResults(std::shared_ptr<const RunResults> results) {
  beginResetModel();
  results_ = std::move(results);
  // Read again with each run, inside the reset, so that the views fetch every cell with the new
  // separator.
  separator_ = LocaleDecimalSeparator();
  endResetModel();
}

int ValuesTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !results_) return 0;
  std::size_t rows = results_->T.size();
  // The row count stops at the shortest array, which keeps the unchecked index in Value within
  // bounds for all columns.
  for (int c = 1; c < kColumnCount; ++c) rows = std::min(rows, ColumnOf(*results_, c).size());
  return int(rows);
}

int ValuesTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

// Needs results to be set and a row below rowCount; neither is checked here.
double ValuesTableModel::Value(int row, int column) const {
  return ColumnOf(*results_, column)[std::size_t(row)];
}

QString ValuesTableModel::Text(double value) const {
  return QString::fromStdString(FloatToStr(value, separator_));
}

QVariant ValuesTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !results_) return {};
  if (role == Qt::DisplayRole) return Text(Value(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant ValuesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section >= 0 && section < kColumnCount ? TitleOf(section) : QVariant();
  return section;  // the grid point's index i
}

// Writes the selected rows against every column that has a selected cell. A cell of that grid
// which is not itself selected stays empty, so the others keep their columns.
QString ValuesTableModel::TabSeparated(const QItemSelection& selection) const {
  // The rows selected, as merged intervals, and the columns.
  std::vector<std::pair<int, int>> rows;
  std::array<bool, kColumnCount> columns{};
  for (const QItemSelectionRange& range : selection) {
    // Ranges of another model would bring in rows and columns that mean nothing here.
    if (range.model() != this || !range.isValid()) continue;
    rows.emplace_back(range.top(), range.bottom());
    for (int c = range.left(); c <= range.right(); ++c) columns[std::size_t(c)] = true;
  }
  // Merging compares each interval with the last merged one only, which is enough once they are
  // sorted by their top row.
  std::sort(rows.begin(), rows.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& interval : rows) {
    // Overlapping and adjoining intervals become one, so no row is written twice: rows 2 to 4 and
    // 5 to 7 give 2 to 7, as 5 <= 4 + 1, while 9 to 10 stays apart.
    if (!merged.empty() && interval.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, interval.second);
    else
      merged.push_back(interval);
  }
  QString text;
  for (const auto& [top, bottom] : merged) {
    for (int row = top; row <= bottom; ++row) {
      bool first = true;
      for (int c = 0; c < kColumnCount; ++c) {
        if (!columns[std::size_t(c)]) continue;
        if (!first) text += '\t';
        first = false;
        // A single range covers every cell of its rows and columns, so the search through the
        // selection is skipped for it.
        const bool selected = selection.size() == 1 || selection.contains(index(row, c));
        if (selected) text += Text(Value(row, c));
      }
      text += '\n';
    }
  }
  return text;
}
