#pragma once

// The lab report's title block: who hands it in and to whom (Студент,
// Группа, Вариант, Преподаватель, each optional), asked in the report's save
// and print dialogs and remembered in the settings, as the report shows it.

#include <QString>
#include <QWidget>
#include <array>
#include <iterator>

#include "experiment/LabReport.h"

class QLineEdit;

// The settings' group of the fields, each under its name (kLabReportAuthorFields).
inline constexpr const char* kLabReportAuthorGroup = "labReport";

// What the settings remember of the author (RememberedText), as it was
// typed; empty fields where nothing is remembered.
LabReportAuthor RememberedAuthor();
void RememberAuthor(const LabReportAuthor& author);

// A text typed for the report as one line of plain text: tabs and line
// breaks become spaces, runs of spaces one, with none at the ends; control
// and invisible format characters (escape, bell, the bidirectional overrides
// that would reorder what follows) are dropped. Markup stays the characters
// it is made of; the HTML report escapes them.
QString PlainLine(const QString& typed);
// Each field of `author` as PlainLine makes it.
LabReportAuthor PlainAuthor(const LabReportAuthor& author);

// The four fields, filled in with the remembered author, to be placed in a
// dialog; a field's name is its name in kLabReportAuthorFields.
class LabReportTitleFields : public QWidget {
  Q_OBJECT

 public:
  explicit LabReportTitleFields(QWidget* parent = nullptr);

  // What the fields hold now, as typed.
  LabReportAuthor Author() const;

 private:
  std::array<QLineEdit*, std::size(kLabReportAuthorFields)> edits_{};
};
