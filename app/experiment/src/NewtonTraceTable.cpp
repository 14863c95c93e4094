#include "experiment/NewtonTraceTable.h"

#include <algorithm>
#include <cstddef>

#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// The ratio column's heading, in two lines.
constexpr const char* kRatioHeader = "Изменение(k) /\nизменение(k − 1)²";

// Why a step ended, written beside its last listed iterate.
std::string StopText(const NewtonTraceStep& step, const RunInputs& inputs, const std::string& sep) {
  const std::string eps = FloatToStr(inputs.Eps, sep);
  switch (step.stop) {
    case NewtonStop::FixedCount:
      if (step.iterations == 0) return "K ≤ 0: итераций нет";
      if (step.iterations > kNewtonTraceIterations)
        return "K = " + IntToStr(step.iterations) + " итераций, показаны первые " +
               IntToStr(kNewtonTraceIterations);
      return "K = " + IntToStr(step.iterations) + " итераций";
    case NewtonStop::ChangeAtMostEps:
      if (step.iterations == 0)
        return "начальное изменение " + FloatToStr(kInitialToleranceChange, sep) +
               " ≤ Eps: итераций нет";
      return "изменение ≤ Eps = " + eps;
    case NewtonStop::IterationLimit:
      return "предел " + IntToStr(kMaxNewtonIterations) + " итераций, изменение > Eps = " + eps;
  }
  return {};
}

}  // namespace

TextTable NewtonTraceTable(const NewtonTrace& trace, const std::string& decimalSeparator,
                           int steps) {
  const std::string& sep = decimalSeparator;
  TextTable table;
  table.headers = {"Шаг", "t конца шага", "Итерация",   "Y",
                   "Z",   "Изменение",    kRatioHeader, "Остановка"};
  table.numberColumns = {0, 1, 2, 3, 4, 5, 6};
  const std::size_t shown =
      std::min(trace.steps.size(), static_cast<std::size_t>(std::max(steps, 0)));
  for (std::size_t s = 0; s < shown; ++s) {
    const NewtonTraceStep& step = trace.steps[s];
    for (std::size_t k = 0; k < step.iterates.size(); ++k) {
      const NewtonIterate& it = step.iterates[k];
      const bool last = k + 1 == step.iterates.size();
      table.rows.push_back({IntToStr(step.step), FloatToStr(step.t, sep), IntToStr(it.iteration),
                            FloatToStr(it.Y, sep), FloatToStr(it.Z, sep),
                            it.change ? FloatToStr(*it.change, sep) : std::string(),
                            it.quadraticRatio ? FloatToStr(*it.quadraticRatio, sep) : std::string(),
                            last ? StopText(step, trace.inputs, sep) : std::string()});
    }
  }
  return table;
}

std::string NewtonTraceNote(const NewtonTrace& trace, int steps) {
  std::string note =
      "Шаг s ведёт от t(s − 1) к t(s). Итерация 0 — приближение, с которого метод Ньютона "
      "начинает шаг (результат предыдущего шага); изменение — большее из |ΔY| и |ΔZ|. "
      "Изменение, делённое на квадрат предыдущего, при квадратичной сходимости метода Ньютона "
      "держится около постоянной, пока изменения больше погрешности округления.";
  if (trace.inputs.N > steps)
    note += " Показаны первые " + IntToStr(steps) + " шагов из " + IntToStr(trace.inputs.N) + ".";
  return note;
}
