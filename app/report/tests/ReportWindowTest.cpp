#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>

#include "experiment/ExperimentRun.h"
#include "experiment/Problem.h"
#include "experiment/ResultsCsv.h"
#include "report/ReportWindow.h"

namespace {

TEST(ReportWindow, AnswersWithTheCommandLineInputs) {
  std::ostringstream out;
  ReportWindow fixed("7", "3", "0,5", false, out);
  EXPECT_EQ(fixed.Text(EditField::Edit1), "7");
  EXPECT_EQ(fixed.Text(EditField::Edit2), "3");
  EXPECT_EQ(fixed.Text(EditField::Edit3), "0,5");
  EXPECT_FALSE(fixed.Checked(CheckBox::CheckBox7));
  for (CheckBox curve : {CheckBox::CheckBox1, CheckBox::CheckBox2, CheckBox::CheckBox3,
                         CheckBox::CheckBox4, CheckBox::CheckBox5, CheckBox::CheckBox6})
    EXPECT_TRUE(fixed.Checked(curve));
  ReportWindow tolerance("7", "3", "0,5", true, out);
  EXPECT_TRUE(tolerance.Checked(CheckBox::CheckBox7));
  EXPECT_EQ(out.str(), "");  // reading prints nothing
}

TEST(ReportWindow, PrintsWhatAPersonWouldReadInOrder) {
  std::ostringstream out;
  ReportWindow window("100", "50", "0,01", true, out);
  window.ClearSeries(Series::Series1);
  window.AddPoint(Series::Series1, 1, 0.5);
  window.SetText(EditField::Edit2, "1");
  window.ShowMessage("0,75");
  window.SetCaption(CaptionLabel::Label2, "Е = 0");
  window.SetCaption(CaptionLabel::Label3, "Е = 1");
  EXPECT_EQ(out.str(), "iterations: 1\nmessage: 0,75\nexplicit: Е = 0\nimplicit: Е = 1\n");
  EXPECT_EQ(window.Text(EditField::Edit2), "1");
}

TEST(ReportWindow, EveryTextIsPrintedOnOneVisibleLine) {
  std::ostringstream out;
  ReportWindow window("100", "50", "0,01", true, out);
  window.SetText(EditField::Edit2, "1\n2");
  window.ShowMessage("'12\x1B[31mRED' is not a valid integer value");
  window.SetCaption(CaptionLabel::Label2, "Е = \\0");
  window.SetCaption(CaptionLabel::Label3, "Е = 0\r");
  EXPECT_EQ(out.str(),
            "iterations: 1\\n2\n"
            "message: '12\\e[31mRED' is not a valid integer value\n"
            "explicit: Е = \\\\0\n"
            "implicit: Е = 0\\r\n");
  EXPECT_EQ(window.Text(EditField::Edit2), "1\n2");  // the run reads back what it wrote
}

// The run keeps its arrays only when they are asked for; what is printed is
// the same either way.
TEST(ReportWindow, KeepsTheArraysOnlyWhenAskedTo) {
  std::ostringstream plain, withCurves;
  ReportWindow without("4", "50", "0,01", true, plain);
  EXPECT_FALSE(without.ShowsCurves());
  EXPECT_TRUE(RunExperiment(without, ",").Of(kExplicitMethod).Y.empty());
  ReportWindow with("4", "50", "0,01", true, withCurves);
  with.SetShowsCurves(true);
  const RunResults results = RunExperiment(with, ",");
  ASSERT_EQ(results.T.size(), 5u);
  ASSERT_EQ(results.Of(kImplicitMethod).Z.size(), 5u);
  EXPECT_EQ(results.T[4], 2.0);
  EXPECT_EQ(withCurves.str(), plain.str());
}

// A stream whose every write fails, as on a full disk; it sets errno to
// errorNumber unless that is 0.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(int errorNumber) : errorNumber_(errorNumber) {}

 protected:
  int_type overflow(int_type) override {
    if (errorNumber_ != 0) errno = errorNumber_;
    return traits_type::eof();
  }

 private:
  int errorNumber_;
};

TEST(ReportWindow, AFailedWriteEndsTheRunNamingTheReason) {
  FailingBuffer full(ENOSPC);
  std::ostream out(&full);
  ReportWindow window("100", "50", "0,01", true, out);
  try {
    RunExperiment(window, ",");
    ADD_FAILURE() << "the run went on";
  } catch (const ReportWriteError& e) {
    EXPECT_EQ(e.what(), std::string("cannot write the report: ") + std::strerror(ENOSPC));
    EXPECT_EQ(e.ErrorNumber(), ENOSPC);
    EXPECT_EQ(e.Output(), "the report");
  }
  // The first line was the iteration count: the run stopped there.
  EXPECT_EQ(window.Text(EditField::Edit2), "1");
}

TEST(ReportWindow, AFailedWriteWithoutAReasonSaysSo) {
  FailingBuffer unknown(0);
  std::ostream out(&unknown);
  ReportWindow window("100", "50", "0,01", true, out);
  errno = EINVAL;  // stale, from something else
  try {
    window.ShowMessage("0,75");
    ADD_FAILURE() << "no error";
  } catch (const ReportWriteError& e) {
    EXPECT_STREQ(e.what(), "cannot write the report");
    EXPECT_EQ(e.ErrorNumber(), 0);
  }
}

// Keeps every write, as a file's buffer does, but cannot pass it on: the
// failure shows only when the stream is flushed, as on a full disk.
class UnflushableBuffer : public std::stringbuf {
 protected:
  int sync() override {
    errno = ENOSPC;
    return -1;
  }
};

// --csv - after the report's lines: the file as ResultsCsv makes it, or an
// error when a piece or only the final flush cannot be written.
TEST(ReportOutput, ACsvIsWrittenWholeOrIsAnError) {
  std::ostringstream lines;
  ReportWindow window("4", "50", "0,01", true, lines);
  window.SetShowsCurves(true);
  const RunResults results = RunExperiment(window, ",");
  std::ostringstream out;
  WriteReportCsv(out, results);
  EXPECT_EQ(out.str(), ResultsCsv(results));

  UnflushableBuffer unflushable;
  FailingBuffer failing(ENOSPC);
  const struct {
    const char* what;
    std::streambuf* buffer;
  } cases[] = {{"the final flush fails", &unflushable}, {"every write fails", &failing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostream stream(c.buffer);
    try {
      WriteReportCsv(stream, results);
      ADD_FAILURE() << "taken for written";
    } catch (const ReportWriteError& e) {
      EXPECT_EQ(e.what(), std::string("cannot write the report: ") + std::strerror(ENOSPC));
    }
  }
  EXPECT_EQ(unflushable.str(), ResultsCsv(results));  // all of it handed on, none of it arrived
}

// A typed problem's method that a fault ended is told in English, as report
// mode tells every error, before the four messages; the other method's
// caption has its estimate.
TEST(ReportWindow, TellsAFailedMethodInEnglish) {
  const std::shared_ptr<const Problem> problem =
      ReadProblem({"log", "-50*(y - 0.5)", "-50*(z - 0.5) + 0*log(y - 0.4)", "0", "1", "1", "1",
                   "0.5 + 0.5*exp(-50*t)", "0.5 + 0.5*exp(-50*t)"});
  std::ostringstream out;
  ReportWindow window("10", "50", "0,000001", true, out);
  RunExperiment(window, ",", ShippedMethods(), problem);
  const std::string printed = out.str();
  EXPECT_NE(printed.find("\nmessage: explicit method: Invalid floating point operation at step 2, "
                         "t = 0,2; no values after it\nmessage: "),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("explicit: Е = —\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("implicit: Е = —"), std::string::npos) << printed;
}

}  // namespace
