#include "experiment/ConvergenceTable.h"

#include <optional>

#include "experiment/TextConversions.h"

namespace {

std::string Number(const std::optional<double>& value, const std::string& separator) {
  return value ? FloatToStr(*value, separator) : std::string();
}

}  // namespace

TextTable ConvergenceTable(const ConvergenceStudy& study, const std::string& decimalSeparator) {
  TextTable table;
  table.headers = {"N",
                   "h",
                   "Оценка\nявный",
                   "Истинная погрешность\nявный",
                   "Порядок\nявный",
                   "Оценка\nнеявный",
                   "Истинная погрешность\nнеявный",
                   "Порядок\nнеявный"};
  table.numberColumns = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::string& sep = decimalSeparator;
  for (const ConvergenceLevel& level : study.levels) {
    const MethodConvergence& e = level.explicitMethod;
    const MethodConvergence& i = level.implicitMethod;
    table.rows.push_back({IntToStr(level.N), Number(level.h, sep), Number(e.estimate, sep),
                          Number(e.trueError, sep), Number(e.order, sep), Number(i.estimate, sep),
                          Number(i.trueError, sep), Number(i.order, sep)});
  }
  return table;
}

std::string ConvergenceNote(const ConvergenceStudy& study) {
  const std::string done = IntToStr(static_cast<int>(study.levels.size()));
  if (study.cancelled)
    return "Прервано: выполнено уровней " + done + " из " + IntToStr(study.levelCount) + ".";
  return "Уровней: " + done + " (N0 = " + IntToStr(study.inputs.N) +
         ", каждый следующий — 2N). Порядок = log2(E(N) / E(2N)) истинных погрешностей.";
}
