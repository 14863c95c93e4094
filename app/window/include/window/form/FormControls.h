#pragma once

#include <array>

#include "experiment/ExperimentWindow.h"
#include "window/chart/MainChart.h"
#include "window/labreport/LabReportDocument.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QString;
struct RunResults;
class TForm1;

// The one adapter between the designed form's controls and the rest of the
// window: whatever is not the form reaches its controls through these.

inline constexpr EditField kEditFields[] = {EditField::Edit1, EditField::Edit2, EditField::Edit3};

// The form's control for each one the experiment layer names.
QLineEdit* EditOf(const TForm1& form, EditField field);
QCheckBox* CheckBoxOf(const TForm1& form, CheckBox box);
QLineSeries* SeriesOf(const TForm1& form, Series series);
QLabel* CaptionOf(const TForm1& form, CaptionLabel label);
// The field that holds the series, for the form to set as it makes it.
QLineSeries*& SeriesField(TForm1& form, Series series);

// The main chart, its curves and their boxes, as the chart's tools take it.
MainChart MainChartOf(TForm1& form);
// The run's two error captions, Label2 and Label3.
std::array<QLabel*, 2> ErrorCaptionsOf(const TForm1& form);
// "Построить", Button1.
QPushButton* RunButtonOf(const TForm1& form);

// The lab report of `results` with the form's main chart and the runs kept
// on it (LabReportDocument).
LabReportDocument LabReportOf(TForm1& form, const RunResults& results, const QString& date,
                              const LabReportAuthor& author = {});
