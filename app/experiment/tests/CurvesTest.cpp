// The curve table against the window's design: each series' title and
// colour, the check box and array that go with it, its line style when the
// lines are told apart, and the CSV file's header.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "RunOfInputs.h"
#include "experiment/Curves.h"
#include "experiment/ResultsCsv.h"

namespace {

// One row of the design, kept as plain values so that the product's table is compared with
// something not derived from it.
struct DesignedCurve {
  Series series;
  CheckBox box;
  const char* title;
  int red, green, blue;
  LineStyle distinguishedLine;
  // Returns a reference into the results it is given, because the test compares addresses; a
  // returned copy would never match.
  const TGridArray& (*values)(const RunResults&);
  const char* groupCaption;
  const char* component;
};

// GoogleTest finds this by the argument's type and prints the title for a failing row instead of
// its raw bytes.
void PrintTo(const DesignedCurve& curve, std::ostream* out) { *out << curve.title; }

// Written out by hand, in the order of the series on the chart.
const DesignedCurve kDesigned[] = {
    {Series::Series1, CheckBox::CheckBox1, "Y", 255, 0, 0, LineStyle::Dashed,
     [](const RunResults& r) -> const TGridArray& { return r.Of(kExplicitMethod).Y; }, "Явный",
     "Y"},
    {Series::Series2, CheckBox::CheckBox2, "Z", 0, 128, 0, LineStyle::Dashed,
     [](const RunResults& r) -> const TGridArray& { return r.Of(kExplicitMethod).Z; }, "Явный",
     "Z"},
    {Series::Series3, CheckBox::CheckBox3, "Y точное", 255, 255, 0, LineStyle::Solid,
     [](const RunResults& r) -> const TGridArray& { return r.YExact; }, "Точный", "Y"},
    {Series::Series4, CheckBox::CheckBox4, "Z точное", 0, 0, 255, LineStyle::Solid,
     [](const RunResults& r) -> const TGridArray& { return r.ZExact; }, "Точный", "Z"},
    {Series::Series5, CheckBox::CheckBox5, "Y неявное", 255, 128, 0, LineStyle::Dotted,
     [](const RunResults& r) -> const TGridArray& { return r.Of(kImplicitMethod).Y; }, "Неявный",
     "Y"},
    {Series::Series6, CheckBox::CheckBox6, "Z неявное", 0, 0, 0, LineStyle::Dotted,
     [](const RunResults& r) -> const TGridArray& { return r.Of(kImplicitMethod).Z; }, "Неявный",
     "Z"},
};

class CurveAsDesigned : public ::testing::TestWithParam<DesignedCurve> {};

TEST_P(CurveAsDesigned, SeriesBoxArrayAndLook) {
  const DesignedCurve& designed = GetParam();
  const CurveDescription& curve = CurveOf(designed.series);
  EXPECT_EQ(curve.series, designed.series);
  EXPECT_EQ(curve.box, designed.box);
  EXPECT_EQ(curve.title, designed.title);
  EXPECT_EQ(curve.csvColumn, designed.title);
  EXPECT_EQ(int(curve.colour.red), designed.red);
  EXPECT_EQ(int(curve.colour.green), designed.green);
  EXPECT_EQ(int(curve.colour.blue), designed.blue);
  EXPECT_EQ(curve.distinguishedLine, designed.distinguishedLine);
  const RunResults results = EmptyResults();
  EXPECT_EQ(&CurveValues(results, curve), &designed.values(results));
  EXPECT_EQ(GroupCaptionOf(curve.method), designed.groupCaption);
  EXPECT_EQ(NameOf(curve.component), designed.component);
  // The method and unknown lead back to this curve.
  EXPECT_EQ(&CurveOf(curve.method, curve.component), &curve);
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveAsDesigned, ::testing::ValuesIn(kDesigned),
                         [](const ::testing::TestParamInfo<DesignedCurve>& info) {
                           // The index counts from 0 and the series from 1, so the first row is
                           // named Series1.
                           return "Series" + std::to_string(info.index + 1);
                         });

TEST(Curves, SixInTheOrderOfTheSeries) {
  // Has to stop the test on a mismatch: the loop indexes both tables by the size of one.
  ASSERT_EQ(kCurves.size(), std::size(kDesigned));
  for (std::size_t c = 0; c < kCurves.size(); ++c)
    EXPECT_EQ(kCurves[c].series, kDesigned[c].series) << "row " << c;
}

// The curves of the shipped table are the designed six, as the table of the
// run's methods gives them.
TEST(Curves, OfTheShippedMethodsAreTheDesignedSix) {
  const std::vector<CurveDescription> curves = CurvesOf(ShippedMethods());
  ASSERT_EQ(curves.size(), kCurves.size());
  for (std::size_t c = 0; c < kCurves.size(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(curves[c].series, kCurves[c].series);
    EXPECT_EQ(curves[c].box, kCurves[c].box);
    EXPECT_EQ(curves[c].title, kCurves[c].title);
    EXPECT_EQ(curves[c].csvColumn, kCurves[c].csvColumn);
    EXPECT_EQ(curves[c].method, kCurves[c].method);
    EXPECT_EQ(curves[c].component, kCurves[c].component);
  }
  EXPECT_EQ(ResultsCsvHeader(ShippedMethods()), kResultsCsvHeader);
}

TEST(Curves, TheCsvHeaderIsTheGridThenEachCurvesColumn) {
  // The header is t followed by the six titles in series order, closed by a carriage return and
  // line feed; reordering the curves reorders the file's columns.
  EXPECT_EQ(kResultsCsvHeader, "t,Y,Z,Y точное,Z точное,Y неявное,Z неявное\r\n");
}

}  // namespace
