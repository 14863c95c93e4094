// The convergence study as a table of texts: the headings, each column in
// one notation, and every digit kept for copying.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "experiment/ConvergenceTable.h"
#include "experiment/TextConversions.h"

namespace {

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
                "Порядок,\nявный метод", "Оценка,\nнеявный метод",
                "Истинная погрешность,\nнеявный метод", "Порядок,\nнеявный метод"}));
  EXPECT_TRUE(table.rows.empty());
}

// Levels written by hand, so that each cell's rounding is known.
TEST(ConvergenceTable, EachCellInItsColumnsNotation) {
  ConvergenceStudy study;
  study.levelCount = 2;
  ConvergenceLevel first;
  first.N = 10;
  first.h = 0.1;
  first.explicitMethod = {0.00363291, 0.00727999, 1.00249};
  first.implicitMethod = {0.0035, 0.0071, std::nullopt};
  ConvergenceLevel last;
  last.N = 1280;
  last.h = 1.0 / 1280;
  last.explicitMethod = {2.8e-5, 5.6e-5, std::nullopt};
  last.implicitMethod = {0, 0, std::nullopt};
  study.levels = {first, last};

  const ConvergenceTable table = MakeConvergenceTable(study, ",");
  ASSERT_EQ(table.rows.size(), 2u);
  const std::vector<std::string> shownFirst{"10",    "1,0000E-01", "3,6329E-03", "7,2800E-03",
                                            "1,002", "3,5000E-03", "7,1000E-03", ""};
  const std::vector<std::string> shownLast{"1280", "7,8125E-04", "2,8000E-05", "5,6000E-05",
                                           "",     "0,0000E+00", "0,0000E+00", ""};
  const std::vector<std::string> copiedFirst{"10",      "0,1",    "0,00363291", "0,00727999",
                                             "1,00249", "0,0035", "0,0071",     ""};
  for (std::size_t c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(table.rows[0][c].shown, shownFirst[c]);
    EXPECT_EQ(table.rows[1][c].shown, shownLast[c]);
    EXPECT_EQ(table.rows[0][c].copied, copiedFirst[c]);
  }
  EXPECT_EQ(table.rows[1][1].copied, "0,00078125");
  EXPECT_EQ(MakeConvergenceTable(study, ".").rows[0][4].shown, "1.002");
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
      ASSERT_EQ(row.size(), 8u);
      EXPECT_EQ(row[0].shown, std::to_string(level.N));
      const double values[] = {level.h, level.explicitMethod.estimate,
                               level.explicitMethod.trueError, level.implicitMethod.estimate,
                               level.implicitMethod.trueError};
      const std::size_t columns[] = {1, 2, 3, 5, 6};
      for (std::size_t v = 0; v < 5; ++v) {
        const ConvergenceCell& cell = row[columns[v]];
        EXPECT_EQ(cell.shown.size(), std::string("3,6329E-04").size()) << cell.shown;
        EXPECT_NEAR(StrToFloat(cell.shown, ","), values[v], values[v] * 5e-5) << cell.shown;
        EXPECT_EQ(cell.copied, FloatToStr(values[v], ","));
      }
      const bool last = l + 1 == study.levels.size();
      for (const auto& [column, order] :
           {std::pair{4, level.explicitMethod.order}, std::pair{7, level.implicitMethod.order}}) {
        const ConvergenceCell& cell = row[column];
        if (last) {
          EXPECT_TRUE(cell.shown.empty());
          continue;
        }
        // First order: 0,9xx or 1,0xx.
        EXPECT_EQ(cell.shown.size(), std::string("1,002").size()) << cell.shown;
        EXPECT_NEAR(StrToFloat(cell.shown, ","), *order, 0.0005) << cell.shown;
        EXPECT_EQ(cell.copied, FloatToStr(*order, ","));
      }
    }
  }
}

}  // namespace
