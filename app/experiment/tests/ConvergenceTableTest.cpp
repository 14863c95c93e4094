// The convergence study as a table of texts: the headings, each column in
// one notation, and every digit kept for copying.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "experiment/ConvergenceTable.h"
#include "experiment/TextConversions.h"

namespace {

// Only N differs between the studies that use this; the fields not set here keep the defaults of
// RunInputs.
RunInputs Inputs(int N) {
  RunInputs in;
  in.N = N;
  in.Eps = 0.01;
  return in;
}

TEST(ConvergenceTable, HeadingsSayWhatAndOfWhichMethod) {
  const ConvergenceTable table = MakeConvergenceTable(ConvergenceStudy{}, ",");
  EXPECT_EQ(table.headers,
            (std::vector<std::string>{
                "N", "h", "Оценка,\nявный метод", "Истинная погрешность,\nявный метод",
                "Порядок,\nявный метод", "Погрешность уточнения,\nявный метод",
                "Порядок уточнения,\nявный метод", "Оценка,\nнеявный метод",
                "Истинная погрешность,\nнеявный метод", "Порядок,\nнеявный метод",
                "Погрешность уточнения,\nнеявный метод", "Порядок уточнения,\nнеявный метод"}));
  EXPECT_TRUE(table.rows.empty());
  const ConvergenceTable implicitOnly =
      MakeConvergenceTable(ConvergenceStudy{}, kImplicitMethod, ",");
  EXPECT_EQ(implicitOnly.headers,
            (std::vector<std::string>{
                "N", "h", "Оценка,\nнеявный метод", "Истинная погрешность,\nнеявный метод",
                "Порядок,\nнеявный метод", "Погрешность уточнения,\nнеявный метод",
                "Порядок уточнения,\nнеявный метод"}));
}

// Levels written by hand, so that each cell's rounding is known; every value
// differs, so that a cell showing another's shows the wrong text. A negative
// order (of errors that grew) begins with the views' minus sign.
TEST(ConvergenceTable, EachCellInItsColumnsNotation) {
  ConvergenceStudy study;
  study.levelCount = 2;
  ConvergenceLevel first;
  first.N = 10;
  first.h = 0.1;
  first.methods = {{&kExplicitMethod, 0.00363291, 0.00727999, 1.00249, 4.56789e-6, 1.99951},
                   {&kImplicitMethod, 0.0035, 0.0071, std::nullopt, 3.21e-6, 2.0125}};
  ConvergenceLevel last;
  last.N = 1280;
  last.h = 1.0 / 1280;
  last.methods = {{&kExplicitMethod, 2.8e-5, 5.6e-5, std::nullopt, 7.5e-10, std::nullopt},
                  {&kImplicitMethod, 0, 0, std::nullopt, 0, std::nullopt}};
  study.levels = {first, last};

  const ConvergenceTable table = MakeConvergenceTable(study, ",");
  ASSERT_EQ(table.rows.size(), 2u);
  const std::vector<std::string> shownFirst{"10",         "1,0000E-01", "3,6329E-03", "7,2800E-03",
                                            "1,002",      "4,5679E-06", "2,000",      "3,5000E-03",
                                            "7,1000E-03", "",           "3,2100E-06", "2,013"};
  const std::vector<std::string> shownLast{"1280",       "7,8125E-04", "2,8000E-05", "5,6000E-05",
                                           "",           "7,5000E-10", "",           "0,0000E+00",
                                           "0,0000E+00", "",           "0,0000E+00", ""};
  const std::vector<std::string> copiedFirst{
      "10",      "0,1",    "0,00363291", "0,00727999", "1,00249",  "4,56789E-06",
      "1,99951", "0,0035", "0,0071",     "",           "3,21E-06", "2,0125"};
  for (std::size_t c = 0; c < 12; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(table.rows[0][c].shown, shownFirst[c]);
    EXPECT_EQ(table.rows[1][c].shown, shownLast[c]);
    EXPECT_EQ(table.rows[0][c].copied, copiedFirst[c]);
  }
  EXPECT_EQ(table.rows[1][1].copied, "0,00078125");
  EXPECT_EQ(table.rows[1][5].copied, "7,5E-10");
  EXPECT_EQ(MakeConvergenceTable(study, ".").rows[0][4].shown, "1.002");
  study.levels[0].methods[0].richardsonOrder = -0.4236;
  EXPECT_EQ(MakeConvergenceTable(study, ",").rows[0][6].shown, "\u22120,424");
  EXPECT_EQ(MakeConvergenceTable(study, ",").rows[0][6].copied, "\u22120,4236");
  // One method: its five columns after N and h, the cells of the table of both.
  const ConvergenceTable implicitOnly = MakeConvergenceTable(study, kImplicitMethod, ",");
  for (std::size_t c = 0; c < 7; ++c)
    EXPECT_EQ(implicitOnly.rows[0][c].shown, table.rows[0][c < 2 ? c : c + 5].shown) << c;
}

// A real study: the numbers of a column are equally wide, read back to the
// value within their digits, and are copied with all of them.
TEST(ConvergenceTable, ColumnsOfAStudyAreEquallyWide) {
  for (int N0 : {10, 100, 300000}) {
    SCOPED_TRACE(N0);
    const ConvergenceStudy study = RunConvergenceStudy(Inputs(N0));
    const ConvergenceTable table = MakeConvergenceTable(study, ",");
    ASSERT_EQ(table.rows.size(), study.levels.size());
    for (std::size_t l = 0; l < study.levels.size(); ++l) {
      const ConvergenceLevel& level = study.levels[l];
      const std::vector<ConvergenceCell>& row = table.rows[l];
      ASSERT_EQ(row.size(), 12u);
      EXPECT_EQ(row[0].shown, std::to_string(level.N));
      const MethodConvergence& e = level.Of(kExplicitMethod);
      const MethodConvergence& i = level.Of(kImplicitMethod);
      const std::pair<std::size_t, double> values[] = {
          {1, level.h},    {2, e.estimate},  {3, e.trueError},       {5, e.richardsonError},
          {7, i.estimate}, {8, i.trueError}, {10, i.richardsonError}};
      for (const auto& [column, value] : values) {
        const ConvergenceCell& cell = row[column];
        EXPECT_EQ(cell.shown.size(), std::string("3,6329E-04").size()) << cell.shown;
        EXPECT_NEAR(StrToFloat(cell.shown, ","), value, value * 5e-5) << cell.shown;
        EXPECT_EQ(cell.shown, ShortNumberText(value, ","));
        EXPECT_EQ(cell.copied, FullNumberText(value, ","));
      }
      const bool last = l + 1 == study.levels.size();
      for (const auto& [column, order] :
           {std::pair{4, e.order}, std::pair{6, e.richardsonOrder}, std::pair{9, i.order},
            std::pair{11, i.richardsonOrder}}) {
        const ConvergenceCell& cell = row[column];
        if (last) {
          EXPECT_TRUE(cell.shown.empty());
          continue;
        }
        // One digit and three decimals: 1,002 of the first order, 1,997 of the second.
        EXPECT_EQ(cell.shown.size(), std::string("1,002").size()) << cell.shown;
        EXPECT_NEAR(StrToFloat(cell.shown, ","), *order, 0.0005) << cell.shown;
        EXPECT_EQ(cell.shown, OrderNumberText(*order, ","));
        EXPECT_EQ(cell.copied, FullNumberText(*order, ","));
      }
    }
  }
}

}  // namespace
