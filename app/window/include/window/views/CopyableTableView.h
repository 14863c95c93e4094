#pragma once

#include <QString>
#include <QTableView>

class QKeyEvent;

// A table whose cells Ctrl+C copies as tab-separated text, one line per row:
// the selected cells (the rectangle around them), or, with nothing or
// everything selected, the whole table with its headings (each on one line).
// A cell is copied as its model gives it in kCopiedTextRole, where it has
// that (a shown number rounded, copied with every digit), otherwise as shown.
// Tab and Shift+Tab leave it; the arrows move between its cells.
class CopyableTableView : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kCopiedTextRole = Qt::UserRole;

  explicit CopyableTableView(QWidget* parent = nullptr);

  // What Ctrl+C puts on the clipboard.
  QString CopiedText() const;
  // Rows as high as the font needs and, once there is a table, columns as
  // wide as their contents.
  void FitToFont();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
