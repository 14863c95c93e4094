#pragma once

#include <cstddef>
#include <string>

#include "numerics/MyTypes.h"

// The controls of the main window that an experiment run reads or writes:
// the designed ones. A method without designed controls has its curves drawn
// by series and asked for by check boxes numbered after the designed ones,
// Series(kSeriesCount), Series(kSeriesCount + 1), ... and
// CheckBox(kCheckBoxCount), ... (Curves.h: CurvesOf), values past the
// enumerators that a window creates controls for.
enum class EditField { Edit1, Edit2, Edit3 };
enum class CheckBox { CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7 };
inline constexpr int kCheckBoxCount = 7;
enum class Series { Series1, Series2, Series3, Series4, Series5, Series6 };
inline constexpr int kSeriesCount = 6;
enum class CaptionLabel { Label2, Label3 };

// Everything an experiment run does to the window, and nothing more, so that
// a run can be driven without any GUI library. Texts are UTF-8.
class ExperimentWindow {
 public:
  virtual ~ExperimentWindow() = default;

  virtual std::string Text(EditField field) const = 0;
  // The run writes only Edit2.
  virtual void SetText(EditField field, const std::string& text) = 0;
  virtual bool Checked(CheckBox box) const = 0;
  // Whether the window draws curves at all. One that does not is handed no
  // points, and the run keeps no arrays of the N-step pass for it.
  virtual bool ShowsCurves() const { return true; }
  virtual void ClearSeries(Series series) = 0;
  // Appends (x, y), drawn in the series' own colour; x never decreases.
  virtual void AddPoint(Series series, double x, double y) = 0;
  // Appends the points (x[i], y[i]) in the order of i, as AddPoint would one
  // by one; a window may take them in one piece.
  virtual void AddPoints(Series series, const TGridArray& x, const TGridArray& y) {
    const std::size_t count = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t i = 0; i < count; ++i) AddPoint(series, x[i], y[i]);
  }
  // A modal message: returns when the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void SetCaption(CaptionLabel label, const std::string& text) = 0;
  // Whether the run's own words (a method's failure, ErrorText.h) are the
  // window's, in its interface's language, or a report mode's, in English.
  virtual bool TellsInEnglish() const { return false; }
};
