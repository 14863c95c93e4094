#pragma once

// Room problem/: the problem the runs solve: its dialog, its menu item and the setting that keeps
// it.

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Problem;
struct ProblemText;
enum class ProblemField;

// A problem the user applied in the dialog, and the N its preset shows best
// with, when it was a preset applied as shipped.
struct AppliedProblem {
  std::shared_ptr<const Problem> problem;
  std::optional<int> steps;
};

// "Задача": the presets, each with its explanation, and the fields of a
// problem (its name, y', z', the interval, the initial values, the exact
// solution), read as the user types: a field that does not read shows its
// error below the fields, with the place in the text it points at, and is
// marked; a given exact solution that does not solve the equations shows a
// warning (the problem may still be applied). "Открыть…" and "Сохранить…"
// read and write problem files; "Применить" hands the problem to the window
// and closes the dialog, or, while a field does not read, puts the cursor on
// the place of its error.
class ProblemDialog : public QDialog {
  Q_OBJECT

 public:
  ProblemDialog(QWidget* parent, const ProblemText& shown);

  // What "Применить" gave; none before it, or after Cancel.
  const std::optional<AppliedProblem>& Applied() const { return applied_; }

  // The fields' texts as typed.
  ProblemText Typed() const;

 private:
  // A field of the problem that ReadProblem reads, and its line edit.
  struct Field {
    ProblemField field{};
    QLineEdit* edit = nullptr;
  };

  void ShowPreset(int row);
  void Show(const ProblemText& text);
  // Reads the fields: the problem, or none with the first field's error
  // shown and marked.
  std::shared_ptr<const Problem> ReadFields();
  void Apply();
  void OpenFile();
  void SaveToFile();
  QLineEdit* EditOf(ProblemField field) const;

  QListWidget* presets_;
  QLabel* explanation_;
  QLineEdit* name_;
  std::array<Field, 8> fields_{};
  QLabel* error_;
  QLabel* errorPlace_;  // the field's text with a mark below the place of its error
  QLabel* warning_;
  QPushButton* save_;
  QPushButton* apply_;
  std::optional<int> presetSteps_;            // while the fields hold a preset as shipped
  std::optional<std::size_t> errorPosition_;  // in code points, in the marked field
  std::optional<ProblemField> errorField_;
  std::optional<AppliedProblem> applied_;
};

// How the window names a problem: a preset by its title in the interface's
// language, any other by the name typed, or "своя задача" without one.
QString ProblemTitle(const Problem& problem);
// The main chart's title: "Графики" for the exercise, as designed; for any
// other problem "Графики: <its title>".
QString ChartTitleOf(const Problem& problem);
// Whether two problems are one: the exercise, or the same texts of their
// equations, interval, initial values and exact solution.
bool SameProblem(const Problem& a, const Problem& b);
