/*
 * Moves the author's details for the title page between the settings, a plain structure and a form
 * of line edits. The table kLabReportAuthorFields drives all of it: an entry gives the name used
 * in the settings key, the label and the member that holds the text. The form starts with the
 * remembered values but does not store what is typed; its user takes Author() and passes it to
 * RememberAuthor.
 */
#include "window/labreport/LabReportTitle.h"

#include <QChar>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <cstddef>

#include "experiment/InterfaceText.h"
#include "window/common/RememberedSettings.h"

namespace {

// The key is the group, a slash and the field's name, so changing either leaves values stored
// earlier unread.
QString SettingKey(const LabReportAuthorField& field) {
  return QString::fromLatin1(kLabReportAuthorGroup) + QLatin1Char('/') +
         QString::fromLatin1(field.name);
}

// A character that shows nothing and is no space: a control, or a format
// character such as a bidirectional override or a zero-width joiner.
bool IsInvisible(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Other_Control || category == QChar::Other_Format;
}

}  // namespace

LabReportAuthor RememberedAuthor() {
  const QSettings settings;
  LabReportAuthor author;
  for (const LabReportAuthorField& field : kLabReportAuthorFields)
    author.*field.text = RememberedText(settings, SettingKey(field)).toStdString();
  return author;
}

void RememberAuthor(const LabReportAuthor& author) {
  QSettings settings;
  for (const LabReportAuthorField& field : kLabReportAuthorFields)
    settings.setValue(SettingKey(field), QString::fromStdString(author.*field.text));
}

// Works on whole code points, so a character outside the basic plane is not judged by its
// surrogate halves. Spaces are tested first because a tab or line break is also a control
// character: "A\t\nB" becomes "A B", where the other order would give "AB".
QString PlainLine(const QString& typed) {
  QList<char32_t> kept;
  kept.reserve(typed.size());
  for (const char32_t c : typed.toUcs4()) {
    if (QChar::isSpace(c)) {
      kept << U' ';
    } else if (!IsInvisible(c)) {
      kept << c;
    }
  }
  return QString::fromUcs4(kept.constData(), kept.size()).simplified();
}

LabReportAuthor PlainAuthor(const LabReportAuthor& author) {
  LabReportAuthor plain;
  for (const LabReportAuthorField& field : kLabReportAuthorFields)
    plain.*field.text = PlainLine(QString::fromStdString(author.*field.text)).toStdString();
  return plain;
}

LabReportTitleFields::LabReportTitleFields(QWidget* parent) : QWidget(parent) {
  setWindowTitle(tr("Титульный лист"));  // as a tab of the print dialog
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* about = new QLabel(tr("Для первой страницы отчёта, по желанию:"), this);
  about->setTextFormat(Qt::PlainText);
  grid->addWidget(about, 0, 0, 1, 4);
  const LabReportAuthor remembered = RememberedAuthor();
  // The index pairs an edit with its table entry, and Author() reads them back by the same
  // pairing.
  for (std::size_t f = 0; f < edits_.size(); ++f) {
    const LabReportAuthorField& field = kLabReportAuthorFields[f];
    auto* edit = new QLineEdit(QString::fromStdString(remembered.*field.text), this);
    edit->setObjectName(QString::fromLatin1(field.name));
    // The ampersand makes the label's first letter a shortcut that moves the focus to its buddy,
    // the edit; QLabel supports this only for plain text.
    auto* label = new QLabel(
        QLatin1Char('&') + QString::fromStdString(InterfaceText("LabReport", field.label)) + ':',
        this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(edit);
    // Two fields a row: the student and the group, the variant and the teacher.
    const int row = 1 + int(f / 2);
    // Row 0 holds the heading. Field 3, for example, gets row 1 + 3 / 2 = 2 and column 2 * (3 % 2)
    // = 2, with its edit in column 3.
    const int column = 2 * int(f % 2);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    edits_[f] = edit;
  }
  // Spare width goes to the two edit columns in the ratio 3 to 2, not to the labels.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);
}

// Returns the text as typed; PlainAuthor is a separate step.
LabReportAuthor LabReportTitleFields::Author() const {
  LabReportAuthor author;
  for (std::size_t f = 0; f < edits_.size(); ++f)
    author.*kLabReportAuthorFields[f].text = edits_[f]->text().toStdString();
  return author;
}
