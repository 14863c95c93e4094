#pragma once

// The lab report of one run: what it says, section by section, in the words
// and numbers of the window and its views (the messages and captions, the
// results table, a convergence study from the run's N, the first Newton
// steps). The window layer lays it out as a PDF or HTML document and draws
// the charts it names.

#include <string>
#include <variant>
#include <vector>

#include "experiment/ConvergenceStudy.h"
#include "experiment/InterfaceText.h"
#include "experiment/NewtonTrace.h"
#include "experiment/PinnedRuns.h"
#include "experiment/RunResults.h"
#include "experiment/TextTable.h"
#include "experiment/Views.h"

// The Newton steps the report lists, of the trace's first ones.
inline constexpr int kLabReportNewtonSteps = 5;

// The charts a report shows: the main window's, the error view's and the
// convergence view's.
enum class LabReportChart { Solutions, Errors, Convergence };

struct LabReportParagraph {
  std::string text;
};
// Lines set apart from the text, one formula each.
struct LabReportFormulas {
  std::vector<std::string> lines;
};
struct LabReportFigure {
  LabReportChart chart;
  std::string caption;
};
using LabReportBlock =
    std::variant<LabReportParagraph, LabReportFormulas, TextTable, LabReportFigure>;

struct LabReportSection {
  std::string heading;
  std::vector<LabReportBlock> blocks;
  // Begins a page in print: the two charts along t share one, the study and
  // the Newton steps have one each, so that no chart or table is parted from
  // its heading.
  bool startsPage = false;
};

// Who hands the report in, and to whom: texts as typed, each may be empty.
// The window shows them as plain text, never as markup.
struct LabReportAuthor {
  std::string student;
  std::string group;
  std::string variant;
  std::string teacher;
};

// A field of the author: its label, in the report and in the window's dialog
// (InterfaceText under "LabReport"), the name the settings and the command
// line know it by, and its text.
struct LabReportAuthorField {
  const char* label;
  const char* name;
  std::string LabReportAuthor::*text;
};
inline constexpr LabReportAuthorField kLabReportAuthorFields[] = {
    {INTERFACE_TEXT_NOOP("LabReport", "Студент"), "student", &LabReportAuthor::student},
    {INTERFACE_TEXT_NOOP("LabReport", "Группа"), "group", &LabReportAuthor::group},
    {INTERFACE_TEXT_NOOP("LabReport", "Вариант"), "variant", &LabReportAuthor::variant},
    {INTERFACE_TEXT_NOOP("LabReport", "Преподаватель"), "teacher", &LabReportAuthor::teacher}};

// A line of the title block: "Студент" and the name typed.
struct LabReportField {
  std::string label;
  std::string value;
};

struct LabReport {
  std::string title;
  // Under the title, on the first page: the author's fields that are not
  // empty, in the order of kLabReportAuthorFields.
  std::vector<LabReportField> titleBlock;
  std::string inputs;  // DescribeInputs, under the title
  std::vector<LabReportSection> sections;
};

// The headings of the sections, in their order, as written: the report has
// them in the interface's language (InterfaceText under "LabReport"). A
// section on what a view shows is headed as the table of views says.
inline constexpr const char* kLabReportHeadings[] = {
    INTERFACE_TEXT_NOOP("LabReport", "Задача"),
    INTERFACE_TEXT_NOOP("LabReport", "Исходные данные"),
    HeadingOf(View::Results),
    INTERFACE_TEXT_NOOP("LabReport", "Графики решений"),
    HeadingOf(View::Errors),
    HeadingOf(View::Convergence),
    HeadingOf(View::NewtonIterations)};

// The section a report has last, after "Итерации Ньютона", when runs are kept
// for comparison, and only then.
inline constexpr const char* kLabReportComparisonHeading =
    INTERFACE_TEXT_NOOP("LabReport", "Сравнение");

// The report of `results`, with the study and the trace of its inputs
// (RunConvergenceStudy, TraceNewton), by `author`; `date` in the report's
// language. Texts are UTF-8, in the interface's language; numbers as the
// views write them (FullNumberText, the convergence table's as it writes
// them), the messages and captions as the window showed them (FloatToStr).
LabReport MakeLabReport(const RunResults& results, const ConvergenceStudy& study,
                        const NewtonTrace& trace, const std::string& date,
                        const std::string& decimalSeparator, const LabReportAuthor& author = {});

// Adds the section kLabReportComparisonHeading to `report` of `last`, as its
// last: the kept runs beside `last`, a table for each method
// (ComparisonTable). It is short, and follows the Newton steps on their page
// where it fits. Nothing when no run is kept.
void AddComparison(LabReport& report, const PinnedRuns& pinned, const RunResults& last,
                   const std::string& decimalSeparator);
