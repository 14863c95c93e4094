#pragma once

// What a run tells the user at its end: the four messages with the first
// method's values at t = 2 (the explicit method's), and the captions with
// each method's error estimate. The run shows them; the lab report repeats them word for word.

#include <array>
#include <string>

#include "experiment/RunResults.h"

// The first method's Y and Z at t = 2 with N steps, then with 2N steps, as
// FloatToStr writes them.
std::array<std::string, 4> EndValueMessages(const RunResults& results,
                                            const std::string& decimalSeparator);

// "Е = " and the step-halving estimate rounded to seven decimal places: the
// text of a method's caption (Label2 the explicit method's, Label3 the
// implicit method's).
std::string ErrorCaption(double estimate, const std::string& decimalSeparator);
// "Е = —": the caption of a method a fault ended, which has no estimate.
std::string NoEstimateCaption();
