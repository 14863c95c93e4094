#pragma once

#include "experiment/ExperimentWindow.h"

class QCheckBox;
class QLineEdit;
class QLineSeries;
class TForm1;

inline constexpr EditField kEditFields[] = {EditField::Edit1, EditField::Edit2, EditField::Edit3};

// The form's control for each one the experiment layer names.
QLineEdit* EditOf(const TForm1& form, EditField field);
QCheckBox* CheckBoxOf(const TForm1& form, CheckBox box);
QLineSeries* SeriesOf(const TForm1& form, Series series);
// The field that holds the series, for the form to set as it makes it.
QLineSeries*& SeriesField(TForm1& form, Series series);
