#pragma once

// Names of the cases of parameterised tests, made of what each case is, so
// that they stay the same from build to build and `ctest -R` can pick one.
// Google Test takes letters, digits and '_' only, each name once per suite.

#include <cctype>
#include <string>

// A text typed into a field, as part of a name: "1e-12" gives "1eminus12",
// "0,05" gives "0_05", "" gives "_empty".
inline std::string NamePartOf(const std::string& text) {
  if (text.empty()) return "_empty";
  std::string part;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      part += c;
    else if (c == '-')
      part += "minus";
    else if (c == '+')
      part += "plus";
    else
      part += '_';
  }
  return part;
}

// A row's own description as a name: "N 1,5" gives "N_1_5".
inline std::string NameOfDescription(std::string what) {
  for (char& c : what)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  return what;
}

// The inputs of a run as a name: the step count, the mode and what that mode
// reads, Eps only when it is not the window's initial 0,01:
// "N100_tolerance", "N100_tolerance_Eps15300", "N5500_fixed_K50".
template <typename Inputs>
std::string NameOfInputs(const Inputs& in) {
  std::string name = "N" + NamePartOf(in.n);
  if (!in.toTolerance) return name + "_fixed_K" + NamePartOf(in.k);
  name += "_tolerance";
  if (in.eps != "0,01") name += "_Eps" + NamePartOf(in.eps);
  return name;
}
