// The table of views against the window's design: each view's title, menu
// item, key, lab-report heading and settings key; and the lab report's
// sections on the views headed by the table, in the interface's language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <set>
#include <string>

#include "RunOfInputs.h"
#include "experiment/InterfaceText.h"
#include "experiment/LabReport.h"
#include "experiment/Views.h"

namespace {

struct DesignedView {
  View view;
  const char* title;
  const char* menuText;
  const char* key;
  const char* heading;  // null: no section in the lab report
  const char* settingsKey;
};

void PrintTo(const DesignedView& view, std::ostream* out) { *out << view.key; }

// Written out by hand, in the order of View.
const DesignedView kDesigned[] = {
    {View::Results, "Результаты", "Результаты…", "F2", "Результаты",
     "windows/ResultsView/geometry"},
    {View::Errors, "Погрешность", "Погрешность…", "F3", "Погрешность",
     "windows/ErrorChartView/geometry"},
    {View::Convergence, "Сходимость", "Сходимость…", "F4", "Сходимость",
     "windows/ConvergenceView/geometry"},
    {View::NewtonIterations, "Итерации Ньютона", "Итерации Ньютона…", "F5", "Итерации Ньютона",
     "windows/NewtonTraceView/geometry"},
    {View::PhasePlane, "Фазовая плоскость", "Фазовая плоскость…", "F6", nullptr,
     "windows/PhasePlaneView/geometry"},
    {View::ValuesTable, "Таблица значений", "Таблица значений…", "Ctrl+T", nullptr,
     "windows/ValuesTableWindow/geometry"},
};

std::string OrNone(const char* text) { return text == nullptr ? "(none)" : text; }

class ViewAsDesigned : public testing::TestWithParam<DesignedView> {};

TEST_P(ViewAsDesigned, TitleMenuKeyHeadingAndSettingsKey) {
  const DesignedView& designed = GetParam();
  const ViewDescription& view = ViewOf(designed.view);
  EXPECT_EQ(view.view, designed.view);
  EXPECT_STREQ(view.title, designed.title);
  EXPECT_STREQ(view.menuText, designed.menuText);
  EXPECT_STREQ(view.key, designed.key);
  EXPECT_EQ(OrNone(view.heading), OrNone(designed.heading));
  EXPECT_STREQ(view.settingsKey, designed.settingsKey);
}

// A translation that marks each text with its context, so that a test sees
// under which context a text was asked for; none again once it ends.
class MarkedTranslation {
 public:
  MarkedTranslation() {
    SetInterfaceTranslation([](const char* context, const char* text) {
      return std::string("[") + context + "] " + text;
    });
  }
  ~MarkedTranslation() { SetInterfaceTranslation(nullptr); }
  MarkedTranslation(const MarkedTranslation&) = delete;
  MarkedTranslation& operator=(const MarkedTranslation&) = delete;
};

// The report has one section on each view that has a heading, headed by it
// as translated under "LabReport"; none on the others.
TEST_P(ViewAsDesigned, LabReportSectionHeadedByTheTable) {
  const ViewDescription& view = ViewOf(GetParam().view);
  const RunResults results = RunOf({"10"}).results;
  const MarkedTranslation marked;
  const LabReport report = MakeLabReport(results, RunConvergenceStudy(results.inputs),
                                         TraceNewton(results.inputs), "1", ",");
  const auto sections = [&report](const std::string& heading) {
    return std::count_if(
        report.sections.begin(), report.sections.end(),
        [&heading](const LabReportSection& section) { return section.heading == heading; });
  };
  if (view.heading == nullptr) {
    EXPECT_EQ(sections("[LabReport] " + std::string(view.title)), 0);
    return;
  }
  EXPECT_EQ(sections("[LabReport] " + std::string(view.heading)), 1);
  EXPECT_EQ(HeadingOf(view.view), view.heading);
}

INSTANTIATE_TEST_SUITE_P(EachView, ViewAsDesigned, testing::ValuesIn(kDesigned),
                         [](const testing::TestParamInfo<DesignedView>& info) {
                           std::string name = info.param.settingsKey + std::strlen("windows/");
                           return name.substr(0, name.find('/'));
                         });

// The keys and the settings keys tell the views apart.
TEST(Views, KeysAndSettingsKeysDiffer) {
  std::set<std::string> keys, settingsKeys;
  for (const ViewDescription& view : kViews) {
    keys.insert(view.key);
    settingsKeys.insert(view.settingsKey);
  }
  EXPECT_EQ(keys.size(), kViews.size());
  EXPECT_EQ(settingsKeys.size(), kViews.size());
}

}  // namespace
