/*
 * Builds the report of a run as a list of sections, each a heading with paragraphs, formulas,
 * tables and figures. MakeLabReport fixes the order: problem, inputs, results, solutions, errors,
 * convergence, Newton iterations; the helpers before it each return one section or block.
 * AddComparison extends a finished report with the pinned runs. Texts go through InterfaceText and
 * numbers are formatted with the caller's decimal separator, so both must be passed down to each
 * new block. Figures are only named by chart kind and caption here; nothing is drawn.
 */
#include "experiment/LabReport.h"

#include <array>
#include <utility>

#include "experiment/ConvergenceTable.h"
#include "experiment/ErrorText.h"
#include "experiment/ExperimentRun.h"
#include "experiment/InterfaceText.h"
#include "experiment/NewtonTraceTable.h"
#include "experiment/Problem.h"
#include "experiment/ResultsTable.h"
#include "experiment/RunInputs.h"
#include "experiment/RunMessages.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// The values index kLabReportHeadings, so their order must match that array; a heading added in
// one place needs its counterpart in the other.
enum Heading { kProblem, kInputs, kResults, kSolutions, kErrors, kConvergence, kNewton };

// The blocks are taken by value and moved into the section. MakeLabReport sets startsPage for the
// solutions, convergence and Newton sections.
LabReportSection Section(Heading heading, std::vector<LabReportBlock> blocks,
                         bool startsPage = false) {
  return {InterfaceText("LabReport", kLabReportHeadings[heading]), std::move(blocks), startsPage};
}

LabReportParagraph Text(std::string text) { return {std::move(text)}; }

// Method names are looked up in the context of the curves, not in "LabReport", so the key must be
// the one used there.
std::string MethodName(const MethodDescription& method) {
  return InterfaceText(kCurvesContext, method.name);
}

// "Явный метод:", above a table of the method's.
LabReportParagraph AboveTableOf(const MethodDescription& method) {
  return Text(InterfaceText(kCurvesContext, method.sentenceName) + ":");
}

// The section for the built-in problem. Equations, interval and exact solution are literal text,
// while the initial values come from constants, so they have to be changed together: t / (t + 1)
// and t / (t + 1)² give y(1) = 1/2 and z(1) = 1/4.
LabReportSection ProblemSection(const std::string& sep) {
  return Section(
      kProblem,
      {Text(InterfaceText("LabReport",
                          "Система двух обыкновенных дифференциальных уравнений первого порядка "
                          "на отрезке 1 ≤ t ≤ 2:")),
       LabReportFormulas{{"y′ = z / t,", "z′ = z·(2z + y − 1) / ((y − 1)·t),"}},
       Text(WithArguments(
           InterfaceText("LabReport", "начальные значения: y(1) = %1, z(1) = %2. Точное решение:"),
           {FullNumberText(kInitialY, sep), FullNumberText(kInitialZ, sep)})),
       LabReportFormulas{{"y(t) = t / (t + 1),", "z(t) = t / (t + 1)²."}},
       Text(InterfaceText(
           "LabReport",
           "Задача решается явным методом Эйлера и неявным методом Эйлера, уравнения каждого "
           "шага которого решаются методом Ньютона; оба решения сравниваются с точным на той "
           "же сетке. Погрешность каждого метода при t = 2 оценивается по расчётам с N и 2N "
           "шагами: большее из расхождений Y и Z."))});
}

// A typed problem as the user typed it: its equations, interval, initial
// values and exact solution, or that it has none.
LabReportSection TypedProblemSection(const Problem& problem, const std::string& sep) {
  const ProblemText& text = problem.text;
  const std::string t0 = FullNumberText(problem.t0, sep);
  std::vector<LabReportBlock> blocks{
      Text(WithArguments(InterfaceText("LabReport",
                                       "Задача «%1»: система двух обыкновенных дифференциальных "
                                       "уравнений первого порядка на отрезке %2 ≤ t ≤ %3:"),
                         {text.name, t0, FullNumberText(problem.t1, sep)})),
      LabReportFormulas{{"y′ = " + text.f + ",", "z′ = " + text.g + ","}}};
  // %1 occurs twice and takes t0 both times. The sentence is kept apart because both branches
  // below continue it in the same paragraph, one introducing the formulas and the other stating
  // that there is no exact solution.
  const std::string initial =
      WithArguments(InterfaceText("LabReport", "начальные значения: y(%1) = %2, z(%1) = %3."),
                    {t0, FullNumberText(problem.y0, sep), FullNumberText(problem.z0, sep)});
  // exactY and exactZ are printed only when the problem has an exact curve; otherwise no formula
  // block follows.
  if (problem.exact != nullptr) {
    blocks.push_back(Text(initial + " " + InterfaceText("LabReport", "Точное решение:")));
    blocks.emplace_back(
        LabReportFormulas{{"y(t) = " + text.exactY + ",", "z(t) = " + text.exactZ + "."}});
  } else {
    blocks.push_back(Text(initial + " " + NoExactSolutionText(ToldBy::Window) + "."));
  }
  blocks.push_back(Text(WithArguments(
      InterfaceText("LabReport",
                    "Задача решается явным методом Эйлера и неявным методом Эйлера, уравнения "
                    "каждого шага которого решаются методом Ньютона с точной матрицей Якоби. "
                    "Погрешность каждого метода при t = %1 оценивается по расчётам с N и 2N "
                    "шагами: большее из расхождений Y и Z."),
      {FullNumberText(problem.t1, sep)})));
  return Section(kProblem, std::move(blocks));
}

LabReportSection Inputs(const RunInputs& inputs, const std::string& date, const std::string& sep) {
  // The sentence on how Newton's iterations end depends on the mode: up to Eps with a cap of
  // kMaxNewtonIterations, or K iterations at each step. It becomes the last argument of the grid
  // text below, so both form one paragraph.
  const std::string mode =
      inputs.toTolerance
          ? WithArguments(
                InterfaceText("LabReport",
                              "На каждом шаге неявного метода итерации Ньютона продолжаются, пока "
                              "изменение приближения больше Eps (не более %1 итераций)."),
                {IntToStr(kMaxNewtonIterations)})
          : InterfaceText("LabReport",
                          "На каждом шаге неявного метода выполняется K итераций Ньютона.");
  // A null typed problem means the built-in one, whose grid runs from 1 to 2 with h = 1 / N, for
  // example 0.1 for N = 10. A typed problem takes its step and ends from the inputs: from 0 to 5
  // with N = 10, h = 0.5.
  const std::string grid =
      TypedProblemOf(inputs) == nullptr
          ? WithArguments(
                InterfaceText("LabReport", "Шаг h = 1 / N = %1, сетка t = 1, 1 + h, …, 2. %2"),
                {FullNumberText(StepSize(inputs.N), sep), mode})
          : WithArguments(
                InterfaceText("LabReport",
                              "Шаг h = (t1 − t0) / N = %1, сетка t = %2, %2 + h, …, %3. %4"),
                {FullNumberText(StepOf(inputs, inputs.N), sep),
                 FullNumberText(StartOf(inputs), sep), FullNumberText(EndOf(inputs), sep), mode});
  return Section(kInputs, {Text(DescribeInputs(inputs, sep) + "."), Text(grid),
                           Text(WithArguments(InterfaceText("LabReport", "Дата: %1"), {date}))});
}

LabReportSection Results(const RunResults& results, const std::string& sep) {
  const std::string n = "N = " + IntToStr(results.inputs.N);
  const std::string n2 = "2N = " + IntToStr(2 * results.inputs.N);
  // The same four texts that the window shows as messages, in the order Y and Z with N steps, then
  // Y and Z with 2N. The rows below pair them by index, so a change of that order must be repeated
  // here.
  const std::array<std::string, 4> messages = EndValueMessages(results, sep);
  TextTable shown;
  shown.headers = {InterfaceText("LabReport", "Что показывает окно"),
                   InterfaceText("LabReport", "Текст")};
  shown.rows = {
      {InterfaceText("LabReport", "Кол-во итераций после расчёта"),
       IntToStr(results.iterationCount)},
      {WithArguments(InterfaceText("LabReport", "Сообщение 1: Y(2) явного метода, %1"), {n}),
       messages[0]},
      {WithArguments(InterfaceText("LabReport", "Сообщение 2: Z(2) явного метода, %1"), {n}),
       messages[1]},
      {WithArguments(InterfaceText("LabReport", "Сообщение 3: Y(2) явного метода, %1"), {n2}),
       messages[2]},
      {WithArguments(InterfaceText("LabReport", "Сообщение 4: Z(2) явного метода, %1"), {n2}),
       messages[3]},
  };
  // The caption of each method that has one.
  bool epsNotReached = false;
  // The Eps flag is gathered before the test for a caption, so a method without a caption still
  // counts. Both passes are looked at, by the same condition that makes the window show its
  // message.
  for (const MethodResults& method : results.methods) {
    epsNotReached = epsNotReached || method.iterations.epsNotReached ||
                    method.iterationsOfSecondPass.epsNotReached;
    if (!method.method->caption) continue;
    shown.rows.push_back(
        {WithArguments(InterfaceText("LabReport", "Подпись «%1»: оценка погрешности"),
                       {MethodName(*method.method)}),
         method.Failed() ? NoEstimateCaption() : ErrorCaption(method.estimate, sep)});
  }
  // The row appears only if some step stopped short of Eps, as the message itself does, and comes
  // after the captions, as in the window.
  if (epsNotReached)
    shown.rows.push_back(
        {InterfaceText("LabReport", "Сообщение 5"), EpsNotReachedMessage(results.inputs.Eps, sep)});
  shown.numberColumns = {1};
  return Section(kResults,
                 {Text(InterfaceText("LabReport",
                                     "Что окно показало после расчёта: поле «Кол-во итераций», "
                                     "четыре сообщения и подписи под группами «Явный» и "
                                     "«Неявный».")),
                  std::move(shown),
                  Text(InterfaceText("LabReport",
                                     "Таблица результатов: значения при t = 2, точные значения, "
                                     "погрешности, уточнение Ричардсона 2·y(2N) − y(N) с его "
                                     "погрешностью и итерации Ньютона.")),
                  ResultsTextTable(MakeResultsTable(results, sep))});
}

}  // namespace

// The end values, grid and figure captions describe `results`, while the convergence section takes
// its methods and first step count from `study`, and the last section takes its steps from
// `trace`. The caller must therefore pass a study and a trace that belong to the same run. The
// date is printed as given.
LabReport MakeLabReport(const RunResults& results, const ConvergenceStudy& study,
                        const NewtonTrace& trace, const std::string& date,
                        const std::string& decimalSeparator, const LabReportAuthor& author) {
  const std::string& sep = decimalSeparator;
  const std::string inputs = DescribeInputs(results.inputs, sep);
  LabReport report;
  report.title = InterfaceText("LabReport", "Явный и неявный методы Эйлера: отчёт о расчёте");
  // Each table entry holds a label and a pointer to a member of the author, so a new field needs
  // only a new entry. Fields left empty get no line in the title block.
  for (const LabReportAuthorField& field : kLabReportAuthorFields)
    if (const std::string& text = author.*field.text; !text.empty())
      report.titleBlock.push_back({InterfaceText("LabReport", field.label), text});
  report.inputs = inputs;
  // TypedProblemOf gives null for the built-in problem, which then gets its fixed description.
  if (const Problem* problem = TypedProblemOf(results.inputs))
    report.sections.push_back(TypedProblemSection(*problem, sep));
  else
    report.sections.push_back(ProblemSection(sep));
  report.sections.push_back(Inputs(results.inputs, date, sep));
  report.sections.push_back(Results(results, sep));
  report.sections.push_back(
      Section(kSolutions,
              {LabReportFigure{LabReportChart::Solutions,
                               WithArguments(InterfaceText("LabReport",
                                                           "Решения Y и Z явным, неявным методом "
                                                           "и точное; %1"),
                                             {inputs})}},
              true));
  report.sections.push_back(Section(
      kErrors,
      {Text(InterfaceText("LabReport",
                          "Погрешность в каждой точке сетки с N шагами: решение минус точное "
                          "решение, для Y и Z каждого метода.")),
       LabReportFigure{
           LabReportChart::Errors,
           WithArguments(InterfaceText("LabReport", "Погрешность вдоль t; %1"), {inputs})}}));
  // The blocks are collected in a vector because their number depends on the methods. With N0 = 10
  // the levels are 10, 20, 40 and so on. Richardson's formula cancels an error proportional to h:
  // if the exact value is 1, y(N) = 1.1 and y(2N) = 1.05, then 2·1.05 − 1.1 = 1.
  std::vector<LabReportBlock> convergence{Text(WithArguments(
      InterfaceText("LabReport",
                    "Тот же расчёт с N0 = %1, 2N0, 4N0, … шагами: оценка погрешности и "
                    "истинная погрешность при t = 2 (большее из |Y − y(2)| и |Z − z(2)|) "
                    "на каждом уровне, и та же погрешность уточнения Ричардсона "
                    "2·y(2N) − y(N) расчётов уровня с N и 2N шагами, второго порядка. %2"),
      {IntToStr(study.inputs.N), ConvergenceNote(study)}))};
  // Each method adds a pair, its heading and its table, so the text stays directly above the table
  // it names.
  for (const MethodDescription* method : study.inputs.methods)
    convergence.insert(
        convergence.end(),
        {AboveTableOf(*method), ConvergenceTextTable(MakeConvergenceTable(study, *method, sep))});
  convergence.emplace_back(LabReportFigure{
      LabReportChart::Convergence,
      InterfaceText("LabReport",
                    "Погрешность при t = 2 в зависимости от шага h, оси логарифмические")});
  report.sections.push_back(Section(kConvergence, std::move(convergence), true));
  // The view's table in two parts, too wide for a page in one: step, t,
  // iteration, Y, Z; step, iteration, change, its ratio, stop.
  const TextTable newton = NewtonTraceTable(trace, sep, kLabReportNewtonSteps);
  // The note gets the same step limit as the table, so that both speak of the same steps.
  std::vector<LabReportBlock> steps{Text(NewtonTraceNote(trace, kLabReportNewtonSteps))};
  // The ratio column is empty when no step took a second iteration.
  if (const MethodDescription* newton = FirstNewtonMethod(results.inputs.methods))
    if (std::string note = OneIterationNote(results.inputs, results.Of(*newton).iterations);
        !note.empty())
      steps.emplace_back(Text(std::move(note)));
  // Columns 0 and 2, step and iteration, are in both parts so that a row of the second can be
  // matched with its row in the first; t is not repeated. The indices follow the column order of
  // NewtonTraceTable and must change with it. Here `newton` is the table again, as the method of
  // that name ended with the `if`.
  steps.insert(steps.end(), {Text(InterfaceText("LabReport", "Приближения:")),
                             SelectColumns(newton, {0, 1, 2, 3, 4}),
                             Text(InterfaceText("LabReport", "Изменения и остановка:")),
                             SelectColumns(newton, {0, 2, 5, 6, 7})});
  report.sections.push_back(Section(kNewton, std::move(steps), true));
  return report;
}

// Appends to the end of the report, so it is to be called after MakeLabReport for the comparison
// to come last. Without pinned runs the report stays as it was, with no empty section.
void AddComparison(LabReport& report, const PinnedRuns& pinned, const RunResults& last,
                   const std::string& decimalSeparator) {
  if (pinned.Empty()) return;
  const std::string& sep = decimalSeparator;
  // Built directly rather than through Section, because this heading is a constant of its own and
  // not an entry of the indexed array. As an example of the rule in the text, an error of 0.02 at
  // N = 10 becomes about 0.01 at N = 20.
  LabReportSection section{
      InterfaceText("LabReport", kLabReportComparisonHeading),
      {Text(InterfaceText(
          "LabReport",
          "Закреплённые расчёты и последний: значения при t = 2 и истинная погрешность "
          "(большее из |Y − y(2)| и |Z − z(2)|). Погрешность методов первого порядка убывает "
          "примерно пропорционально шагу h = 1 / N: при вдвое большем N она примерно вдвое "
          "меньше."))}};
  // The methods are those of the last run, so a method that only a pinned run used gets no table
  // here.
  for (const MethodDescription* method : last.inputs.methods)
    section.blocks.insert(section.blocks.end(),
                          {AboveTableOf(*method), ComparisonTable(pinned, last, *method, sep)});
  report.sections.push_back(std::move(section));
}
