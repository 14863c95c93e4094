#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The name offered for a file of a run: "<what>-N<N>", as "euler-N100" or
// "convergence-N100".
QString RunFileName(const QString& what, int N);

// Asks where to save a file, in a save dialog on `parent` that opens in the
// folder of the last file saved and offers `name` and `filters` of one suffix
// each ("PNG (*.png)" gives png). A name without one of those suffixes gets
// the chosen filter's; an existing file is replaced only when the user says
// so. Empty when the user cancels. `extra`, when given, shows below the
// dialog's own fields (in Qt's own dialog, whatever the desktop's is) and is
// the caller's again, without a parent, once the dialog has closed.
QString AskSaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                        const QString& name, QWidget* extra = nullptr);

// Performs `save`; a file it could not write (FileWriteError) is reported in
// a message box on `parent` (SaveFailureMessage). True when it was saved.
bool SaveReportingFailure(QWidget* parent, const std::function<void()>& save);
