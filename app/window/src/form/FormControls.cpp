#include "window/form/FormControls.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "window/form/Unit1.h"

namespace {

constexpr std::array<QLineEdit * TForm1::*, 3> kEdits{&TForm1::Edit1, &TForm1::Edit2,
                                                      &TForm1::Edit3};
constexpr std::array<QCheckBox * TForm1::*, 7> kCheckBoxes{
    &TForm1::CheckBox1, &TForm1::CheckBox2, &TForm1::CheckBox3, &TForm1::CheckBox4,
    &TForm1::CheckBox5, &TForm1::CheckBox6, &TForm1::CheckBox7};
constexpr std::array<QLineSeries * TForm1::*, kSeriesCount> kSeries{
    &TForm1::Series1, &TForm1::Series2, &TForm1::Series3,
    &TForm1::Series4, &TForm1::Series5, &TForm1::Series6};

static_assert(kEdits.size() == std::size(kEditFields));
static_assert(kCheckBoxes.size() == std::size_t(CheckBox::CheckBox7) + 1);

}  // namespace

QLineEdit* EditOf(const TForm1& form, EditField field) {
  return form.*kEdits.at(std::size_t(field));
}

QCheckBox* CheckBoxOf(const TForm1& form, CheckBox box) {
  return form.*kCheckBoxes.at(std::size_t(box));
}

QLineSeries* SeriesOf(const TForm1& form, Series series) {
  return form.*kSeries.at(std::size_t(series));
}

QLineSeries*& SeriesField(TForm1& form, Series series) {
  return form.*kSeries.at(std::size_t(series));
}
