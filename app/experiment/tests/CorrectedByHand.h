#pragma once

#include "experiment/RunResults.h"

// Richardson's correction 2·y(2N) − y(N) of a run's two passes, worked out
// here apart from the product: each component in long double from the two
// end values, rounded to double once.
struct CorrectedEnds {
  TVector2 explicitMethod{};
  TVector2 implicitMethod{};
};

inline CorrectedEnds CorrectedByHand(const RunResults& r) {
  const auto corrected = [](const TVector2& ofSecondPass, const TVector2& ofFirstPass) {
    return TVector2{static_cast<double>(2.0L * ofSecondPass[0] - ofFirstPass[0]),
                    static_cast<double>(2.0L * ofSecondPass[1] - ofFirstPass[1])};
  };
  return {corrected(r.Of(kExplicitMethod).endOfSecondPass, r.Of(kExplicitMethod).end),
          corrected(r.Of(kImplicitMethod).endOfSecondPass, r.Of(kImplicitMethod).end)};
}
