/*
 * Turns a convergence study, complete or interrupted, into a table whose cells hold a short number
 * to show and the full number beside it. Both public builders go through TableOf, which lays out
 * headings and rows in the same column order; ConvergenceTextTable then keeps just the shown
 * texts. A separate note says how many levels are ready and, for an interrupted study, out of how
 * many.
 */
#include "experiment/ConvergenceTable.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "experiment/ErrorText.h"
#include "experiment/InterfaceText.h"
#include "experiment/TextConversions.h"

namespace {

ConvergenceCell Short(double value, const std::string& separator) {
  return {ShortNumberText(value, separator), FullNumberText(value, separator)};
}

ConvergenceCell Order(const std::optional<double>& order, const std::string& separator) {
  // A missing order becomes an empty cell, not a zero: the finest level has none, nor has a failed
  // method.
  if (!order) return {};
  return {OrderNumberText(*order, separator), FullNumberText(*order, separator)};
}

// Makes N and h, then 3 columns for each method, or 5 with the Richardson ones: two methods give 8
// or 12 columns. The methods may be a part of the study's own, but one the study did not march
// makes the lookup in a level throw.
ConvergenceTable TableOf(const ConvergenceStudy& study, const MethodTable& methods,
                         const std::string& separator, RichardsonColumns richardson) {
  const bool withRichardson = richardson == RichardsonColumns::Included;
  ConvergenceTable table;
  table.headers = {"N", "h"};
  for (const MethodDescription* method : methods) {
    const std::string of = InterfaceText(kCurvesContext, method->headingName);
    std::vector<std::string> columns{InterfaceText("ConvergenceTable", "Оценка"),
                                     InterfaceText("ConvergenceTable", "Истинная погрешность"),
                                     InterfaceText("ConvergenceTable", "Порядок")};
    if (withRichardson)
      columns.insert(columns.end(), {InterfaceText("ConvergenceTable", "Погрешность уточнения"),
                                     InterfaceText("ConvergenceTable", "Порядок уточнения")});
    // The heading breaks after the comma, with the quantity on the first line and the method below
    // it.
    for (std::string& what : columns) table.headers.push_back(what.append(",\n").append(of));
  }
  for (const ConvergenceLevel& level : study.levels) {
    const std::string N = IntToStr(level.N);
    std::vector<ConvergenceCell> row{{N, N}, Short(level.h, separator)};
    for (const MethodDescription* method : methods) {
      const MethodConvergence& m = level.Of(*method);
      // A failed method's cells are empty, and so are the true errors of a
      // problem without an exact solution.
      const auto number = [&](double value, bool isError) {
        return m.failed || (isError && !study.hasExact) ? ConvergenceCell{}
                                                        : Short(value, separator);
      };
      // The cells follow the order of the headings above; nothing else ties a number to its
      // column.
      row.push_back(number(m.estimate, false));
      row.push_back(number(m.trueError, true));
      row.push_back(Order(m.order, separator));
      if (!withRichardson) continue;
      row.push_back(number(m.richardsonError, true));
      row.push_back(Order(m.richardsonOrder, separator));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

ConvergenceTable MakeConvergenceTable(const ConvergenceStudy& study,
                                      const std::string& decimalSeparator,
                                      RichardsonColumns richardson) {
  return TableOf(study, study.inputs.methods, decimalSeparator, richardson);
}

ConvergenceTable MakeConvergenceTable(const ConvergenceStudy& study,
                                      const MethodDescription& method,
                                      const std::string& decimalSeparator) {
  // The braces make a method table of one entry. It must be the study's own description, since a
  // level finds its methods by address.
  return TableOf(study, {&method}, decimalSeparator, RichardsonColumns::Included);
}

TextTable ConvergenceTextTable(const ConvergenceTable& table) {
  TextTable text;
  text.headers = table.headers;
  for (const std::vector<ConvergenceCell>& cells : table.rows) {
    std::vector<std::string>& row = text.rows.emplace_back();
    for (const ConvergenceCell& cell : cells) row.push_back(cell.shown);
  }
  // Every column holds numbers, N included, and counting up keeps the list ascending, as TextTable
  // requires.
  for (std::size_t c = 0; c < text.headers.size(); ++c) text.numberColumns.push_back(int(c));
  return text;
}

// Interruption takes precedence: a cancelled study gets the interrupted wording even when its
// problem has no exact solution. The remark on how the order is formed appears only for a complete
// study with true errors.
std::string ConvergenceNote(const ConvergenceStudy& study) {
  const std::string done = IntToStr(static_cast<int>(study.levels.size()));
  const std::string N0 = IntToStr(study.inputs.N);
  if (!study.hasExact && !study.cancelled)
    return WithArguments(
        InterfaceText("ConvergenceTable", "Уровней: %1 (N0 = %2, каждый следующий — 2N). %3."),
        {done, N0, NoExactSolutionText(ToldBy::Window)});
  if (study.cancelled)
    return WithArguments(
        InterfaceText("ConvergenceTable", "Расчёт прерван: готово уровней %1 из %2 (N0 = %3)."),
        {done, IntToStr(study.levelCount), N0});
  return WithArguments(InterfaceText("ConvergenceTable",
                                     "Уровней: %1 (N0 = %2, каждый следующий — 2N). Порядок = "
                                     "log2(E(N) / E(2N)) истинных погрешностей."),
                       {done, N0});
}
