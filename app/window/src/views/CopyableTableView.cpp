/*
 * Shows a read-only table that copies as tab-separated lines. The copy key reaches CopiedText
 * through keyPressEvent; it takes the rectangle around the selected cells, or the whole table with
 * its headings when none or all are selected. Row heights come from the font, through FitToFont.
 */
#include "window/views/CopyableTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <climits>

CopyableTableView::CopyableTableView(QWidget* parent) : QTableView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  // Tab leaves the table; the arrows move between its cells.
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitToFont();
}

void CopyableTableView::FitToFont() {
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  // The constructor calls this before there is a model.
  if (model() != nullptr && model()->columnCount() > 0) resizeColumnsToContents();
}

QString CopyableTableView::CopiedText() const {
  const QAbstractItemModel* m = model();
  if (m == nullptr) return {};
  int top = 0, left = 0, bottom = m->rowCount() - 1, right = m->columnCount() - 1;
  const QModelIndexList selected =
      selectionModel() != nullptr ? selectionModel()->selectedIndexes() : QModelIndexList();
  const bool whole =
      selected.isEmpty() || selected.size() == qsizetype(m->rowCount()) * m->columnCount();
  if (!whole) {
    // Limits that the first selected cell replaces. Cells (1, 2) and (3, 0) give rows 1 to 3 and
    // columns 0 to 2, so the unselected cells between them are copied too.
    top = left = INT_MAX;
    bottom = right = -1;
    for (const QModelIndex& index : selected) {
      top = std::min(top, index.row());
      bottom = std::max(bottom, index.row());
      left = std::min(left, index.column());
      right = std::max(right, index.column());
    }
  }
  QStringList lines;
  if (whole) {
    QStringList headings;
    // A line break inside a heading would split the heading row when pasted.
    for (int c = left; c <= right; ++c)
      headings << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().replace('\n', ' ');
    lines << headings.join('\t');
  }
  for (int r = top; r <= bottom; ++r) {
    QStringList cells;
    for (int c = left; c <= right; ++c) {
      const QModelIndex cell = m->index(r, c);
      // The model may give a cell a text for copying that differs from the displayed one, which
      // serves otherwise.
      const QVariant copied = cell.data(kCopiedTextRole);
      cells << (copied.isValid() ? copied : cell.data(Qt::DisplayRole)).toString();
    }
    lines << cells.join('\t');
  }
  return lines.join('\n') + '\n';
}

void CopyableTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(CopiedText());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}
