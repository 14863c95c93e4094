/*
 * Lets the user pick a ready problem, type one or open one from a file, and keeps the accepted one
 * for the caller together with a preset's default step count. Presets, files and the problem first
 * shown fill the fields through Show; Show, typing and Apply go through ReadFields, which parses
 * the whole text and marks the fault it meets. A disagreeing exact solution only warns, while a
 * fault keeps Apply from closing the dialog. The step count lasts until the user types or opens a
 * file. The free functions at the end give titles to problems and compare them.
 */
#include "window/problem/ProblemDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "experiment/ErrorText.h"
#include "experiment/ExactSolutionCheck.h"
#include "experiment/InterfaceText.h"
#include "experiment/Problem.h"
#include "experiment/ProblemFile.h"
#include "experiment/ProblemPresets.h"
#include "window/common/FileSaving.h"
#include "window/common/MessageBox.h"
#include "window/common/SaveDialog.h"
#include "window/common/UserLocale.h"

namespace {

const QString kProblemFilter = QStringLiteral("*.txt");

// The member of ProblemText that holds each field's text.
std::string ProblemText::*MemberOf(ProblemField field) {
  // Without a default branch a compiler can warn about an enumerator left out here; the return
  // after the switch serves only a value outside the enumeration.
  switch (field) {
    case ProblemField::F:
      return &ProblemText::f;
    case ProblemField::G:
      return &ProblemText::g;
    case ProblemField::T0:
      return &ProblemText::t0;
    case ProblemField::T1:
      return &ProblemText::t1;
    case ProblemField::Y0:
      return &ProblemText::y0;
    case ProblemField::Z0:
      return &ProblemText::z0;
    case ProblemField::ExactY:
      return &ProblemText::exactY;
    case ProblemField::ExactZ:
      return &ProblemText::exactZ;
  }
  return &ProblemText::f;
}

// The order of the form's rows. The constructor stores row i in fields_[i], so the two arrays must
// have the same length.
constexpr std::array<ProblemField, 8> kFields{
    ProblemField::F,  ProblemField::G,  ProblemField::T0,     ProblemField::T1,
    ProblemField::Y0, ProblemField::Z0, ProblemField::ExactY, ProblemField::ExactZ};

// Each field's line edit's name, as a test finds it.
QString ObjectNameOf(ProblemField field) {
  // Indexed by the enumerator's value, so the names must stand in the order in which ProblemField
  // declares its members, counted from zero.
  static const char* const kNames[] = {"f", "g", "t0", "t1", "y0", "z0", "exactY", "exactZ"};
  return QString::fromLatin1(kNames[std::size_t(field)]);
}

// The index in `text`'s UTF-16 units of the code point `position`.
int Utf16Index(const QString& text, std::size_t position) {
  int index = 0;
  // A surrogate pair is one code point but two units: with one such character at the start,
  // position 1 gives index 2. A position beyond the end stops at text.size(), which callers take
  // as the place after the last character.
  for (std::size_t p = 0; p < position && index < text.size(); ++p)
    index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
  return index;
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The widgets are built first, then the signals connected, and only then is the problem shown,
// since Show writes to the fields, the labels and both buttons.
ProblemDialog::ProblemDialog(QWidget* parent, const ProblemText& shown)
    : QDialog(parent),
      presets_(new QListWidget(this)),
      explanation_(new QLabel),
      name_(new QLineEdit(this)),
      error_(new QLabel(this)),
      errorPlace_(new QLabel(this)),
      warning_(new QLabel(this)),
      save_(new QPushButton(tr("Сохранить…"), this)),
      apply_(new QPushButton(tr("Применить"), this)) {
  setObjectName(QStringLiteral("problemDialog"));
  setWindowTitle(tr("Задача"));

  presets_->setObjectName(QStringLiteral("presets"));
  for (const ProblemPreset& preset : kProblemPresets)
    presets_->addItem(ToQString(InterfaceText("Problems", preset.name)));
  // As tall as its presets, the rest of the column the explanation's.
  presets_->setMaximumHeight(presets_->sizeHintForRow(0) * presets_->count() +
                             2 * presets_->frameWidth() + 4);
  explanation_->setObjectName(QStringLiteral("explanation"));
  explanation_->setWordWrap(true);
  explanation_->setTextFormat(Qt::PlainText);
  explanation_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* presetsBox = new QGroupBox(tr("Готовые задачи"), this);
  auto* presetsLayout = new QVBoxLayout(presetsBox);
  presetsLayout->addWidget(presets_, 1);
  // A long explanation scrolls.
  auto* explained = new QScrollArea(presetsBox);
  explained->setWidget(explanation_);
  explained->setWidgetResizable(true);
  explained->setFrameShape(QFrame::NoFrame);
  explained->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  presetsLayout->addWidget(explained, 3);

  const auto labelOf = [](ProblemField field) {
    switch (field) {
      case ProblemField::F:
        return QStringLiteral("y' =");
      case ProblemField::G:
        return QStringLiteral("z' =");
      case ProblemField::T0:
        return QStringLiteral("t0 =");
      case ProblemField::T1:
        return QStringLiteral("t1 =");
      case ProblemField::Y0:
        return QStringLiteral("y(t0) =");
      case ProblemField::Z0:
        return QStringLiteral("z(t0) =");
      case ProblemField::ExactY:
        return tr("точное y(t) =");
      case ProblemField::ExactZ:
        return tr("точное z(t) =");
    }
    return QString();
  };
  auto* form = new QFormLayout;
  name_->setObjectName(QStringLiteral("name"));
  form->addRow(tr("Название"), name_);
  // The name is no part of any formula, so nothing is parsed again, but a renamed preset no longer
  // brings its step count.
  connect(name_, &QLineEdit::textEdited, this, [this] { presetSteps_.reset(); });
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ObjectNameOf(kFields[i]));
    fields_[i] = {kFields[i], edit};
    form->addRow(labelOf(kFields[i]), edit);
    // textEdited comes from the user's editing and not from setText. Show can therefore fill all
    // the fields and parse once, and a preset's step count survives being shown; textChanged would
    // parse half-filled forms and drop the count.
    connect(edit, &QLineEdit::textEdited, this, [this] {
      presetSteps_.reset();
      ReadFields();
    });
  }
  const QString help =
      tr("Выражения: числа с точкой, t, y, z, pi, + − * / ^, скобки, sqrt exp log sin cos tan "
         "atan abs sinh cosh tanh asin acos. Точное решение — функции t, оба или ни одного.");
  auto* syntax = new QLabel(help, this);
  syntax->setWordWrap(true);
  syntax->setTextFormat(Qt::PlainText);

  error_->setObjectName(QStringLiteral("fieldError"));
  error_->setWordWrap(true);
  // Messages can quote what the user typed, so plain text keeps a character such as < from being
  // taken as markup.
  error_->setTextFormat(Qt::PlainText);
  error_->setStyleSheet(QStringLiteral("color: #b00000"));
  errorPlace_->setObjectName(QStringLiteral("errorPlace"));
  errorPlace_->setTextFormat(Qt::PlainText);
  // The caret on the second line stands under the faulty character only if every character is
  // equally wide.
  errorPlace_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  errorPlace_->setStyleSheet(QStringLiteral("color: #b00000"));
  warning_->setObjectName(QStringLiteral("exactWarning"));
  warning_->setWordWrap(true);
  warning_->setTextFormat(Qt::PlainText);

  auto* open = new QPushButton(tr("Открыть…"), this);
  open->setObjectName(QStringLiteral("open"));
  save_->setObjectName(QStringLiteral("save"));
  apply_->setObjectName(QStringLiteral("apply"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(open, QDialogButtonBox::ActionRole);
  buttons->addButton(save_, QDialogButtonBox::ActionRole);
  // The box's accepted signal is left unconnected: the button's own click runs Apply, which alone
  // decides whether the dialog closes.
  buttons->addButton(apply_, QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  apply_->setDefault(true);
  connect(open, &QPushButton::clicked, this, &ProblemDialog::OpenFile);
  connect(save_, &QPushButton::clicked, this, &ProblemDialog::SaveToFile);
  connect(apply_, &QPushButton::clicked, this, &ProblemDialog::Apply);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* fieldsColumn = new QVBoxLayout;
  fieldsColumn->addLayout(form);
  fieldsColumn->addWidget(syntax);
  fieldsColumn->addWidget(error_);
  fieldsColumn->addWidget(errorPlace_);
  fieldsColumn->addWidget(warning_);
  fieldsColumn->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(presetsBox, 2);
  columns->addLayout(fieldsColumn, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  // Moving through the list by keyboard arrives here too. A click on another row sends both this
  // signal and itemClicked, and showing the same preset twice ends in the same state.
  connect(presets_, &QListWidget::currentRowChanged, this, &ProblemDialog::ShowPreset);
  // A click on the preset chosen shows it again as shipped.
  connect(presets_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowPreset(presets_->row(item)); });
  Show(shown);
  for (std::size_t p = 0; p < kProblemPresets.size(); ++p)
    if (kProblemPresets[p].Text() == shown) {
      // Without the blocker, setting the row would call ShowPreset and set presetSteps_. A dialog
      // opened on a preset and applied untouched would then hand over the preset's default step
      // count, as if the user had just chosen it.
      const QSignalBlocker quiet(presets_);
      presets_->setCurrentRow(int(p));
      explanation_->setText(ToQString(InterfaceText("Problems", kProblemPresets[p].explanation)));
    }
}

// Finds the line edit by its field and not by position; a field that is absent falls back to the
// first edit, so the result is never null while the fields are filled.
QLineEdit* ProblemDialog::EditOf(ProblemField field) const {
  for (const Field& f : fields_)
    if (f.field == field) return f.edit;
  return fields_[0].edit;
}

// Collects the text exactly as it stands in the edits, unparsed and untrimmed, so it can be
// compared with a preset's or written to a file.
ProblemText ProblemDialog::Typed() const {
  ProblemText text;
  text.name = name_->text().toStdString();
  for (const Field& f : fields_) text.*MemberOf(f.field) = f.edit->text().toStdString();
  return text;
}

void ProblemDialog::ShowPreset(int row) {
  // The list reports row -1 when it has no current item.
  if (row < 0 || std::size_t(row) >= kProblemPresets.size()) return;
  const ProblemPreset& preset = kProblemPresets[std::size_t(row)];
  explanation_->setText(ToQString(InterfaceText("Problems", preset.explanation)));
  Show(preset.Text());
  // Show leaves this member alone, so the count stays until the user edits a field or the name, or
  // opens a file.
  presetSteps_ = preset.defaultN;
}

void ProblemDialog::Show(const ProblemText& text) {
  name_->setText(ToQString(text.name));
  for (const Field& f : fields_) f.edit->setText(ToQString(text.*MemberOf(f.field)));
  ReadFields();
}

// Parses the fields as they are now and brings the marks, messages and buttons into line with the
// result. Gives null on a fault, with errorField_ set, and errorPosition_ too when the fault has a
// place within an expression. Marks of the previous reading are cleared first, so a corrected
// field does not stay red.
std::shared_ptr<const Problem> ProblemDialog::ReadFields() {
  for (const Field& f : fields_) {
    f.edit->setStyleSheet(QString());
    f.edit->setToolTip(QString());
  }
  error_->clear();
  errorPlace_->clear();
  errorPlace_->hide();
  warning_->clear();
  errorField_.reset();
  errorPosition_.reset();
  std::shared_ptr<const Problem> problem;
  try {
    problem = ReadProblem(Typed());
  } catch (const ProblemError& e) {
    QLineEdit* edit = EditOf(e.Field());
    errorField_ = e.Field();
    const QString message = ToQString(ProblemFaultText(ToldBy::Window, e));
    error_->setText(message);
    edit->setToolTip(message);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffe4e4 }"));
    // Only a fault in parsing an expression has a position. For others errorPosition_ stays empty,
    // and Apply selects the whole field.
    if (const std::optional<ExpressionError>& expression = e.ParseError()) {
      errorPosition_ = expression->Position();
      const int at = Utf16Index(edit->text(), expression->Position());
      // The edit's text with a caret below it: a fault at index 4 gets four spaces, then the caret
      // under the fifth character.
      errorPlace_->setText(edit->text() + '\n' + QString(at, ' ') + '^');
      errorPlace_->show();
    }
  }
  // Only a problem that reads can be saved, but Apply stays enabled on a fault, because pressing
  // it takes the user to the faulty field.
  save_->setEnabled(problem != nullptr);
  apply_->setEnabled(true);
  if (problem == nullptr) return nullptr;
  // Neither a missing exact solution nor one that fails the check is a fault: the problem is still
  // returned and can be applied.
  if (problem->exact == nullptr) {
    warning_->setText(
        tr("Без точного решения: истинные погрешности (F2, F3, F4) не показываются, "
           "оценки по половинному шагу — да."));
  } else if (const auto mismatch = CheckExactSolution(*problem)) {
    warning_->setText(
        ToQString(ExactSolutionMismatchText(ToldBy::Window, *mismatch, LocaleDecimalSeparator())));
  }
  return problem;
}

void ProblemDialog::Apply() {
  std::shared_ptr<const Problem> problem = ReadFields();
  if (problem == nullptr) {
    // A null result comes with errorField_ set by the catch in ReadFields, which this dereference
    // relies on.
    QLineEdit* edit = EditOf(*errorField_);
    edit->setFocus();
    if (errorPosition_) {
      const int at = Utf16Index(edit->text(), *errorPosition_);
      // A fault at the end has no character to select: in a text of 4 units, index 3 selects the
      // last one, while index 4 only puts the cursor after it.
      if (at < edit->text().size())
        edit->setSelection(at, 1);
      else
        edit->setCursorPosition(at);
    } else {
      edit->selectAll();
    }
    return;
  }
  // A preset as shipped is its own problem: the exercise's runs take its
  // compiled formulas.
  const ProblemText typed = Typed();
  // The name takes part in this comparison, so a renamed preset keeps the problem just read from
  // the fields.
  for (const ProblemPreset& preset : kProblemPresets)
    if (preset.Text() == typed) problem = PresetProblem(preset);
  // Set before accept, so that the caller finds the result as soon as exec returns.
  applied_ = AppliedProblem{std::move(problem), presetSteps_};
  accept();
}

void ProblemDialog::OpenFile() {
  QFileDialog dialog(this, tr("Открыть задачу"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({tr("Задача (%1)").arg(kProblemFilter)});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessageBox(this, tr("Не удалось открыть «%1»: %2").arg(path, file.errorString()),
                   QMessageBox::Critical);
    return;
  }
  const QByteArray bytes = file.readAll();
  try {
    // The file is parsed before Show is entered, so a malformed one throws while the fields still
    // hold the previous problem. A file that parses but holds a faulty expression is shown, with
    // the fault marked by ReadFields.
    Show(ParseProblemFile(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    // This drops the highlight but not the current row, so currentRowChanged does not fire and
    // overwrite the opened problem.
    presets_->clearSelection();
    presetSteps_.reset();
  } catch (const ProblemFileError& e) {
    ShowMessageBox(
        this,
        tr("«%1»: %2")
            .arg(QFileInfo(path).fileName(), ToQString(ProblemFileErrorText(ToldBy::Window, e))),
        QMessageBox::Critical);
  }
}

void ProblemDialog::SaveToFile() {
  // The text is taken before the file dialog opens and saved as typed, not rebuilt from the parsed
  // problem.
  const ProblemText text = Typed();
  const QString name = text.name.empty() ? QStringLiteral("problem") : ToQString(text.name);
  const QString path =
      AskSaveFileName(this, tr("Сохранить задачу"), {tr("Задача (%1)").arg(kProblemFilter)}, name);
  if (path.isEmpty()) return;
  const std::string content = ProblemFileText(text);
  SaveReportingFailure(
      this, [&] { SaveFile(path, [&](QIODevice& device) { return WriteAll(device, content); }); });
}

QString ProblemTitle(const Problem& problem) {
  // A preset's name is its title as the sources write it.
  if (!problem.text.name.empty())
    return ToQString(InterfaceText("Problems", problem.text.name.c_str()));
  // A free function has no tr of its own, so the translation context is named explicitly.
  return QCoreApplication::translate("ProblemDialog", "своя задача");
}

QString ChartTitleOf(const Problem& problem) {
  if (problem.IsExercise()) return QCoreApplication::translate("TForm1", "Графики");
  return QCoreApplication::translate("ProblemDialog", "Графики: %1").arg(ProblemTitle(problem));
}

// Tells whether two problems are the same apart from their names. The exercise equals only itself;
// others are compared as text, so "1" and "1.0" in one field make different problems.
bool SameProblem(const Problem& a, const Problem& b) {
  if (a.IsExercise() || b.IsExercise()) return a.IsExercise() == b.IsExercise();
  ProblemText x = a.text;
  ProblemText y = b.text;
  // Cleared in the copies only; the problems keep their names.
  x.name = y.name = std::string();
  return x == y;
}
