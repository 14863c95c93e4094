/*
 * Serves a table of ready-made texts to a view, with an optional second text for a cell that is
 * used for copying and as its tooltip. SetTable replaces the whole table within a model reset, so
 * a view drops its old indexes and selection and reads anew. Rows may be shorter than the headers,
 * and the copied texts may be fewer than the cells or absent; data checks the sizes before it
 * reads.
 */
#include "window/views/TextTableModel.h"

#include "window/views/CopyableTableView.h"

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::SetTable(const QStringList& headers, const QList<QStringList>& rows,
                              const QSet<int>& numberColumns,
                              const QList<QStringList>& copiedRows) {
  beginResetModel();
  headers_ = headers;
  rows_ = rows;
  copiedRows_ = copiedRows;
  numberColumns_ = numberColumns;
  endResetModel();
}

// Converts the UTF-8 texts to Qt's and leaves the reset to the other overload.
void TextTableModel::SetTable(const TextTable& table, const QList<QStringList>& copiedRows) {
  const auto texts = [](const std::vector<std::string>& cells) {
    QStringList list;
    for (const std::string& cell : cells) list << QString::fromStdString(cell);
    return list;
  };
  QList<QStringList> rows;
  rows.reserve(qsizetype(table.rows.size()));
  for (const std::vector<std::string>& row : table.rows) rows << texts(row);
  SetTable(texts(table.headers), rows,
           QSet<int>(table.numberColumns.begin(), table.numberColumns.end()), copiedRows);
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  // A cell has no children, so a valid parent has 0 rows; Qt asks this of table models.
  return parent.isValid() ? 0 : int(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headers_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const QStringList& row = rows_[index.row()];
  if (role == Qt::DisplayRole) return index.column() < row.size() ? row[index.column()] : QString();
  if (role == CopyableTableView::kCopiedTextRole || role == Qt::ToolTipRole) {
    // Without copied texts even row 0 stops here, as 0 >= 0, and the answer is no data, which a
    // caller can tell from an empty text.
    if (index.row() >= copiedRows_.size() || index.column() >= copiedRows_[index.row()].size())
      return {};
    const QString& copied = copiedRows_[index.row()][index.column()];
    // A tooltip only where it tells more than the cell.
    if (role == Qt::ToolTipRole && (copied.isEmpty() || copied == data(index).toString()))
      return {};
    return copied;
  }
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(
        Qt::AlignVCenter |
        (numberColumns_.contains(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
  return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section < headers_.size() ? headers_[section] : QString();
  // Rows are numbered from 1 for the reader: row 0 is headed 1.
  return section + 1;
}
