#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>

class InputError;
class QWidget;

// A modal message box with an OK button, titled with the application's name,
// and below its text the informative text when there is one. Both are always
// plain text: what the user typed is shown as typed, never read as markup.
// While the box waits for the user a wait cursor is lifted.
void ShowMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                    const QString& informativeText = QString());

// For a number typed in the other notation than the locale's
// (InputError::Notation), the line below the message that says how this
// locale writes it (NotationHintText): "Дробная часть в этих региональных
// настройках отделяется запятой: 0,01"; empty for any other error.
QString NotationHint(const InputError& error);

// What the window says of the exception that ended `work` ("a run", "a
// convergence study"), worded by WordFailure in the interface's language: an
// input rejected or a floating-point fault in the run's own words
// (InputError, FloatingPointError); running out of memory, or a fault of the
// program, which is also logged: "Недостаточно памяти…", "Внутренняя ошибка
// (сбой в программе, а не в ваших данных): <what>".
QString FailureMessage(const std::exception_ptr& failure, const char* work);
