#pragma once

#include <array>
#include <ostream>
#include <string>

#include "experiment/ExperimentWindow.h"
#include "experiment/Methods.h"
#include "report/ReportOutput.h"

// The window of report mode: its inputs come from the command line, all six
// curves are checked but none is drawn, and each change a person would read is
// printed as one line, in the order the run makes them:
//   iterations: <Edit2>   message: <text>   explicit: <Label2>   implicit: <Label3>
// (a caption's line is named by the key of the method of `methods` it
// belongs to). Each text is written as VisibleText, so a line is always one line. A line
// that cannot be written ends the run with ReportWriteError.
class ReportWindow : public ExperimentWindow {
 public:
  ReportWindow(std::string n, std::string k, std::string eps, bool toTolerance, std::ostream& out,
               MethodTable methods = ShippedMethods());

  std::string Text(EditField field) const override;
  void SetText(EditField field, const std::string& text) override;
  bool Checked(CheckBox box) const override;
  // Off unless the run's arrays are wanted (for a CSV file of them): a run
  // for a window that shows no curves keeps none.
  void SetShowsCurves(bool shows) { showsCurves_ = shows; }
  bool ShowsCurves() const override { return showsCurves_; }
  void ClearSeries(Series) override {}
  void AddPoint(Series, double, double) override {}
  void AddPoints(Series, const TGridArray&, const TGridArray&) override {}
  void ShowMessage(const std::string& text) override;
  void SetCaption(CaptionLabel label, const std::string& text) override;
  bool TellsInEnglish() const override { return true; }

 private:
  void PrintLine(const std::string& label, const std::string& text);

  std::array<std::string, 3> texts_;
  bool toTolerance_;
  bool showsCurves_ = false;
  std::ostream& out_;
  MethodTable methods_;
};
