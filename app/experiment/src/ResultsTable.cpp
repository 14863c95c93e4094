/*
 * Turns the results of a run into a table of labelled rows with one cell per method, and that
 * table into plain text. MakeResultsTable first takes a summary of each method, then adds its rows
 * through TableBuilder, which keeps a number and its text side by side in a cell. Columns,
 * summaries and cells all follow the order of r.methods, so an index m means the same method in
 * each of them. ResultsTextTable reads only the texts and puts the labels in front as a column of
 * their own.
 */
#include "experiment/ResultsTable.h"

#include <cstddef>
#include <utility>

#include "experiment/InterfaceText.h"
#include "experiment/MethodSummary.h"
#include "experiment/TextConversions.h"

namespace {

class TableBuilder {
 public:
  // Keeps a reference to the table but its own copy of the separator, so the table has to outlive
  // the builder.
  TableBuilder(ResultsTable& table, const std::string& decimalSeparator)
      : table_(table), separator_(decimalSeparator) {}

  // An absent value gives a cell with neither number nor text, which is how a ratio that Ratio
  // refuses comes out blank.
  ResultsCell Number(std::optional<double> value) const {
    return {value, value ? FullNumberText(*value, separator_) : std::string()};
  }
  static ResultsCell Text(const std::string& text) { return {std::nullopt, text}; }

  // A typed problem's rows name the end of its interval, t1, where the
  // exercise's say t = 2: "Y(2)" becomes "Y(1)".
  void Add(std::string label, std::vector<ResultsCell> cells) {
    // The search resumes after the text just put in, whose length is end_.size() + 2. With an end
    // of "2" the replacement is "(2)" again, and a search from the same place would never finish.
    // "Y(2N)" is left alone, since the closing bracket must follow the 2 at once.
    if (!end_.empty())
      for (std::size_t at = label.find("(2)"); at != std::string::npos;
           at = label.find("(2)", at + end_.size() + 2))
        label.replace(at, 3, "(" + end_ + ")");
    table_.rows.push_back({std::move(label), std::move(cells)});
  }
  // Has to come before the first Add: rows already in the table keep their "(2)".
  void NameTheEnd(std::string end) { end_ = std::move(end); }

 private:
  ResultsTable& table_;
  std::string separator_;
  std::string end_;  // empty for the exercise
};

// estimate / error, none when the error is 0.
std::optional<double> Ratio(double estimate, double error) {
  // Written as a negation so that a NaN error gives none too, as every comparison with NaN is
  // false.
  if (!(error > 0)) return std::nullopt;
  // The quotient is taken in long double and rounded to double once: 0.003 over 0.002 gives 1.5.
  return static_cast<double>(static_cast<long double>(estimate) / error);
}

}  // namespace

ResultsTable MakeResultsTable(const RunResults& r, const std::string& decimalSeparator) {
  ResultsTable table;
  table.inputs = DescribeInputs(r.inputs, decimalSeparator);
  table.hasExact = r.hasExact;
  std::vector<MethodSummary> summaries;
  // One pass fills both lists, which keeps summaries[m] in step with column m.
  for (const MethodResults& method : r.methods) {
    table.columns.push_back(InterfaceText(kCurvesContext, method.method->name));
    summaries.push_back(SummaryAtTheEnd(method.end, method.endOfSecondPass, r.exactEnd));
  }
  TableBuilder add(table, decimalSeparator);
  // For the exercise end_ stays empty and the labels keep their "(2)".
  if (TypedProblemOf(r.inputs) != nullptr)
    add.NameTheEnd(FullNumberText(EndOf(r.inputs), decimalSeparator));
  // A row of a number of each method's: empty for a method a fault ended
  // (the rows of the 2N-step pass and the estimates also for one that failed
  // there alone), and, for a problem without an exact solution, in the rows
  // that need it.
  enum Needs { kFirstPass, kBothPasses, kExact, kExactAndBoth };
  // numberOf may return a double or an optional one, as Number takes either; `needs` says what has
  // to exist before it is asked.
  const auto addNumbers = [&](const std::string& label, const auto& numberOf,
                              Needs needs = kFirstPass) {
    std::vector<ResultsCell> cells;
    for (std::size_t m = 0; m < r.methods.size(); ++m) {
      const MethodResults& method = r.methods[m];
      const bool both = needs == kBothPasses || needs == kExactAndBoth;
      const bool exact = needs == kExact || needs == kExactAndBoth;
      // numberOf is called only for a shown cell. With kExactAndBoth, a method that finished both
      // passes still gets an empty cell when the problem has no exact solution.
      const bool shown =
          !method.failure && !(both && method.failureOfSecondPass) && !(exact && !r.hasExact);
      cells.push_back(shown ? add.Number(numberOf(method, summaries[m])) : add.Text(""));
    }
    add.Add(label, std::move(cells));
  };
  using Summary = const MethodSummary&;
  using Method = const MethodResults&;
  const std::string n = "N = " + IntToStr(r.inputs.N);
  // For N = 10 the two passes are labelled "N = 10" and "2N = 20".
  const std::string n2 = "2N = " + IntToStr(2 * r.inputs.N);

  addNumbers("Y(2), " + n, [](Method m, Summary) { return m.end[0]; });
  addNumbers("Z(2), " + n, [](Method m, Summary) { return m.end[1]; });
  addNumbers(
      "Y(2), " + n2, [](Method m, Summary) { return m.endOfSecondPass[0]; }, kBothPasses);
  addNumbers(
      "Z(2), " + n2, [](Method m, Summary) { return m.endOfSecondPass[1]; }, kBothPasses);
  // The exact value belongs to the run, not to a method, so this row repeats one number in the
  // column of each method that did not fail.
  addNumbers(
      InterfaceText("ResultsTable", "Точное y(2)"), [&](Method, Summary) { return r.exactEnd[0]; },
      kExact);
  addNumbers(
      InterfaceText("ResultsTable", "Точное z(2)"), [&](Method, Summary) { return r.exactEnd[1]; },
      kExact);
  addNumbers(
      WithArguments(InterfaceText("ResultsTable", "Истинная погрешность, %1"), {n}),
      [](Method, Summary s) { return s.trueError; }, kExact);
  addNumbers(
      WithArguments(InterfaceText("ResultsTable", "Истинная погрешность, %1"), {n2}),
      [](Method, Summary s) { return s.trueErrorOfSecondPass; }, kExactAndBoth);
  addNumbers(
      InterfaceText("ResultsTable", "Оценка погрешности (без округления)"),
      [](Method m, Summary) { return m.estimate; }, kBothPasses);
  // A cell here is also empty when the true error is 0, through Ratio.
  addNumbers(
      WithArguments(InterfaceText("ResultsTable", "Оценка / истинная погрешность, %1"), {n}),
      [](Method m, Summary s) { return Ratio(m.estimate, s.trueError); }, kExactAndBoth);
  addNumbers(
      InterfaceText("ResultsTable", "Y(2), уточнение Ричардсона 2·Y(2N) − Y(N)"),
      [](Method, Summary s) { return s.richardson[0]; }, kBothPasses);
  addNumbers(
      InterfaceText("ResultsTable", "Z(2), уточнение Ричардсона 2·Z(2N) − Z(N)"),
      [](Method, Summary s) { return s.richardson[1]; }, kBothPasses);
  addNumbers(
      InterfaceText("ResultsTable", "Истинная погрешность уточнения Ричардсона"),
      [](Method, Summary s) { return s.richardsonError; }, kExactAndBoth);

  // Newton's iterations of the methods that use it; the others' cells empty.
  const auto addIterations = [&](const std::string& steps, NewtonIterations MethodResults::*pass) {
    // Goes by UsesNewton alone and not by failures, unlike addNumbers; `pass` selects which pass's
    // iteration counts the row reads.
    const auto addRow = [&](const std::string& label, const auto& cellOf) {
      std::vector<ResultsCell> cells;
      for (const MethodResults& method : r.methods)
        cells.push_back(method.method->UsesNewton() ? cellOf(method.*pass) : add.Text(""));
      add.Add(label, std::move(cells));
    };
    addRow(WithArguments(InterfaceText("ResultsTable", "Итераций Ньютона на шаг, наибольшее, %1"),
                         {steps}),
           [&](const NewtonIterations& iterations) { return add.Number(iterations.largest); });
    addRow(WithArguments(InterfaceText("ResultsTable", "Итераций Ньютона на шаг, среднее, %1"),
                         {steps}),
           [&](const NewtonIterations& iterations) { return add.Number(iterations.mean); });
    addRow(WithArguments(InterfaceText("ResultsTable", "Eps достигнуто, %1"), {steps}),
           [&](const NewtonIterations& iterations) {
             // The mode is tested first: with a fixed K the answer is the dash text whatever
             // epsNotReached holds.
             return add.Text(!r.inputs.toTolerance
                                 ? InterfaceText("ResultsTable", "— (фиксированное K)")
                             : iterations.epsNotReached ? InterfaceText("ResultsTable", "нет")
                                                        : InterfaceText("ResultsTable", "да"));
           });
  };
  addIterations(n, &MethodResults::iterations);
  addIterations(n2, &MethodResults::iterationsOfSecondPass);
  return table;
}

TextTable ResultsTextTable(const ResultsTable& table) {
  TextTable text;
  text.headers.push_back(InterfaceText("ResultsTable", "Величина"));
  text.headers.insert(text.headers.end(), table.columns.begin(), table.columns.end());
  for (const ResultsRow& row : table.rows) {
    // The reference stays good for the inner loop because text.rows grows only at the next row.
    std::vector<std::string>& cells = text.rows.emplace_back(std::vector<std::string>{row.label});
    for (const ResultsCell& cell : row.cells) cells.push_back(cell.text);
  }
  // Column 0 holds the labels, so method c stands in column c + 1: three methods give the number
  // columns 1, 2 and 3.
  for (std::size_t c = 0; c < table.columns.size(); ++c) text.numberColumns.push_back(int(c) + 1);
  return text;
}
