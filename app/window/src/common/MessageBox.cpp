#include "window/common/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <new>

#include "experiment/RunInputs.h"
#include "numerics/FloatingPointFaults.h"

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
  const QString separator = QString::fromStdString(error.Notation()->decimalSeparator);
  const QString number = QString::fromStdString(error.Notation()->text);
  if (separator == QLatin1String("."))
    return QCoreApplication::translate(
               "MessageBox", "Дробная часть в этих региональных настройках отделяется точкой: %1")
        .arg(number);
  if (separator == QLatin1String(","))
    return QCoreApplication::translate(
               "MessageBox", "Дробная часть в этих региональных настройках отделяется запятой: %1")
        .arg(number);
  return QCoreApplication::translate(
             "MessageBox",
             "Дробная часть в этих региональных настройках отделяется знаком «%1»: %2")
      .arg(separator, number);
}

namespace {

QString InternalError(const QString& what) {
  return QCoreApplication::translate(
             "MessageBox", "Внутренняя ошибка (сбой в программе, а не в ваших данных): ") +
         what;
}

}  // namespace

QString FailureMessage(const std::exception_ptr& failure, const char* work) {
  try {
    std::rethrow_exception(failure);
  } catch (const InputError& e) {
    return QString::fromUtf8(e.what());
  } catch (const FloatingPointError& e) {
    return QString::fromUtf8(e.what());
  } catch (const std::bad_alloc&) {
    return QCoreApplication::translate(
        "MessageBox", "Недостаточно памяти для этого расчёта; попробуйте меньшее N");
  } catch (const std::exception& e) {
    // A fault of the program, not of the input: logged for whoever looks
    // into it.
    qCritical("internal error in %s: %s", work, e.what());
    return InternalError(QString::fromUtf8(e.what()));
  } catch (...) {
    qCritical("internal error in %s: an exception of unknown type", work);
    return InternalError(QCoreApplication::translate("MessageBox", "исключение неизвестного типа"));
  }
}
