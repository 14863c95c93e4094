#pragma once

// The convergence study as a table of texts, one row a level done: N, h, and
// for the explicit and then the implicit method the estimate, the true error
// and the observed order. Each column is in one notation: N an integer, h,
// the estimates and the true errors scientific with
// kConvergenceSignificantDigits digits (7,8125E-05), the orders positional
// with kConvergenceOrderDecimals decimals (1,002).

#include <string>
#include <vector>

#include "experiment/ConvergenceStudy.h"

inline constexpr int kConvergenceSignificantDigits = 5;
inline constexpr int kConvergenceOrderDecimals = 3;

struct ConvergenceCell {
  std::string shown;   // in the column's notation; empty where there is no order
  std::string copied;  // every digit, as FloatToStr writes it; N as shown
};

struct ConvergenceTable {
  // Each heading says what and of which method, on two lines:
  // "Оценка,\nявный метод".
  std::vector<std::string> headers;
  std::vector<std::vector<ConvergenceCell>> rows;
};

ConvergenceTable MakeConvergenceTable(const ConvergenceStudy& study,
                                      const std::string& decimalSeparator);
