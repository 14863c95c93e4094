#include "window/common/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

#include "experiment/ErrorText.h"
#include "experiment/RunInputs.h"

void ShowMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                    const QString& informativeText) {
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::restoreOverrideCursor();
  QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(informativeText);
  // Qt 6.4 reads the informative text as markup where it looks like some:
  // its label is Qt's own, found by the name Qt gives it.
  if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
    informative->setTextFormat(Qt::PlainText);
  box.exec();
  if (waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
}

QString NotationHint(const InputError& error) {
  if (!error.Notation()) return {};
  return QString::fromStdString(
      NotationHintText(ToldBy::Window, error.Notation()->decimalSeparator, error.Notation()->text));
}

QString FailureMessage(const std::exception_ptr& failure, const char* work) {
  const WordedFailure worded = WordFailure(failure, ToldBy::Window);
  // A fault of the program, not of the input: logged for whoever looks into it.
  if (worded.kind == FailureKind::Internal)
    qCritical("internal error in %s: %s", work, worded.cause.c_str());
  return QString::fromStdString(worded.text);
}
