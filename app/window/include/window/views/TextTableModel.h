#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include "experiment/TextTable.h"

// A table of texts for a QTableView: the views put their headless tables
// into it, numbers already written as the window writes them. Columns of
// numbers are aligned to the right. A table whose numbers are shown rounded
// may give each cell's every digit too: Ctrl+C copies those
// (CopyableTableView::kCopiedTextRole) and a cell's tooltip shows them.
class TextTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TextTableModel(QObject* parent = nullptr);

  // `copiedRows`, when given, has a text for each cell of `rows`.
  void SetTable(const QStringList& headers, const QList<QStringList>& rows,
                const QSet<int>& numberColumns, const QList<QStringList>& copiedRows = {});
  // A table the experiment layer wrote; `copiedRows` as above.
  void SetTable(const TextTable& table, const QList<QStringList>& copiedRows = {});
  const QStringList& Headers() const { return headers_; }
  const QList<QStringList>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QStringList headers_;
  QList<QStringList> rows_;
  QList<QStringList> copiedRows_;
  QSet<int> numberColumns_;
};
