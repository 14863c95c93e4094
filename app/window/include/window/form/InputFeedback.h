#pragma once

#include <QObject>

#include "experiment/ExperimentWindow.h"

class TForm1;

// The fields and buttons for the keyboard and for screen readers: Return in
// any of the three fields presses "Построить", Return on a focused button
// presses it; each field has a tooltip saying what it takes and each check box
// an accessible name ("Точный Y", "Явный Z", ...). After a text was rejected,
// the focus goes to its field with the text selected, so typing replaces it.
class InputFeedback : public QObject {
  Q_OBJECT

 public:
  explicit InputFeedback(TForm1& form);

  void FocusRejected(EditField field);

 private:
  TForm1& form_;
};
