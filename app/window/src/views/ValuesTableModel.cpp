/*
 * Serves a run's grid points and curve values as a table, reading the numbers from the shared
 * results and making their text when a cell is asked for. Column 0 is the grid T, and column c is
 * curves_[c - 1]. LetGo gives up the results but keeps the numbers of some rows, which go on
 * showing; TakeBack accepts results of the same shape without a reset and sends others through
 * SetResults. Between the two, rows_, methods_ and curves_ stay, so the view sees a table of
 * unchanged size.
 */
#include "window/views/ValuesTableModel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/TextConversions.h"
#include "window/chart/CurveLook.h"
#include "window/common/UserLocale.h"

ValuesTableModel::ValuesTableModel(QObject* parent)
    : QAbstractTableModel(parent), separator_(LocaleDecimalSeparator()) {}

// Dereferences results_, so callers make sure first that the results are held.
const TGridArray& ValuesTableModel::ColumnOf(int column) const {
  return column == 0 ? results_->T : CurveValues(*results_, curves_.at(std::size_t(column) - 1));
}

QString ValuesTableModel::TitleOf(int column) const {
  return column == 0 ? TextOf(kGridColumn) : CurveText(curves_.at(std::size_t(column) - 1).title);
}

void ValuesTableModel::SetResults(std::shared_ptr<const RunResults> results) {
  beginResetModel();
  results_ = std::move(results);
  kept_.clear();
  // Null results leave methods_ and curves_ as they were and take only the rows away, as
  // RowsOf(nullptr) is 0.
  if (results_ != nullptr) {
    methods_ = results_->inputs.methods;
    curves_ = CurvesOf(methods_);
  }
  rows_ = RowsOf(results_.get());
  separator_ = LocaleDecimalSeparator();
  endResetModel();
}

// Copies the rows before the results are released. The range is cut to the table: of 100 rows, -3
// to 20 keeps 0 to 20, and 90 to 150 keeps 90 to 99. A second call changes nothing, as the results
// are already gone.
void ValuesTableModel::LetGo(int first, int last) {
  if (!results_) return;
  kept_.clear();
  keptFirst_ = std::max(first, 0);
  for (int row = keptFirst_; row <= std::min(last, rows_ - 1); ++row) {
    std::vector<double>& values = kept_.emplace_back();
    for (int c = 0; c < ColumnCount(); ++c) values.push_back(Value(row, c));
  }
  results_.reset();
}

void ValuesTableModel::TakeBack(std::shared_ptr<const RunResults> results) {
  kept_.clear();
  // Without a reset the view keeps its selection and scroll position, but that is allowed only
  // while the rows and columns stay the same.
  if (results == nullptr || RowsOf(results.get()) != rows_ || results->inputs.methods != methods_) {
    SetResults(std::move(results));
    return;
  }
  results_ = std::move(results);
}

// The shortest column sets the count, so that a row is valid in every column: a grid of 101 points
// with a curve of 98 values gives 98. The curves come from the results passed in, as TakeBack asks
// about results not yet taken.
int ValuesTableModel::RowsOf(const RunResults* results) const {
  if (results == nullptr) return 0;
  std::size_t rows = results->T.size();
  for (const CurveDescription& curve : CurvesOf(results->inputs.methods))
    rows = std::min(rows, CurveValues(*results, curve).size());
  return int(rows);
}

int ValuesTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ValuesTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

double ValuesTableModel::Value(int row, int column) const {
  return ColumnOf(column)[std::size_t(row)];
}

QString ValuesTableModel::Text(double value) const {
  return QString::fromStdString(FullNumberText(value, separator_));
}

QVariant ValuesTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // With 21 rows kept from row 10, row 12 reads kept_[2], while row 31 gives 21 and has no data.
  // For a row before keptFirst_ the difference wraps to a huge number, and the comparison of the
  // rows themselves rules it out too.
  const std::size_t keptRow = std::size_t(index.row() - keptFirst_);
  const bool kept = !results_ && index.row() >= keptFirst_ && keptRow < kept_.size();
  if (!results_ && !kept) return {};
  if (role == Qt::DisplayRole)
    return Text(kept ? kept_[keptRow][std::size_t(index.column())]
                     : Value(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant ValuesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section >= 0 && section < ColumnCount() ? TitleOf(section) : QVariant();
  return section;  // the grid point's index i
}

QString ValuesTableModel::TabSeparated(const QItemSelection& selection) const {
  // The kept rows may be just a part of the selection, so without the results nothing is copied.
  if (!results_) return {};
  // The rows selected, as merged intervals, and the columns.
  std::vector<std::pair<int, int>> rows;
  std::vector<bool> columns(std::size_t(ColumnCount()), false);
  for (const QItemSelectionRange& range : selection) {
    if (range.model() != this || !range.isValid()) continue;
    rows.emplace_back(range.top(), range.bottom());
    for (int c = range.left(); c <= range.right(); ++c) columns[std::size_t(c)] = true;
  }
  // Sorted by top row, since the merge compares an interval with the last merged one alone.
  std::sort(rows.begin(), rows.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& interval : rows) {
    // The + 1 joins neighbours as well as overlaps: 0-3, 4-6 and 10-12 become 0-6 and 10-12. A row
    // covered by several ranges is thus written once.
    if (!merged.empty() && interval.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, interval.second);
    else
      merged.push_back(interval);
  }
  QString text;
  for (const auto& [top, bottom] : merged) {
    for (int row = top; row <= bottom; ++row) {
      bool first = true;
      for (int c = 0; c < ColumnCount(); ++c) {
        if (!columns[std::size_t(c)]) continue;
        if (!first) text += '\t';
        first = false;
        // A cell whose row and column are in use but which is not selected itself stays blank
        // between its tabs, so the columns still line up. A single range covers its whole block
        // and needs no lookup for each cell.
        const bool selected = selection.size() == 1 || selection.contains(index(row, c));
        if (selected) text += Text(Value(row, c));
      }
      text += '\n';
    }
  }
  return text;
}
