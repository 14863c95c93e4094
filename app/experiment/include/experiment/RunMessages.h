#pragma once

// What a run tells the user at its end: the four messages with the explicit
// method's values at t = 2, and the captions with each method's error
// estimate. The run shows them; the lab report repeats them word for word.

#include <array>
#include <string>

#include "experiment/RunResults.h"

// The explicit Y and Z at t = 2 with N steps, then with 2N steps, as FloatToStr
// writes them.
std::array<std::string, 4> EndValueMessages(const RunResults& results,
                                            const std::string& decimalSeparator);

// "Е = " and the step-halving estimate rounded to seven decimal places: the
// text of Label2 (explicit method) and Label3 (implicit method).
std::string ErrorCaption(double estimate, const std::string& decimalSeparator);
