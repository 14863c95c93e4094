/*
 * Turns a Newton trace into a text table, one row per listed iterate, and writes the notes that go
 * with it. Numbers are formatted with the caller's decimal separator, and fixed wording goes
 * through InterfaceText. StopText supplies the last column, so a step's reason for ending stands
 * beside its final iterate.
 */
#include "experiment/NewtonTraceTable.h"

#include <algorithm>
#include <cstddef>

#include "experiment/InterfaceText.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// The ratio column's heading, in two lines.
constexpr const char* kRatioHeader =
    INTERFACE_TEXT_NOOP("NewtonTraceTable", "Изменение(k) /\nизменение(k − 1)²");

// Why a step ended, written beside its last listed iterate.
std::string StopText(const NewtonTraceStep& step, const RunInputs& inputs, const std::string& sep) {
  const std::string eps = FullNumberText(inputs.Eps, sep);
  switch (step.stop) {
    case NewtonStop::FixedCount:
      if (step.iterations == 0) return InterfaceText("NewtonTraceTable", "K ≤ 0: итераций нет");
      // The count performed can exceed the count listed, because the trace stops recording at
      // kNewtonTraceIterations; the text then names both numbers.
      if (step.iterations > kNewtonTraceIterations)
        return WithArguments(
            InterfaceText("NewtonTraceTable", "K = %1 итераций, показаны первые %2"),
            {IntToStr(step.iterations), IntToStr(kNewtonTraceIterations)});
      return WithArguments(InterfaceText("NewtonTraceTable", "K = %1 итераций"),
                           {IntToStr(step.iterations)});
    case NewtonStop::ChangeAtMostEps:
      // The loop starts from an assumed change of kInitialToleranceChange. An Eps at least that
      // large is met before the first iteration, so there is no computed change to report.
      if (step.iterations == 0)
        return WithArguments(
            InterfaceText("NewtonTraceTable", "начальное изменение %1 ≤ Eps: итераций нет"),
            {FullNumberText(kInitialToleranceChange, sep)});
      return WithArguments(InterfaceText("NewtonTraceTable", "изменение ≤ Eps = %1"), {eps});
    case NewtonStop::IterationLimit:
      return WithArguments(
          InterfaceText("NewtonTraceTable", "предел %1 итераций, изменение > Eps = %2"),
          {IntToStr(kMaxNewtonIterations), eps});
  }
  // Reached only if stop holds none of the enumerators above; the cell then stays blank.
  return {};
}

}  // namespace

TextTable NewtonTraceTable(const NewtonTrace& trace, const std::string& decimalSeparator,
                           int steps) {
  const std::string& sep = decimalSeparator;
  TextTable table;
  table.headers = {InterfaceText("NewtonTraceTable", "Шаг"),
                   InterfaceText("NewtonTraceTable", "t конца шага"),
                   InterfaceText("NewtonTraceTable", "Итерация"),
                   "Y",
                   "Z",
                   InterfaceText("NewtonTraceTable", "Изменение"),
                   InterfaceText("NewtonTraceTable", kRatioHeader),
                   InterfaceText("NewtonTraceTable", "Остановка")};
  // Columns 0 to 6 hold numbers; column 7, the stop text, is left out.
  table.numberColumns = {0, 1, 2, 3, 4, 5, 6};
  // A negative steps is raised to 0 before the cast, since -1 as size_t would be huge and show the
  // whole trace.
  const std::size_t shown =
      std::min(trace.steps.size(), static_cast<std::size_t>(std::max(steps, 0)));
  for (std::size_t s = 0; s < shown; ++s) {
    const NewtonTraceStep& step = trace.steps[s];
    for (std::size_t k = 0; k < step.iterates.size(); ++k) {
      const NewtonIterate& it = step.iterates[k];
      // With iterates 0, 1 and 2 the text goes to k = 2. A step without iterations has just
      // iterate 0, which is then the last and gets it.
      const bool last = k + 1 == step.iterates.size();
      table.rows.push_back(
          {IntToStr(step.step), FullNumberText(step.t, sep), IntToStr(it.iteration),
           FullNumberText(it.Y, sep), FullNumberText(it.Z, sep),
           it.change ? FullNumberText(*it.change, sep) : std::string(),
           it.quadraticRatio ? FullNumberText(*it.quadraticRatio, sep) : std::string(),
           last ? StopText(step, trace.inputs, sep) : std::string()});
    }
  }
  return table;
}

// Returns an empty string unless each step took exactly one iteration, when no ratio of successive
// changes exists. The advice depends on what ended the steps: Eps or N in tolerance mode, K
// otherwise.
std::string OneIterationNote(const RunInputs& inputs, const NewtonIterations& pass) {
  if (!EveryStepTookOneIteration(pass)) return {};
  return inputs.toTolerance
             ? InterfaceText("NewtonTraceTable",
                             "Каждый шаг закончился после одной итерации: уменьшите Eps "
                             "(например, 1E-15) или N, чтобы увидеть квадратичную сходимость.")
             : InterfaceText("NewtonTraceTable",
                             "Каждый шаг закончился после одной итерации (K = 1): увеличьте K, "
                             "чтобы увидеть квадратичную сходимость.");
}

std::string NewtonTraceNote(const NewtonTrace& trace, int steps) {
  std::string note = InterfaceText(
      "NewtonTraceTable",
      "Шаг s ведёт от t(s − 1) к t(s). Итерация 0 — приближение, с которого метод Ньютона "
      "начинает шаг (результат предыдущего шага); изменение — большее из |ΔY| и |ΔZ|. "
      "Изменение, делённое на квадрат предыдущего, при квадратичной сходимости метода Ньютона "
      "держится около постоянной, пока изменения больше погрешности округления.");
  // The sentence is added only when steps are left out: N = 10 with steps = 3 reports the first 3
  // of 10, while N = 3 adds nothing.
  if (trace.inputs.N > steps)
    note += WithArguments(InterfaceText("NewtonTraceTable", " Показаны первые %1 шагов из %2."),
                          {IntToStr(steps), IntToStr(trace.inputs.N)});
  return note;
}
