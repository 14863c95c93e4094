#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "experiment/ExperimentWindow.h"

// A window that keeps what a run did to it, plus a log of every operation in
// the order the run made them ("read Edit1", "clear Series3", "point Series1",
// "write Edit2 1", "message 0,75", "caption Label2 Е = 0", ...).
class RecordingWindow : public ExperimentWindow {
 public:
  using Point = std::pair<double, double>;

  // The array itself starts as all false, so without this fill each box would read as unchecked by
  // default.
  RecordingWindow() { checked.fill(true); }

  std::string Text(EditField field) const override {
    log.push_back("read " + Name(field));
    return texts.at(field);
  }
  void SetText(EditField field, const std::string& text) override {
    log.push_back("write " + Name(field) + " " + text);
    texts[field] = text;
  }
  bool Checked(CheckBox box) const override {
    log.push_back("checked CheckBox" + std::to_string(static_cast<int>(box) + 1));
    return checked.at(static_cast<std::size_t>(box));
  }
  bool ShowsCurves() const override { return showsCurves; }
  void ClearSeries(Series series) override {
    log.push_back("clear " + Name(series));
    points.at(static_cast<std::size_t>(series)).clear();
  }
  void AddPoint(Series series, double x, double y) override {
    log.push_back("point " + Name(series));
    points.at(static_cast<std::size_t>(series)).emplace_back(x, y);
  }
  void ShowMessage(const std::string& text) override {
    log.push_back("message " + text);
    messages.push_back(text);
  }
  void SetCaption(CaptionLabel label, const std::string& text) override {
    log.push_back(std::string("caption ") +
                  (label == CaptionLabel::Label2 ? "Label2 " : "Label3 ") + text);
    captions[static_cast<int>(label)] = text;
  }

  const std::vector<Point>& SeriesPoints(int number) const {
    return points.at(std::size_t(number) - 1);
  }
  void SetChecked(int number, bool state) { checked.at(std::size_t(number) - 1) = state; }

  // Index of the first and last log entry that starts with prefix; -1 if none.
  long First(const std::string& prefix) const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
    return -1;
  }
  long Last(const std::string& prefix) const {
    // The condition compares i before the decrement and the body sees it after: with 3 entries the
    // body runs for 2, 1 and 0, and an empty log skips it.
    for (std::size_t i = log.size(); i-- > 0;)
      if (log[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
    return -1;
  }
  long Count(const std::string& prefix) const {
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

  std::map<EditField, std::string> texts{
      {EditField::Edit1, "100"}, {EditField::Edit2, "50"}, {EditField::Edit3, "0,01"}};
  // The designed check boxes and series, and those of further methods
  // numbered after them (CurvesOf).
  std::array<bool, kCheckBoxCount + 8> checked{};
  bool showsCurves = true;
  std::array<std::vector<Point>, kSeriesCount + 8> points;
  std::array<std::string, 2> captions;
  std::vector<std::string> messages;
  // Mutable because Text and Checked are const and still have to record their calls.
  mutable std::vector<std::string> log;

 private:
  static std::string Name(EditField f) { return "Edit" + std::to_string(static_cast<int>(f) + 1); }
  static std::string Name(Series s) { return "Series" + std::to_string(static_cast<int>(s) + 1); }
};
