#pragma once

#include <QObject>

#include "experiment/ExperimentWindow.h"

class QString;
class TForm1;
struct CurveDescription;

// The accessible name of a curve's check box: its group's caption and its
// unknown, "Явный Y".
QString CurveBoxName(const CurveDescription& curve);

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
