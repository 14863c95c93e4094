#pragma once

#include <QString>
#include <QTableView>

class QKeyEvent;

// A table whose cells Ctrl+C copies as tab-separated text, one line per row:
// the selected cells (the rectangle around them), or, with nothing or
// everything selected, the whole table with its headings (each on one line).
// Tab and Shift+Tab leave it; the arrows move between its cells.
class CopyableTableView : public QTableView {
  Q_OBJECT

 public:
  explicit CopyableTableView(QWidget* parent = nullptr);

  // What Ctrl+C puts on the clipboard.
  QString CopiedText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
