#include "experiment/LabReport.h"

#include <algorithm>
#include <array>
#include <utility>

#include "experiment/ConvergenceTable.h"
#include "experiment/ExperimentRun.h"
#include "experiment/NewtonTraceTable.h"
#include "experiment/ResultsTable.h"
#include "experiment/RunInputs.h"
#include "experiment/RunMessages.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

enum Heading { kProblem, kInputs, kResults, kSolutions, kErrors, kConvergence, kNewton };

LabReportSection Section(Heading heading, std::vector<LabReportBlock> blocks,
                         bool startsPage = false) {
  return {kLabReportHeadings[heading], std::move(blocks), startsPage};
}

LabReportParagraph Text(std::string text) { return {std::move(text)}; }

LabReportSection Problem(const std::string& sep) {
  return Section(
      kProblem,
      {Text("Система двух обыкновенных дифференциальных уравнений первого порядка на отрезке "
            "1 ≤ t ≤ 2:"),
       LabReportFormulas{{"y′ = z / t,", "z′ = z·(2z + y − 1) / ((y − 1)·t),"}},
       Text("начальные значения: y(1) = " + FloatToStr(kInitialY, sep) +
            ", z(1) = " + FloatToStr(kInitialZ, sep) + ". Точное решение:"),
       LabReportFormulas{{"y(t) = t / (t + 1),", "z(t) = t / (t + 1)²."}},
       Text("Задача решается явным методом Эйлера и неявным методом Эйлера, уравнения каждого "
            "шага которого решаются методом Ньютона; оба решения сравниваются с точным на той "
            "же сетке. Погрешность каждого метода при t = 2 оценивается по расчётам с N и 2N "
            "шагами: большее из расхождений Y и Z.")});
}

LabReportSection Inputs(const RunInputs& inputs, const std::string& date, const std::string& sep) {
  const std::string mode =
      inputs.toTolerance
          ? "На каждом шаге неявного метода итерации Ньютона продолжаются, пока изменение "
            "приближения больше Eps (не более " +
                IntToStr(kMaxNewtonIterations) + " итераций)."
          : "На каждом шаге неявного метода выполняется K итераций Ньютона.";
  return Section(kInputs, {Text(DescribeInputs(inputs, sep) + "."),
                           Text("Шаг h = 1 / N = " + FloatToStr(StepSize(inputs.N), sep) +
                                ", сетка t = 1, 1 + h, …, 2. " + mode),
                           Text("Дата: " + date)});
}

LabReportSection Results(const RunResults& results, const std::string& sep) {
  const std::string n = "N = " + IntToStr(results.inputs.N);
  const std::string n2 = "2N = " + IntToStr(2 * results.inputs.N);
  const std::array<std::string, 4> messages = EndValueMessages(results, sep);
  TextTable shown;
  shown.headers = {"Что показывает окно", "Текст"};
  shown.rows = {
      {"Кол-во итераций после расчёта", IntToStr(results.iterationCount)},
      {"Сообщение 1: Y(2) явного метода, " + n, messages[0]},
      {"Сообщение 2: Z(2) явного метода, " + n, messages[1]},
      {"Сообщение 3: Y(2) явного метода, " + n2, messages[2]},
      {"Сообщение 4: Z(2) явного метода, " + n2, messages[3]},
      {"Подпись «Явный»: оценка погрешности", ErrorCaption(results.explicitEstimate, sep)},
      {"Подпись «Неявный»: оценка погрешности", ErrorCaption(results.implicitEstimate, sep)},
  };
  if (results.iterations.epsNotReached || results.iterationsOfSecondPass.epsNotReached)
    shown.rows.push_back({"Сообщение 5", EpsNotReachedMessage(results.inputs.Eps, sep)});
  shown.numberColumns = {1};
  return Section(kResults,
                 {Text("Что окно показало после расчёта: поле «Кол-во итераций», четыре "
                       "сообщения и подписи под группами «Явный» и «Неявный»."),
                  std::move(shown),
                  Text("Таблица результатов: значения при t = 2, точные значения, погрешности, "
                       "уточнение Ричардсона 2·y(2N) − y(N) с его погрешностью и итерации "
                       "Ньютона."),
                  ResultsTextTable(MakeResultsTable(results, sep))});
}

}  // namespace

LabReport MakeLabReport(const RunResults& results, const ConvergenceStudy& study,
                        const NewtonTrace& trace, const std::string& date,
                        const std::string& decimalSeparator) {
  const std::string& sep = decimalSeparator;
  const std::string inputs = DescribeInputs(results.inputs, sep);
  LabReport report;
  report.title = "Явный и неявный методы Эйлера: отчёт о расчёте";
  report.inputs = inputs;
  report.sections.push_back(Problem(sep));
  report.sections.push_back(Inputs(results.inputs, date, sep));
  report.sections.push_back(Results(results, sep));
  report.sections.push_back(
      Section(kSolutions,
              {LabReportFigure{LabReportChart::Solutions,
                               "Решения Y и Z явным, неявным методом и точное; " + inputs}},
              true));
  report.sections.push_back(Section(
      kErrors, {Text("Погрешность в каждой точке сетки с N шагами: решение минус точное "
                     "решение, для Y и Z каждого метода."),
                LabReportFigure{LabReportChart::Errors, "Погрешность вдоль t; " + inputs}}));
  report.sections.push_back(Section(
      kConvergence,
      {Text("Тот же расчёт с N0 = " + IntToStr(study.inputs.N) +
            ", 2N0, 4N0, … шагами: оценка погрешности и истинная погрешность при t = 2 "
            "(большее из |Y − y(2)| и |Z − z(2)|) на каждом уровне, и та же погрешность "
            "уточнения Ричардсона 2·y(2N) − y(N) расчётов уровня с N и 2N шагами, второго "
            "порядка. " +
            ConvergenceNote(study)),
       Text("Явный метод:"),
       ConvergenceTextTable(MakeConvergenceTable(study, Method::Explicit, sep)),
       Text("Неявный метод:"),
       ConvergenceTextTable(MakeConvergenceTable(study, Method::Implicit, sep)),
       LabReportFigure{LabReportChart::Convergence,
                       "Погрешность при t = 2 в зависимости от шага h, оси логарифмические"}},
      true));
  // The view's table in two parts, too wide for a page in one: step, t,
  // iteration, Y, Z; step, iteration, change, its ratio, stop.
  const TextTable newton = NewtonTraceTable(trace, sep, kLabReportNewtonSteps);
  report.sections.push_back(
      Section(kNewton,
              {Text(NewtonTraceNote(trace, kLabReportNewtonSteps)), Text("Приближения:"),
               SelectColumns(newton, {0, 1, 2, 3, 4}), Text("Изменения и остановка:"),
               SelectColumns(newton, {0, 2, 5, 6, 7})},
              true));
  return report;
}

void AddComparison(LabReport& report, const PinnedRuns& pinned, const RunResults& last,
                   const std::string& decimalSeparator) {
  if (pinned.Empty()) return;
  const std::string& sep = decimalSeparator;
  LabReportSection section{
      kLabReportComparisonHeading,
      {Text("Закреплённые расчёты и последний: значения при t = 2 и истинная погрешность "
            "(большее из |Y − y(2)| и |Z − z(2)|). Погрешность методов первого порядка убывает "
            "примерно пропорционально шагу h = 1 / N: при вдвое большем N она примерно вдвое "
            "меньше."),
       Text("Явный метод:"), ComparisonTable(pinned, last, Method::Explicit, sep),
       Text("Неявный метод:"), ComparisonTable(pinned, last, Method::Implicit, sep)}};
  const auto after = std::find_if(
      report.sections.begin(), report.sections.end(),
      [](const LabReportSection& s) { return s.heading == kLabReportHeadings[kErrors]; });
  report.sections.insert(after == report.sections.end() ? after : after + 1, std::move(section));
}
