// The lab report's sections: their headings and order, the texts a run
// showed word for word, and the views' tables of the same run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "CaseNames.h"
#include "HeunMethod.h"
#include "RunOfInputs.h"
#include "experiment/ConvergenceTable.h"
#include "experiment/LabReport.h"
#include "experiment/NewtonTraceTable.h"
#include "experiment/PinnedRuns.h"
#include "experiment/ResultsTable.h"
#include "experiment/RunInputs.h"

namespace {

constexpr const char* kDate = "22 декабря 2026 г.";

struct MadeReport {
  RecordedRun run;
  ConvergenceStudy study;
  NewtonTrace trace;
  LabReport report;
};

MadeReport ReportOf(const InputTexts& in, const std::string& separator = ",",
                    const LabReportAuthor& author = {}) {
  MadeReport made;
  made.run = RunOf(in);
  made.study = RunConvergenceStudy(made.run.results.inputs);
  made.trace = TraceNewton(made.run.results.inputs);
  made.report = MakeLabReport(made.run.results, made.study, made.trace, kDate, separator, author);
  return made;
}

// The blocks of one kind in the section with this heading, in their order.
template <class Block>
std::vector<Block> BlocksOf(const LabReport& report, const std::string& heading) {
  std::vector<Block> found;
  for (const LabReportSection& section : report.sections)
    if (section.heading == heading)
      for (const LabReportBlock& block : section.blocks)
        if (const auto* kind = std::get_if<Block>(&block)) found.push_back(*kind);
  return found;
}

std::string AllText(const LabReport& report, const std::string& heading) {
  std::string text;
  for (const LabReportParagraph& p : BlocksOf<LabReportParagraph>(report, heading))
    text += p.text + "\n";
  return text;
}

bool SameTable(const TextTable& a, const TextTable& b) {
  return a.headers == b.headers && a.rows == b.rows && a.numberColumns == b.numberColumns;
}

// The cells of `columns` of each row.
TextTable Columns(const TextTable& table, const std::vector<int>& columns) {
  TextTable picked;
  for (const int c : columns) picked.headers.push_back(table.headers[std::size_t(c)]);
  for (const auto& row : table.rows) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const int c : columns) cells.push_back(row[std::size_t(c)]);
    picked.rows.push_back(std::move(cells));
  }
  return picked;
}

class LabReportOfRuns : public testing::TestWithParam<InputTexts> {};

// Every section in its order, each with its heading; the inputs under the
// title as the views give them.
TEST_P(LabReportOfRuns, SectionsInTheirOrder) {
  const MadeReport made = ReportOf(GetParam());
  const LabReport& report = made.report;
  ASSERT_EQ(report.sections.size(), std::size(kLabReportHeadings));
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    EXPECT_EQ(report.sections[s].heading, kLabReportHeadings[s]);
    EXPECT_FALSE(report.sections[s].blocks.empty()) << kLabReportHeadings[s];
  }
  EXPECT_FALSE(report.title.empty());
  EXPECT_EQ(report.inputs, DescribeInputs(made.run.results.inputs, ","));
  const std::string inputs = AllText(report, "Исходные данные");
  EXPECT_NE(inputs.find(report.inputs), std::string::npos) << inputs;
  EXPECT_NE(inputs.find(std::string("Дата: ") + kDate), std::string::npos) << inputs;
  // One figure of each chart, in the sections that show them.
  const std::vector<std::pair<const char*, LabReportChart>> figures{
      {"Графики решений", LabReportChart::Solutions},
      {"Погрешность", LabReportChart::Errors},
      {"Сходимость", LabReportChart::Convergence}};
  for (const auto& [heading, chart] : figures) {
    const auto shown = BlocksOf<LabReportFigure>(report, heading);
    ASSERT_EQ(shown.size(), 1u) << heading;
    EXPECT_EQ(shown[0].chart, chart);
  }
}

// The sections that begin a page in print: the two charts along t share
// one, the study and the Newton steps have one each; the others, and the
// comparison of kept runs, follow on the page before them.
TEST_P(LabReportOfRuns, SectionsThatStartAPage) {
  const MadeReport made = ReportOf(GetParam());
  LabReport compared = made.report;
  PinnedRuns pinned;
  ASSERT_TRUE(pinned.Pin(std::make_shared<const RunResults>(RunOf({"2"}).results)));
  AddComparison(compared, pinned, made.run.results, ",");
  const std::vector<std::string> expected{"Графики решений", "Сходимость", "Итерации Ньютона"};
  for (const LabReport* report : {&made.report, static_cast<const LabReport*>(&compared)}) {
    std::vector<std::string> starting;
    for (const LabReportSection& section : report->sections)
      if (section.startsPage) starting.push_back(section.heading);
    EXPECT_EQ(starting, expected);
  }
  EXPECT_EQ(compared.sections.size(), made.report.sections.size() + 1);
}

// The iteration count, the messages and the captions, each the very text
// the run showed, in the order it showed them.
TEST_P(LabReportOfRuns, ResultsAreWhatTheRunShowed) {
  const MadeReport made = ReportOf(GetParam());
  const auto tables = BlocksOf<TextTable>(made.report, "Результаты");
  ASSERT_EQ(tables.size(), 2u);
  const TextTable& shown = tables[0];
  std::vector<std::string> texts;
  for (const auto& row : shown.rows) texts.push_back(row.at(1));
  const RecordingWindow& window = made.run.window;
  std::vector<std::string> expected{window.texts.at(EditField::Edit2)};
  expected.insert(expected.end(), window.messages.begin(), window.messages.begin() + 4);
  expected.insert(expected.end(), {window.captions[0], window.captions[1]});
  // A message after the captions when Eps was not reached.
  expected.insert(expected.end(), window.messages.begin() + 4, window.messages.end());
  EXPECT_EQ(texts, expected);
  // Then the results view's table.
  EXPECT_TRUE(SameTable(tables[1], ResultsTextTable(MakeResultsTable(made.run.results, ","))));
}

// The convergence view's table, one method at a time; the study's note.
TEST_P(LabReportOfRuns, ConvergenceIsTheViewsTableByMethod) {
  const MadeReport made = ReportOf(GetParam());
  const auto tables = BlocksOf<TextTable>(made.report, "Сходимость");
  ASSERT_EQ(tables.size(), 2u);
  const TextTable both = ConvergenceTextTable(MakeConvergenceTable(made.study, ","));
  ASSERT_EQ(both.headers.size(), 12u);
  EXPECT_EQ(tables[0].rows, Columns(both, {0, 1, 2, 3, 4, 5, 6}).rows);
  EXPECT_EQ(tables[1].rows, Columns(both, {0, 1, 7, 8, 9, 10, 11}).rows);
  EXPECT_EQ(tables[0].rows.size(), made.study.levels.size());
  EXPECT_EQ(tables[0].headers,
            (std::vector<std::string>{"N", "h", "Оценка,\nявный метод",
                                      "Истинная погрешность,\nявный метод", "Порядок,\nявный метод",
                                      "Погрешность уточнения,\nявный метод",
                                      "Порядок уточнения,\nявный метод"}));
  EXPECT_EQ(tables[1].headers, Columns(both, {0, 1, 7, 8, 9, 10, 11}).headers);
  EXPECT_NE(AllText(made.report, "Сходимость").find(ConvergenceNote(made.study)),
            std::string::npos);
}

// The Newton view's rows of the first five steps, or of all when there are
// fewer.
TEST_P(LabReportOfRuns, TheFirstNewtonSteps) {
  const MadeReport made = ReportOf(GetParam());
  const auto tables = BlocksOf<TextTable>(made.report, "Итерации Ньютона");
  ASSERT_EQ(tables.size(), 2u);
  const TextTable view = NewtonTraceTable(made.trace, ",", kLabReportNewtonSteps);
  ASSERT_EQ(view.headers.size(), 8u);
  // The iterates, then their changes, the ratios and the stops.
  const TextTable& steps = tables[0];
  EXPECT_EQ(steps.headers, Columns(view, {0, 1, 2, 3, 4}).headers);
  EXPECT_EQ(steps.rows, Columns(view, {0, 1, 2, 3, 4}).rows);
  EXPECT_EQ(steps.numberColumns, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(tables[1].headers, Columns(view, {0, 2, 5, 6, 7}).headers);
  EXPECT_EQ(tables[1].rows, Columns(view, {0, 2, 5, 6, 7}).rows);
  EXPECT_EQ(tables[1].numberColumns, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(tables[1].headers[3], view.headers[6]);  // the ratio
  const int N = made.run.results.inputs.N;
  const int listed = std::min(N, kLabReportNewtonSteps);
  ASSERT_FALSE(steps.rows.empty());
  EXPECT_EQ(steps.rows.front().at(0), "1");
  EXPECT_EQ(steps.rows.back().at(0), std::to_string(listed));
  const std::string note = AllText(made.report, "Итерации Ньютона");
  EXPECT_EQ(note.find("Показаны первые") != std::string::npos, N > kLabReportNewtonSteps) << note;
}

INSTANTIATE_TEST_SUITE_P(Inputs, LabReportOfRuns,
                         testing::Values(InputTexts{}, InputTexts{"3", true, "50", "1e-300"},
                                         InputTexts{"1000", false, "0"},
                                         InputTexts{"7", false, "120"}),
                         [](const testing::TestParamInfo<InputTexts>& info) {
                           const InputTexts& in = info.param;
                           return "N" + NamePartOf(in.n) +
                                  (in.toTolerance ? "_Eps" + NamePartOf(in.eps)
                                                  : "_fixed_K" + NamePartOf(in.k));
                         });

// The default run's numbers, as its four messages and two captions read.
TEST(LabReport, DefaultRunsTexts) {
  const MadeReport made = ReportOf({});
  const TextTable shown = BlocksOf<TextTable>(made.report, "Результаты").at(0);
  std::vector<std::string> texts;
  for (const auto& row : shown.rows) texts.push_back(row.at(1));
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "0,667392062399073", "0,222166887141359",
                                             "0,667028773378216", "0,222194431119395",
                                             "Е = 0,0003633", "Е = 0,0003593"}));
}

// Every number in the separator given, the problem's initial values too.
TEST(LabReport, NumbersInTheSeparatorGiven) {
  for (const std::string separator : {",", "."}) {
    SCOPED_TRACE(separator);
    const MadeReport made = ReportOf({"4"}, separator);
    const std::string problem = AllText(made.report, "Задача");
    std::string initial = "y(1) = 0" + separator;
    initial += "5, z(1) = 0" + separator;
    initial += "25";
    EXPECT_NE(problem.find(initial), std::string::npos) << problem;
    EXPECT_NE(AllText(made.report, "Исходные данные").find("h = 1 / N = 0" + separator + "25"),
              std::string::npos);
    const TextTable results = BlocksOf<TextTable>(made.report, "Результаты").at(1);
    EXPECT_NE(results.rows.at(0).at(1).find(separator), std::string::npos);
  }
}

// The title block names whoever the fields name, in the fields' order, and
// leaves out a field left empty; a report of no author has none.
TEST(LabReport, TitleBlockNamesTheAuthor) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* name;
    LabReportAuthor author;
    Fields shown;
  } cases[] = {
      {"none", {}, {}},
      {"all four",
       {"Иванов Иван", "ПМ-21", "7", "Петров П. П."},
       {{"Студент", "Иванов Иван"},
        {"Группа", "ПМ-21"},
        {"Вариант", "7"},
        {"Преподаватель", "Петров П. П."}}},
      {"group and teacher",
       {"", "ПМ-21", "", "Петров"},
       {{"Группа", "ПМ-21"}, {"Преподаватель", "Петров"}}},
      {"the student alone", {"Иванов", "", "", ""}, {{"Студент", "Иванов"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LabReport report = ReportOf({"4"}, ",", c.author).report;
    Fields shown;
    for (const LabReportField& field : report.titleBlock)
      shown.emplace_back(field.label, field.value);
    EXPECT_EQ(shown, c.shown);
  }
  // One field for each of the author's texts, each a name of its own (the
  // settings and the command line know them by it).
  ASSERT_EQ(std::size(kLabReportAuthorFields), 4u);
  LabReportAuthor author;
  for (const LabReportAuthorField& field : kLabReportAuthorFields) author.*field.text = field.name;
  EXPECT_EQ(author.student, "student");
  EXPECT_EQ(author.group, "group");
  EXPECT_EQ(author.variant, "variant");
  EXPECT_EQ(author.teacher, "teacher");
}

// When every step stopped after one iteration, the Newton section says why
// its ratio column is empty and what would fill it, in the Newton view's own
// words; otherwise it has no such note.
TEST(LabReport, NewtonSectionSaysWhyTheRatiosAreMissing) {
  const struct {
    InputTexts inputs;
    std::string note;  // empty: none
  } cases[] = {
      {{},
       "Каждый шаг закончился после одной итерации: уменьшите Eps (например, 1E-15) или N, "
       "чтобы увидеть квадратичную сходимость."},
      {{"40"},
       "Каждый шаг закончился после одной итерации: уменьшите Eps (например, 1E-15) или "
       "N, чтобы увидеть квадратичную сходимость."},
      {{"100", false, "1"},
       "Каждый шаг закончился после одной итерации (K = 1): увеличьте K, "
       "чтобы увидеть квадратичную сходимость."},
      {{"1", true, "50", "1E-15"}, ""},
      {{"7", false, "3"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.inputs));
    const MadeReport made = ReportOf(c.inputs);
    const RunResults& results = made.run.results;
    EXPECT_EQ(OneIterationNote(results.inputs, results.Of(kImplicitMethod).iterations), c.note);
    const std::string text = AllText(made.report, "Итерации Ньютона");
    if (c.note.empty()) {
      EXPECT_EQ(text.find("после одной итерации"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(c.note), std::string::npos) << text;
    }
  }
}

// The comparison of kept runs is the report's last section, after the Newton
// steps, so that on paper it follows them on their page when it fits rather
// than take a page of its own before the study, which starts one.
TEST(LabReport, ComparisonIsTheLastSection) {
  MadeReport made = ReportOf({"40"});
  PinnedRuns pinned;
  for (const char* n : {"10", "20"})
    ASSERT_TRUE(pinned.Pin(std::make_shared<const RunResults>(RunOf({n}).results)));
  const std::vector<LabReportSection> before = made.report.sections;
  AddComparison(made.report, pinned, made.run.results, ",");
  const std::vector<LabReportSection>& after = made.report.sections;
  ASSERT_EQ(after.size(), before.size() + 1);
  for (std::size_t s = 0; s < before.size(); ++s) EXPECT_EQ(after[s].heading, before[s].heading);
  EXPECT_EQ(after.back().heading, kLabReportComparisonHeading);
  EXPECT_FALSE(after.back().startsPage);
  EXPECT_EQ(BlocksOf<TextTable>(made.report, kLabReportComparisonHeading).size(), 2u);
}

// The study's note says what was done, or that it was cut short.
TEST(ConvergenceTable, NoteOfADoneAndOfACancelledStudy) {
  RunInputs in;
  in.N = 100;
  in.Eps = 0.01;
  const ConvergenceStudy done = RunConvergenceStudy(in);
  EXPECT_EQ(ConvergenceNote(done),
            "Уровней: 8 (N0 = 100, каждый следующий — 2N). Порядок = log2(E(N) / E(2N)) "
            "истинных погрешностей.");
  const ConvergenceStudy cancelled =
      RunConvergenceStudy(in, [](int levelsDone, int) { return levelsDone < 3; });
  EXPECT_EQ(ConvergenceNote(cancelled), "Расчёт прерван: готово уровней 3 из 8 (N0 = 100).");
  EXPECT_EQ(MakeConvergenceTable(cancelled, ",").rows.size(), 3u);
  // A method the study did not march is a fault of the program.
  EXPECT_THROW(MakeConvergenceTable(done, kUnshippedHeunMethod, ","), std::logic_error);
}

}  // namespace
