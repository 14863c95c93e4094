// A march resumed at any grid point from the values the whole march had
// there: the same bits at every later grid point, for each method and mode,
// so that a pass can be computed again a stretch at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "numerics/MyFunct.h"

namespace {

// Bit for bit: -0 differs from +0, and a NaN equals itself.
std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool SameBits(double a, double b) { return Bits(a) == Bits(b); }

// Which march: explicit, K iterations a step, or iterated to Eps.
struct MarchCase {
  const char* name;
  bool isExplicit;
  bool toTolerance;
  int K;
  double Eps;
};

// The whole march on a filled grid, as a run with its arrays performs it.
struct WholeMarch {
  WholeMarch(const MarchCase& march, int n)
      : h(StepSize(n)), T(n + 1), Y(n + 1), Z(n + 1), YExact(n + 1), ZExact(n + 1) {
    FillGrid(n, T, h);
    Y[0] = YExact[0] = kInitialY;
    Z[0] = ZExact[0] = kInitialZ;
    if (march.isExplicit) {
      ExplicitAndExactSteps(n, h, T, Y, Z, YExact, ZExact);
    } else if (march.toTolerance) {
      int K = 0;
      ImplicitToTolerance(n, K, T, h, march.Eps, Y, Z);
    } else {
      ImplicitFixedCount(n, march.K, T, h, Y, Z);
    }
  }
  double h;
  TGridArray T, Y, Z, YExact, ZExact;
};

void Resume(const MarchCase& march, int first, int count, double h, TGridArray& Y, TGridArray& Z) {
  if (march.isExplicit)
    ExplicitStepsFrom(first, count, h, Y, Z);
  else if (march.toTolerance)
    ImplicitToToleranceFrom(first, count, h, march.Eps, Y, Z);
  else
    ImplicitFixedCountFrom(first, count, march.K, h, Y, Z);
}

class ResumedMarch : public testing::TestWithParam<MarchCase> {};

TEST_P(ResumedMarch, EqualsTheWholeMarchFromAnyGridPoint) {
  const MarchCase& march = GetParam();
  for (const int n : {1, 7, 300, 3000}) {
    const WholeMarch whole(march, n);
    // Stretches from the start, across the fault checks' blocks of 256
    // steps, and to the last point.
    for (const int first : {0, 1, 255, 256, n / 2, n - 1}) {
      if (first < 0 || first >= n) continue;
      const int count = n - first;
      SCOPED_TRACE(testing::Message() << "n=" << n << " first=" << first);
      TGridArray Y(std::size_t(count) + 1, -1), Z(std::size_t(count) + 1, -1);
      Y[0] = whole.Y[std::size_t(first)];
      Z[0] = whole.Z[std::size_t(first)];
      Resume(march, first, count, whole.h, Y, Z);
      for (int k = 0; k <= count; ++k) {
        ASSERT_TRUE(SameBits(Y[std::size_t(k)], whole.Y[std::size_t(first) + std::size_t(k)]))
            << "k=" << k;
        ASSERT_TRUE(SameBits(Z[std::size_t(k)], whole.Z[std::size_t(first) + std::size_t(k)]))
            << "k=" << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachMethod, ResumedMarch,
                         testing::Values(MarchCase{"explicit", true, false, 0, 0},
                                         MarchCase{"fixed_K0", false, false, 0, 0},
                                         MarchCase{"fixed_K3", false, false, 3, 0},
                                         // Long enough for iterates that go round a cycle.
                                         MarchCase{"fixed_K50", false, false, 50, 0},
                                         MarchCase{"tolerance_0_01", false, true, 0, 0.01},
                                         MarchCase{"tolerance_1e_15", false, true, 0, 1e-15},
                                         // No iteration at all: each step keeps its start.
                                         MarchCase{"tolerance_15300", false, true, 0, 15300}),
                         [](const testing::TestParamInfo<MarchCase>& info) {
                           return std::string(info.param.name);
                         });

// The grid and the exact solution of any stretch are those the whole grid
// and the exact march store, the initial values at grid point 0 included.
TEST(GridAndExactFrom, EqualTheWholeGridsPoints) {
  for (const int n : {1, 10, 1000}) {
    const WholeMarch whole(MarchCase{"explicit", true, false, 0, 0}, n);
    for (const int first : {0, 1, n / 3, n}) {
      const int count = n + 1 - first;
      SCOPED_TRACE(testing::Message() << "n=" << n << " first=" << first);
      const auto size = static_cast<std::size_t>(count);
      TGridArray T(size), Y(size), Z(size);
      GridAndExactFrom(first, count, whole.h, T, Y, Z);
      for (int k = 0; k < count; ++k) {
        const std::size_t at = std::size_t(first) + std::size_t(k);
        ASSERT_TRUE(SameBits(T[std::size_t(k)], whole.T[at])) << "k=" << k;
        ASSERT_TRUE(SameBits(Y[std::size_t(k)], whole.YExact[at])) << "k=" << k;
        ASSERT_TRUE(SameBits(Z[std::size_t(k)], whole.ZExact[at])) << "k=" << k;
      }
    }
  }
}

// A stretch too long for its arrays is refused before anything is written;
// no steps write nothing.
TEST(ResumedMarches, RefuseArraysTooShortAndWriteNothingForNoSteps) {
  TGridArray Y(3, 7), Z(3, 7);
  EXPECT_THROW(ExplicitStepsFrom(0, 3, 0.1, Y, Z), std::out_of_range);
  EXPECT_THROW(ImplicitFixedCountFrom(0, 3, 2, 0.1, Y, Z), std::out_of_range);
  EXPECT_THROW(ImplicitToToleranceFrom(0, 3, 0.1, 0.01, Y, Z), std::out_of_range);
  TGridArray T(2);
  EXPECT_THROW(GridAndExactFrom(0, 3, 0.1, T, Y, Z), std::out_of_range);
  ExplicitStepsFrom(5, 0, 0.1, Y, Z);
  ImplicitFixedCountFrom(5, 0, 2, 0.1, Y, Z);
  ImplicitToToleranceFrom(5, 0, 0.1, 0.01, Y, Z);
  EXPECT_EQ(Y, (TGridArray{7, 7, 7}));
  EXPECT_EQ(Z, (TGridArray{7, 7, 7}));
}

// Resumed where the formulas divide by zero, the stretch ends in the fault
// a march meets there.
TEST(ResumedMarches, MeetTheFaultOfTheirStart) {
  TGridArray Y{1, 0, 0}, Z{0, 0, 0};  // on the line y = 1
  EXPECT_THROW(ExplicitStepsFrom(3, 2, 0.1, Y, Z), FloatingPointError);
  EXPECT_THROW(ImplicitFixedCountFrom(3, 2, 2, 0.1, Y, Z), FloatingPointError);
  EXPECT_THROW(ImplicitToToleranceFrom(3, 2, 0.1, 0.01, Y, Z), FloatingPointError);
}

}  // namespace
