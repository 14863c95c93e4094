#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
