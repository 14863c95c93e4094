#include "experiment/ConvergenceTable.h"

#include <optional>
#include <utility>

#include "experiment/TextConversions.h"

namespace {

ConvergenceCell Scientific(double value, const std::string& separator) {
  return {ScientificText(value, kConvergenceSignificantDigits, separator),
          FloatToStr(value, separator)};
}

ConvergenceCell Order(const std::optional<double>& order, const std::string& separator) {
  if (!order) return {};
  return {FixedText(*order, kConvergenceOrderDecimals, separator), FloatToStr(*order, separator)};
}

}  // namespace

ConvergenceTable MakeConvergenceTable(const ConvergenceStudy& study,
                                      const std::string& decimalSeparator) {
  ConvergenceTable table;
  table.headers = {"N", "h"};
  for (const char* method : {"явный метод", "неявный метод"})
    for (const char* what : {"Оценка", "Истинная погрешность", "Порядок"})
      table.headers.push_back(std::string(what) + ",\n" + method);
  for (const ConvergenceLevel& level : study.levels) {
    const std::string N = IntToStr(level.N);
    std::vector<ConvergenceCell> row{{N, N}, Scientific(level.h, decimalSeparator)};
    for (const MethodConvergence* method : {&level.explicitMethod, &level.implicitMethod}) {
      row.push_back(Scientific(method->estimate, decimalSeparator));
      row.push_back(Scientific(method->trueError, decimalSeparator));
      row.push_back(Order(method->order, decimalSeparator));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}
