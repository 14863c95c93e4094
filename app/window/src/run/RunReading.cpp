/*
 * Computes a recorded run again by handing RunExperiment a window that reads its fields from the
 * RunReading and drops all output, so that only the returned results remain.
 */
#include "window/run/RunReading.h"

#include "experiment/ExperimentRun.h"

namespace {

// Answers the run with what the reading recorded; draws and shows nothing.
class ReadingWindow : public ExperimentWindow {
 public:
  explicit ReadingWindow(const RunReading& reading) : reading_(reading) {}

  std::string Text(EditField field) const override {
    const auto text = reading_.texts.find(field);
    // A field the reading lacks reads as empty text.
    return text == reading_.texts.end() ? std::string() : text->second;
  }
  void SetText(EditField, const std::string&) override {}
  bool Checked(CheckBox box) const override {
    return box == CheckBox::CheckBox7 && reading_.toTolerance;
  }
  void ClearSeries(Series) override {}
  void AddPoint(Series, double, double) override {}
  void ShowMessage(const std::string&) override {}
  void SetCaption(CaptionLabel, const std::string&) override {}

 private:
  // Held by reference: the reading must outlive this window, as it does in RunAgain.
  const RunReading& reading_;
};

}  // namespace

RunResults RunAgain(const RunReading& reading) {
  ReadingWindow window(reading);
  return RunExperiment(window, reading.decimalSeparator, ShippedMethods(), reading.problem);
}
