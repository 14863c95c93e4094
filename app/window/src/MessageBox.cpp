/*
 * Shows a modal message, lifting a waiting cursor while it is open.
 */
#include "window/MessageBox.h"

#include <QApplication>

void ShowMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::restoreOverrideCursor();
  QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
  // Keeps tags within a message from being read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
  if (waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
}
