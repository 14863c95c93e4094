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

struct LabReport {
  std::string title;
  std::string inputs;  // DescribeInputs, under the title
  std::vector<LabReportSection> sections;
};

// The headings of the sections, in their order, as written: the report has
// them in the interface's language (InterfaceText under "LabReport").
inline constexpr const char* kLabReportHeadings[] = {
    INTERFACE_TEXT_NOOP("LabReport", "Задача"),
    INTERFACE_TEXT_NOOP("LabReport", "Исходные данные"),
    INTERFACE_TEXT_NOOP("LabReport", "Результаты"),
    INTERFACE_TEXT_NOOP("LabReport", "Графики решений"),
    INTERFACE_TEXT_NOOP("LabReport", "Погрешность"),
    INTERFACE_TEXT_NOOP("LabReport", "Сходимость"),
    INTERFACE_TEXT_NOOP("LabReport", "Итерации Ньютона")};

// The section a report has after "Погрешность" when runs are kept for
// comparison, and only then.
inline constexpr const char* kLabReportComparisonHeading =
    INTERFACE_TEXT_NOOP("LabReport", "Сравнение");

// The report of `results`, with the study and the trace of its inputs
// (RunConvergenceStudy, TraceNewton); `date` as the reader's locale writes
// it. Texts are UTF-8, in the interface's language; numbers as the views
// write them (FullNumberText, the convergence table's as it writes them), the
// messages and captions as the window showed them (FloatToStr).
LabReport MakeLabReport(const RunResults& results, const ConvergenceStudy& study,
                        const NewtonTrace& trace, const std::string& date,
                        const std::string& decimalSeparator);

// Adds the section kLabReportComparisonHeading to `report` of `last`, after
// its errors: the kept runs beside `last`, a table for each method
// (ComparisonTable). Nothing when no run is kept.
void AddComparison(LabReport& report, const PinnedRuns& pinned, const RunResults& last,
                   const std::string& decimalSeparator);
