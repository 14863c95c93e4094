/*
 * Finds the form's widgets for code that knows only the experiment's enumerations. Designed
 * controls come from tables of member pointers indexed by the enumerator's value; boxes and series
 * past the end of their table go on into the form's AddedBoxes and AddedSeries. MainChartOf() and
 * LabReportOf() bundle these lookups with the chart.
 */
#include "window/form/FormControls.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "experiment/Curves.h"
#include "window/chart/PinnedCurves.h"
#include "window/form/Unit1.h"
#include "window/form/WindowAdditions.h"

namespace {

constexpr std::array<QLineEdit * TForm1::*, 3> kEdits{&TForm1::Edit1, &TForm1::Edit2,
                                                      &TForm1::Edit3};
constexpr std::array<QCheckBox * TForm1::*, 7> kCheckBoxes{
    &TForm1::CheckBox1, &TForm1::CheckBox2, &TForm1::CheckBox3, &TForm1::CheckBox4,
    &TForm1::CheckBox5, &TForm1::CheckBox6, &TForm1::CheckBox7};
constexpr std::array<QLineSeries * TForm1::*, kSeriesCount> kSeries{
    &TForm1::Series1, &TForm1::Series2, &TForm1::Series3,
    &TForm1::Series4, &TForm1::Series5, &TForm1::Series6};

// A table shorter or longer than its enumeration stops the build here.
static_assert(kEdits.size() == std::size(kEditFields));
static_assert(kCheckBoxes.size() == std::size_t(kCheckBoxCount));
static_assert(kSeries.size() == std::size_t(kSeriesCount));

}  // namespace

QLineEdit* EditOf(const TForm1& form, EditField field) {
  return form.*kEdits.at(std::size_t(field));
}

QCheckBox* CheckBoxOf(const TForm1& form, CheckBox box) {
  // By the table's order, value 6 is CheckBox7 and value 7 is AddedBoxes[0]; a value beyond both
  // throws from at().
  const auto b = std::size_t(box);
  return b < kCheckBoxes.size() ? form.*kCheckBoxes[b] : form.AddedBoxes.at(b - kCheckBoxes.size());
}

QLineSeries* SeriesOf(const TForm1& form, Series series) {
  const auto s = std::size_t(series);
  return s < kSeries.size() ? form.*kSeries[s] : form.AddedSeries.at(s - kSeries.size());
}

QLabel* CaptionOf(const TForm1& form, CaptionLabel label) {
  return label == CaptionLabel::Label2 ? form.Label2 : form.Label3;
}

// Gives the member itself, so that the form's constructor can store a new series in it. An added
// series has no such member and throws.
QLineSeries*& SeriesField(TForm1& form, Series series) {
  return form.*kSeries.at(std::size_t(series));
}

MainChart MainChartOf(TForm1& form) {
  // The lambdas look a control up at each call, so those added later are found too. They hold a
  // bare pointer: the form must outlive them.
  const TForm1* f = &form;
  return {form, *form.Chart1,
          MainChart::Controls{[f](Series series) { return SeriesOf(*f, series); },
                              [f](CheckBox box) { return CheckBoxOf(*f, box); },
                              [f]() -> const MethodTable& { return f->RunMethods(); }}};
}

std::array<QLabel*, 2> ErrorCaptionsOf(const TForm1& form) {
  return {CaptionOf(form, CaptionLabel::Label2), CaptionOf(form, CaptionLabel::Label3)};
}

QPushButton* RunButtonOf(const TForm1& form) { return form.Button1; }

LabReportDocument LabReportOf(TForm1& form, const RunResults& results, const QString& date,
                              const LabReportAuthor& author) {
  return {MainChartOf(form), form.Additions->Pinned(), results, date, author};
}
