#include "experiment/ResultsTable.h"

#include "experiment/InterfaceText.h"
#include "experiment/RichardsonCorrection.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"

namespace {

class TableBuilder {
 public:
  TableBuilder(ResultsTable& table, const std::string& decimalSeparator)
      : table_(table), separator_(decimalSeparator) {}

  ResultsCell Number(std::optional<double> value) const {
    return {value, value ? FullNumberText(*value, separator_) : std::string()};
  }
  static ResultsCell Text(const std::string& text) { return {std::nullopt, text}; }

  void Add(const std::string& label, ResultsCell explicitCell, ResultsCell implicitCell) {
    table_.rows.push_back({label, std::move(explicitCell), std::move(implicitCell)});
  }
  void AddNumbers(const std::string& label, std::optional<double> explicitValue,
                  std::optional<double> implicitValue) {
    Add(label, Number(explicitValue), Number(implicitValue));
  }

 private:
  ResultsTable& table_;
  std::string separator_;
};

// estimate / error, none when the error is 0.
std::optional<double> Ratio(double estimate, double error) {
  if (!(error > 0)) return std::nullopt;
  return static_cast<double>(static_cast<long double>(estimate) / error);
}

}  // namespace

ResultsTable MakeResultsTable(const RunResults& r, const std::string& decimalSeparator) {
  ResultsTable table;
  table.inputs = DescribeInputs(r.inputs, decimalSeparator);
  table.columns = {InterfaceText("ResultsTable", "Явный"),
                   InterfaceText("ResultsTable", "Неявный")};
  TableBuilder add(table, decimalSeparator);
  const std::string n = "N = " + IntToStr(r.inputs.N);
  const std::string n2 = "2N = " + IntToStr(2 * r.inputs.N);

  add.AddNumbers("Y(2), " + n, r.explicitEnd[0], r.implicitEnd[0]);
  add.AddNumbers("Z(2), " + n, r.explicitEnd[1], r.implicitEnd[1]);
  add.AddNumbers("Y(2), " + n2, r.explicitEndOfSecondPass[0], r.implicitEndOfSecondPass[0]);
  add.AddNumbers("Z(2), " + n2, r.explicitEndOfSecondPass[1], r.implicitEndOfSecondPass[1]);
  add.AddNumbers(InterfaceText("ResultsTable", "Точное y(2)"), r.exactEnd[0], r.exactEnd[0]);
  add.AddNumbers(InterfaceText("ResultsTable", "Точное z(2)"), r.exactEnd[1], r.exactEnd[1]);

  // Every grid ends at t = 2 exactly, so both passes meet the same exact values.
  const double explicitError = LargerDifference(r.explicitEnd, r.exactEnd);
  const double implicitError = LargerDifference(r.implicitEnd, r.exactEnd);
  add.AddNumbers(WithArguments(InterfaceText("ResultsTable", "Истинная погрешность, %1"), {n}),
                 explicitError, implicitError);
  add.AddNumbers(WithArguments(InterfaceText("ResultsTable", "Истинная погрешность, %1"), {n2}),
                 LargerDifference(r.explicitEndOfSecondPass, r.exactEnd),
                 LargerDifference(r.implicitEndOfSecondPass, r.exactEnd));
  add.AddNumbers(InterfaceText("ResultsTable", "Оценка погрешности (без округления)"),
                 r.explicitEstimate, r.implicitEstimate);
  add.AddNumbers(
      WithArguments(InterfaceText("ResultsTable", "Оценка / истинная погрешность, %1"), {n}),
      Ratio(r.explicitEstimate, explicitError), Ratio(r.implicitEstimate, implicitError));

  const TVector2 explicitCorrected = RichardsonCorrected(r.explicitEnd, r.explicitEndOfSecondPass);
  const TVector2 implicitCorrected = RichardsonCorrected(r.implicitEnd, r.implicitEndOfSecondPass);
  add.AddNumbers(InterfaceText("ResultsTable", "Y(2), уточнение Ричардсона 2·Y(2N) − Y(N)"),
                 explicitCorrected[0], implicitCorrected[0]);
  add.AddNumbers(InterfaceText("ResultsTable", "Z(2), уточнение Ричардсона 2·Z(2N) − Z(N)"),
                 explicitCorrected[1], implicitCorrected[1]);
  add.AddNumbers(InterfaceText("ResultsTable", "Истинная погрешность уточнения Ричардсона"),
                 LargerDifference(explicitCorrected, r.exactEnd),
                 LargerDifference(implicitCorrected, r.exactEnd));

  const auto addIterations = [&](const std::string& steps, const NewtonIterations& iterations) {
    add.Add(WithArguments(InterfaceText("ResultsTable", "Итераций Ньютона на шаг, наибольшее, %1"),
                          {steps}),
            add.Text(""), add.Number(iterations.largest));
    add.Add(WithArguments(InterfaceText("ResultsTable", "Итераций Ньютона на шаг, среднее, %1"),
                          {steps}),
            add.Text(""), add.Number(iterations.mean));
    add.Add(WithArguments(InterfaceText("ResultsTable", "Eps достигнуто, %1"), {steps}),
            add.Text(""),
            add.Text(!r.inputs.toTolerance ? InterfaceText("ResultsTable", "— (фиксированное K)")
                     : iterations.epsNotReached ? InterfaceText("ResultsTable", "нет")
                                                : InterfaceText("ResultsTable", "да")));
  };
  addIterations(n, r.iterations);
  addIterations(n2, r.iterationsOfSecondPass);
  return table;
}

TextTable ResultsTextTable(const ResultsTable& table) {
  TextTable text;
  text.headers.push_back(InterfaceText("ResultsTable", "Величина"));
  text.headers.insert(text.headers.end(), table.columns.begin(), table.columns.end());
  for (const ResultsRow& row : table.rows)
    text.rows.push_back({row.label, row.explicitCell.text, row.implicitCell.text});
  text.numberColumns = {1, 2};
  return text;
}
