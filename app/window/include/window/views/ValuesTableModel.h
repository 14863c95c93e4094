#pragma once

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/RunResults.h"

// The N-step pass of a run as a table: one row per grid point, the columns of
// the CSV file (t, then the solutions of its curves, CurvesOf its methods), each number written in
// full as the views write numbers (FullNumberText with the locale's separator). The model reads the
// run's arrays where they are; nothing is copied per cell.
class ValuesTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ValuesTableModel(QObject* parent = nullptr);

  // Null shows an empty table.
  void SetResults(std::shared_ptr<const RunResults> results);
  const RunResults* Results() const { return results_.get(); }
  // While a new run computes, lets go of the results without telling the
  // view, keeping a copy of the values of rows `first` to `last` (none when
  // last < first), which the view may still draw: it draws only those until
  // it has the same results back (TakeBack), and finds the same rows then,
  // where it was scrolled to. Other results are set as SetResults sets them.
  void LetGo(int first = 0, int last = -1);
  void TakeBack(std::shared_ptr<const RunResults> results);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  double Value(int row, int column) const;
  // The selected cells as text: a line per selected row, the cells of the
  // selected columns separated by tabs (an unselected cell among them empty),
  // the lines ended by '\n'.
  QString TabSeparated(const QItemSelection& selection) const;

 private:
  QString Text(double value) const;
  // Column 0 is the grid, column c > 0 the curve curves_[c - 1].
  const TGridArray& ColumnOf(int column) const;
  QString TitleOf(int column) const;
  int ColumnCount() const { return 1 + int(curves_.size()); }

  int RowsOf(const RunResults* results) const;

  std::shared_ptr<const RunResults> results_;
  // Those of the results set, also while the model has let go of them; the
  // shipped methods' before any.
  MethodTable methods_ = ShippedMethods();
  std::vector<CurveDescription> curves_ = CurvesOf(methods_);
  int rows_ = 0;  // of the results set, also while the model has let go of them
  // While it has: the values of the rows from keptFirst_ on, row by row.
  int keptFirst_ = 0;
  std::vector<std::vector<double>> kept_;
  std::string separator_;
};
