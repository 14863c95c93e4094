#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A modal message box with an OK button, titled with the application's name.
// The text is always plain text: what the user typed is shown as typed, never
// read as markup. While the box waits for the user a wait cursor is lifted.
void ShowMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon);
