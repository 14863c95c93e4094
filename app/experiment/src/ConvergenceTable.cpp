#include "experiment/ConvergenceTable.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "experiment/TextConversions.h"

namespace {

std::string Number(const std::optional<double>& value, const std::string& separator) {
  return value ? FloatToStr(*value, separator) : std::string();
}

// The columns of the methods given, headed by the method's name when there
// is more than one.
TextTable TableOf(const ConvergenceStudy& study, const std::vector<Method>& methods,
                  const std::string& separator) {
  TextTable table;
  table.headers = {"N", "h"};
  for (const Method method : methods) {
    if (method == Method::Exact) throw std::logic_error("the exact solution has no convergence");
    const std::string of =
        methods.size() > 1 ? (method == Method::Explicit ? "\nявный" : "\nнеявный") : "";
    for (const char* heading : {"Оценка", "Истинная погрешность", "Порядок"})
      table.headers.push_back(heading + of);
  }
  for (std::size_t c = 0; c < table.headers.size(); ++c) table.numberColumns.push_back(int(c));
  for (const ConvergenceLevel& level : study.levels) {
    std::vector<std::string> row{IntToStr(level.N), Number(level.h, separator)};
    for (const Method method : methods) {
      const MethodConvergence& m =
          method == Method::Explicit ? level.explicitMethod : level.implicitMethod;
      row.insert(row.end(), {Number(m.estimate, separator), Number(m.trueError, separator),
                             Number(m.order, separator)});
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

TextTable ConvergenceTable(const ConvergenceStudy& study, const std::string& decimalSeparator) {
  return TableOf(study, {Method::Explicit, Method::Implicit}, decimalSeparator);
}

TextTable ConvergenceTable(const ConvergenceStudy& study, Method method,
                           const std::string& decimalSeparator) {
  return TableOf(study, {method}, decimalSeparator);
}

std::string ConvergenceNote(const ConvergenceStudy& study) {
  const std::string done = IntToStr(static_cast<int>(study.levels.size()));
  if (study.cancelled)
    return "Прервано: выполнено уровней " + done + " из " + IntToStr(study.levelCount) + ".";
  return "Уровней: " + done + " (N0 = " + IntToStr(study.inputs.N) +
         ", каждый следующий — 2N). Порядок = log2(E(N) / E(2N)) истинных погрешностей.";
}
