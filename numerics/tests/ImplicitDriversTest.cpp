#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "MyFunctKernels.h"
#include "numerics/MyFunct.h"

namespace {

constexpr double kUnset = -999.0;

struct Grid {
  explicit Grid(int n)
      : n(n), h(StepSize(n)), T(n + 1), YImpl(n + 1, kUnset), ZImpl(n + 1, kUnset) {
    FillGrid(n, T, h);
    YImpl[0] = kInitialY;
    ZImpl[0] = kInitialZ;
  }
  int n;
  double h;
  TGridArray T, YImpl, ZImpl;
};

// The plain loop notes, for each step, the first period up to this with which
// an iterate repeats an earlier one.
constexpr int kLongestObservedPeriod = 8;

// What a plain loop saw: the periods its steps settled into, and how many
// steps ended before any iterate repeated.
struct Periods {
  std::set<int> seen;
  int stepsWithoutRepeat = 0;
};

// Every update performed, for K up to a size a test can wait for; unchecked,
// for speed: the model problem raises no fault.
void PlainFixedCount(Grid& g, int K, Periods& periods) {
  TVector2 X{g.YImpl[0], g.ZImpl[0]};
  for (int i = 0; i < g.n; ++i) {
    std::array<TVector2, kLongestObservedPeriod> recent{};  // iterate k at k % 8
    recent[0] = X;
    bool repeated = false;
    for (int k = 1; k <= K; ++k) {
      kernels::NewtonUpdate<false>(X, g.YImpl[i], g.ZImpl[i], g.T[i + 1], g.h);
      for (int period = 1; !repeated && period <= std::min(k, kLongestObservedPeriod); ++period)
        if (kernels::SameBits(X, recent[(k - period) % kLongestObservedPeriod])) {
          periods.seen.insert(period);
          repeated = true;
        }
      recent[k % kLongestObservedPeriod] = X;
    }
    if (!repeated) ++periods.stepsWithoutRepeat;
    g.YImpl[i + 1] = X[0];
    g.ZImpl[i + 1] = X[1];
  }
}

int PlainToTolerance(Grid& g, double Eps, bool& notReached, std::vector<int>* counts = nullptr) {
  TVector2 X{g.YImpl[0], g.ZImpl[0]};
  int K = -1;
  notReached = false;
  for (int i = 0; i < g.n; ++i) {
    int count = 0;
    double diff = kInitialToleranceChange;
    while (diff > Eps && count < kMaxNewtonIterations) {
      ++count;
      const TVector2 oneBack = X;
      NewtonUpdate(X, g.YImpl[i], g.ZImpl[i], g.T[i + 1], g.h);
      diff = std::max(std::fabs(oneBack[0] - X[0]), std::fabs(oneBack[1] - X[1]));
    }
    notReached = notReached || diff > Eps;
    K = std::max(K, count);
    if (counts != nullptr) counts->push_back(count);
    g.YImpl[i + 1] = X[0];
    g.ZImpl[i + 1] = X[1];
  }
  return K;
}

TEST(ImplicitToTolerance, UnitStepStopsAfterTwoIterations) {
  Grid g(1);
  int K = 0;
  ImplicitToTolerance(1, K, g.T, g.h, 0.01, g.YImpl, g.ZImpl);
  EXPECT_EQ(K, 2);
  TVector2 X{0.5, 0.25};
  NewtonUpdate(X, 0.5, 0.25, 2, 1);
  NewtonUpdate(X, 0.5, 0.25, 2, 1);
  EXPECT_EQ(g.YImpl[1], X[0]);
  EXPECT_EQ(g.ZImpl[1], X[1]);
}

TEST(ImplicitToTolerance, CountsAndLimitsPerTolerance) {
  const struct {
    int n;
    double eps;
    int K;
    bool notReached;
  } cases[] = {
      {100, 0.01, 1, false},  {100, 15299, 1, false}, {100, 15300, 0, false},
      {100, 1e300, 0, false}, {100, 1e-12, 3, false}, {100, 1e-300, 100, true},
      {100, 0, 100, true},    {100, -1, 100, true},   {1, 0.01, 2, false},
      {10, 0.01, 2, false},   {1000, 0.01, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " eps=" << c.eps);
    Grid g(c.n), plain(c.n);
    int K = 0;
    bool notReached = !c.notReached;
    ImplicitToTolerance(c.n, K, g.T, g.h, c.eps, g.YImpl, g.ZImpl, &notReached);
    EXPECT_EQ(K, c.K);
    EXPECT_EQ(notReached, c.notReached);
    bool plainNotReached = false;
    EXPECT_EQ(PlainToTolerance(plain, c.eps, plainNotReached), c.K);
    EXPECT_EQ(plainNotReached, c.notReached);
    EXPECT_EQ(g.YImpl, plain.YImpl);
    EXPECT_EQ(g.ZImpl, plain.ZImpl);
  }
}

// The loop of one step reaches its iteration limit directly, here with small
// limits, on the unit step from (0.5, 0.25) to t = 2 whose changes are about
// 0.12, 0.002, 1e-5, ...
TEST(ToleranceStep, StopsAtItsLimitWithTheLastIterate) {
  const struct {
    int limit;
    double eps;
    int count;
    bool notReached;
  } cases[] = {
      {0, 0.01, 0, true},   {1, 0.01, 1, true}, {2, 0.01, 2, false}, {3, 0.01, 2, false},
      {3, 1e-300, 3, true}, {3, 0, 3, true},    {3, -1, 3, true},    {5, 15300, 0, false},
  };
  for (const auto& c : cases) {
    for (bool notReachedBefore : {false, true}) {  // the flag only ever gets set
      SCOPED_TRACE(testing::Message() << "limit=" << c.limit << " eps=" << c.eps
                                      << " flag before=" << notReachedBefore);
      TVector2 expected{kInitialY, kInitialZ};
      for (int k = 0; k < c.count; ++k) NewtonUpdate(expected, kInitialY, kInitialZ, 2, 1);
      TVector2 checked{kInitialY, kInitialZ}, unchecked = checked;
      bool checkedNotReached = notReachedBefore, uncheckedNotReached = notReachedBefore;
      EXPECT_EQ(kernels::ToleranceStep<true>(checked, c.eps, c.limit, kInitialY, kInitialZ, 2, 1,
                                             checkedNotReached),
                c.count);
      EXPECT_EQ(kernels::ToleranceStep<false>(unchecked, c.eps, c.limit, kInitialY, kInitialZ, 2, 1,
                                              uncheckedNotReached),
                c.count);
      EXPECT_EQ(checked, expected);
      EXPECT_EQ(unchecked, expected);
      EXPECT_EQ(checkedNotReached, notReachedBefore || c.notReached);
      EXPECT_EQ(uncheckedNotReached, notReachedBefore || c.notReached);
    }
  }
}

TEST(ImplicitToTolerance, NoIterationKeepsTheInitialValues) {
  Grid g(5);
  int K = 0;
  ImplicitToTolerance(5, K, g.T, g.h, 15300, g.YImpl, g.ZImpl);
  EXPECT_EQ(K, 0);
  EXPECT_EQ(g.YImpl, TGridArray(6, 0.5));
  EXPECT_EQ(g.ZImpl, TGridArray(6, 0.25));
}

TEST(ImplicitDrivers, NoStepsWriteNothing) {
  for (int n : {0, -4}) {
    TGridArray T{1, 2}, Y{0.5, kUnset}, Z{0.25, kUnset};
    int K = 0;
    ImplicitToTolerance(n, K, T, 0.5, 0.01, Y, Z);
    EXPECT_EQ(K, -1);
    ImplicitFixedCount(n, 5, T, 0.5, Y, Z);
    EXPECT_EQ(Y, (TGridArray{0.5, kUnset}));
    EXPECT_EQ(Z, (TGridArray{0.25, kUnset}));
  }
}

TEST(ImplicitDrivers, RefuseArraysTooShort) {
  TGridArray T(3), Y(2), Z(3);
  int K = 0;
  EXPECT_THROW(ImplicitFixedCount(2, 1, T, 0.5, Y, Z), std::out_of_range);
  EXPECT_THROW(ImplicitToTolerance(2, K, T, 0.5, 0.01, Y, Z), std::out_of_range);
}

TEST(ImplicitFixedCount, NoIterationRepeatsTheInitialValues) {
  for (int K : {0, -3}) {
    Grid g(4);
    ImplicitFixedCount(4, K, g.T, g.h, g.YImpl, g.ZImpl);
    EXPECT_EQ(g.YImpl, TGridArray(5, 0.5));
    EXPECT_EQ(g.ZImpl, TGridArray(5, 0.25));
  }
}

// The iterate after K updates equals the one after K' <= kPlainCountLimit
// updates when K' = K (mod p) and the step settled into period p before K'.
// 840 is a multiple of every period up to 8, and the plain loop confirms that
// every step repeated with such a period before K'.
constexpr int kPlainCountLimit = 100000;
constexpr int kPeriodsMultiple = 840;

int PlainCount(int K) {
  return K <= kPlainCountLimit ? K : kPeriodsMultiple + (K - kPeriodsMultiple) % kPeriodsMultiple;
}

// Skipping the updates a cycle makes predictable must give the bits of
// performing them all, whatever the period and whatever is left of K.
TEST(ImplicitFixedCount, EqualsEveryUpdatePerformed) {
  Periods all;
  for (int K : {1, 2, 3, 4, 5, 6, 7, 8, 50, 51, 999, 1000, 1001, 1002, 2000000000, 2147483646,
                2147483647}) {
    for (int n = 1; n <= 40; ++n) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " K=" << K);
      Grid g(n), plain(n);
      ImplicitFixedCount(n, K, g.T, g.h, g.YImpl, g.ZImpl);
      Periods periods;
      PlainFixedCount(plain, PlainCount(K), periods);
      if (PlainCount(K) != K) {
        ASSERT_EQ(periods.stepsWithoutRepeat, 0);
      }
      EXPECT_EQ(g.YImpl, plain.YImpl);
      EXPECT_EQ(g.ZImpl, plain.ZImpl);
      all.seen.insert(periods.seen.begin(), periods.seen.end());
    }
  }
  // The table must meet longer cycles than a two-cycle, or it proves little.
  for (int period : {1, 2, 3, 4}) EXPECT_EQ(all.seen.count(period), 1u) << "period " << period;
}

// The drivers without arrays end where the drivers with arrays end.
TEST(ImplicitDrivers, MarchesToTheEndEqualTheArrayMarches) {
  for (int n : {1, 2, 3, 255, 256, 257, 2000}) {
    for (int K : {0, 1, 3, 50}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " K=" << K);
      Grid g(n);
      ImplicitFixedCount(n, K, g.T, g.h, g.YImpl, g.ZImpl);
      double Y = kInitialY, Z = kInitialZ;
      ImplicitFixedCountToEnd(n, K, g.h, Y, Z);
      EXPECT_EQ(Y, g.YImpl[n]);
      EXPECT_EQ(Z, g.ZImpl[n]);
    }
    for (double eps : {0.01, 1e-12, 1e-300, 15300.0}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " Eps=" << eps);
      Grid g(n);
      int K = 0, streamedK = 0;
      bool notReached = false, streamedNotReached = false;
      ImplicitToTolerance(n, K, g.T, g.h, eps, g.YImpl, g.ZImpl, &notReached);
      double Y = kInitialY, Z = kInitialZ;
      ImplicitToToleranceToEnd(n, streamedK, g.h, eps, Y, Z, &streamedNotReached);
      EXPECT_EQ(Y, g.YImpl[n]);
      EXPECT_EQ(Z, g.ZImpl[n]);
      EXPECT_EQ(streamedK, K);
      EXPECT_EQ(streamedNotReached, notReached);
    }
  }
}

TEST(ImplicitDrivers, MarchesToTheEndKeepTheirStartOnAFault) {
  double Y = 1, Z = 0;  // the Jacobian at the start is 0 / 0
  int K = 7;
  EXPECT_THROW(ImplicitToToleranceToEnd(10, K, 0.1, 0.01, Y, Z), FloatingPointError);
  EXPECT_THROW(ImplicitFixedCountToEnd(10, 2, 0.1, Y, Z), FloatingPointError);
  EXPECT_EQ(K, 7);
  EXPECT_EQ(Y, 1);
  EXPECT_EQ(Z, 0);
}

TEST(ImplicitDrivers, FaultOnTheGridEndsTheMarch) {
  Grid g(600);
  g.T[400] = 0;  // the step to t[400] divides by t
  int K = 0;
  try {
    ImplicitToTolerance(600, K, g.T, g.h, 0.01, g.YImpl, g.ZImpl);
    ADD_FAILURE() << "no fault";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.fault(), FloatingPointFault::DivisionByZero);
  }
  EXPECT_EQ(K, 0);  // K is written only by a completed march
  EXPECT_THROW(ImplicitFixedCount(600, 3, g.T, g.h, g.YImpl, g.ZImpl), FloatingPointError);
}

TEST(ImplicitDrivers, FirstFaultOfABlockWins) {
  // Step 0 starts at Y = 1, Z = 0: the Jacobian is 0 / 0. A later step in the
  // same block would divide by t = 0; the invalid operation came first.
  Grid g(10);
  g.YImpl[0] = 1;
  g.ZImpl[0] = 0;
  g.T[5] = 0;
  try {
    ImplicitFixedCount(10, 1, g.T, g.h, g.YImpl, g.ZImpl);
    ADD_FAILURE() << "no fault";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.fault(), FloatingPointFault::InvalidOperation);
  }
}

// The count of each step is the iterations the loop performs, up to the
// limit where the change never falls to Eps.
TEST(ImplicitToTolerance, CountsEachStepsIterations) {
  const struct {
    int n;
    double eps;
  } cases[] = {{1, 0.01},    {10, 0.01},    {100, 0.01},  {100, 1e-12},
               {300, 1e-15}, {100, 1e-300}, {100, 15300}, {257, 0.05}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " eps=" << c.eps);
    Grid g(c.n), plain(c.n);
    int K = 0;
    std::vector<int> counts{-7};
    ImplicitToTolerance(c.n, K, g.T, g.h, c.eps, g.YImpl, g.ZImpl, nullptr, &counts);
    bool plainNotReached = false;
    std::vector<int> plainCounts;
    PlainToTolerance(plain, c.eps, plainNotReached, &plainCounts);
    EXPECT_EQ(counts, plainCounts);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), K);

    // The march without arrays sums the same counts.
    double Y = kInitialY, Z = kInitialZ;
    int streamedK = 0;
    long long total = -7;
    ImplicitToToleranceToEnd(c.n, streamedK, g.h, c.eps, Y, Z, nullptr, &total);
    EXPECT_EQ(total, std::accumulate(plainCounts.begin(), plainCounts.end(), 0LL));
  }
}

TEST(ImplicitFixedCount, EveryStepCountsK) {
  for (int K : {-3, 0, 1, 3, 50, 2000000000}) {
    SCOPED_TRACE(K);
    const int n = 100;
    Grid g(n);
    std::vector<int> counts;
    ImplicitFixedCount(n, K, g.T, g.h, g.YImpl, g.ZImpl, &counts);
    EXPECT_EQ(counts, std::vector<int>(n, std::max(K, 0)));
    double Y = kInitialY, Z = kInitialZ;
    long long total = -7;
    ImplicitFixedCountToEnd(n, K, g.h, Y, Z, &total);
    EXPECT_EQ(total, static_cast<long long>(n) * std::max(K, 0));
  }
}

TEST(ImplicitDrivers, NoStepsCountNothing) {
  for (int n : {0, -4}) {
    TGridArray T{1, 2}, Y{0.5, kUnset}, Z{0.25, kUnset};
    int K = 0;
    std::vector<int> counts{9};
    ImplicitToTolerance(n, K, T, 0.5, 0.01, Y, Z, nullptr, &counts);
    EXPECT_TRUE(counts.empty());
    counts = {9};
    ImplicitFixedCount(n, 5, T, 0.5, Y, Z, &counts);
    EXPECT_TRUE(counts.empty());
    double y = kInitialY, z = kInitialZ;
    long long total = 9;
    ImplicitToToleranceToEnd(n, K, 0.5, 0.01, y, z, nullptr, &total);
    EXPECT_EQ(total, 0);
    total = 9;
    ImplicitFixedCountToEnd(n, 5, 0.5, y, z, &total);
    EXPECT_EQ(total, 0);
  }
}

TEST(ImplicitDrivers, CountsAreWrittenOnlyByACompletedMarch) {
  Grid g(600);
  g.T[400] = 0;  // the step to t[400] divides by t
  const std::vector<int> before{7, 7};
  std::vector<int> counts = before;
  int K = 0;
  EXPECT_THROW(ImplicitToTolerance(600, K, g.T, g.h, 0.01, g.YImpl, g.ZImpl, nullptr, &counts),
               FloatingPointError);
  EXPECT_EQ(counts, before);
  EXPECT_THROW(ImplicitFixedCount(600, 3, g.T, g.h, g.YImpl, g.ZImpl, &counts), FloatingPointError);
  EXPECT_EQ(counts, before);
  double Y = 1, Z = 0;  // the Jacobian at the start is 0 / 0
  long long total = 7;
  EXPECT_THROW(ImplicitToToleranceToEnd(10, K, 0.1, 0.01, Y, Z, nullptr, &total),
               FloatingPointError);
  EXPECT_THROW(ImplicitFixedCountToEnd(10, 2, 0.1, Y, Z, &total), FloatingPointError);
  EXPECT_EQ(total, 7);
}

// What the loop of one step reported.
class RecordingObserver : public NewtonLoopObserver {
 public:
  void Iterated(int iteration, const TVector2& X) override {
    iterations.push_back(iteration);
    iterates.push_back(X);
  }
  void Repeats(int iteration, int period) override { repeats.emplace_back(iteration, period); }

  std::vector<int> iterations;
  std::vector<TVector2> iterates;
  std::vector<std::pair<int, int>> repeats;
};

// Each report is the next update of the step, numbered from 1.
void ExpectEveryUpdateReported(const RecordingObserver& seen, const TVector2& start, double t,
                               double h) {
  TVector2 expected = start;
  for (std::size_t k = 0; k < seen.iterates.size(); ++k) {
    NewtonUpdate(expected, start[0], start[1], t, h);
    EXPECT_EQ(seen.iterations[k], static_cast<int>(k) + 1);
    EXPECT_EQ(seen.iterates[k], expected) << "iteration " << k + 1;
  }
}

// The steps a listing observes are the drivers' own loop: every update is
// reported, a fixed count reports where its iterates repeat and skips the
// rest, and each step ends where the driver's does.
TEST(ObservedImplicitSteps, FixedCountReportsUpdatesUntilARepeat) {
  std::set<int> periods;
  for (int n : {1, 3, 40}) {
    for (int K : {-2, 0, 1, 3, 50, 2147483647}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " K=" << K);
      Grid g(n);
      ImplicitFixedCount(n, K, g.T, g.h, g.YImpl, g.ZImpl);
      TVector2 X{kInitialY, kInitialZ};
      for (int i = 0; i < n; ++i) {
        RecordingObserver seen;
        const TVector2 start = X;
        ImplicitFixedCountStep(X, K, g.T[i + 1], g.h, seen);
        EXPECT_EQ(X, (TVector2{g.YImpl[i + 1], g.ZImpl[i + 1]}));
        ExpectEveryUpdateReported(seen, start, g.T[i + 1], g.h);
        const int reported = static_cast<int>(seen.iterates.size());
        if (seen.repeats.empty()) {
          EXPECT_EQ(reported, std::max(K, 0));
          continue;
        }
        ASSERT_EQ(seen.repeats.size(), 1u);
        const auto [iteration, period] = seen.repeats[0];
        EXPECT_EQ(iteration, reported);
        ASSERT_GE(period, 1);
        ASSERT_LE(period, iteration);
        const TVector2& back = iteration == period ? start : seen.iterates[iteration - period - 1];
        EXPECT_EQ(seen.iterates[iteration - 1], back);
        periods.insert(period);
      }
    }
  }
  EXPECT_GT(periods.size(), 1u) << "no cycle longer than a fixed point was met";
}

TEST(ObservedImplicitSteps, ToleranceReportsEveryUpdateOfTheCount) {
  for (const double eps : {0.01, 1e-12, 1e-300, 15300.0}) {
    for (int n : {1, 20}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " Eps=" << eps);
      Grid g(n);
      int K = 0;
      std::vector<int> counts;
      bool notReached = false;
      ImplicitToTolerance(n, K, g.T, g.h, eps, g.YImpl, g.ZImpl, &notReached, &counts);
      TVector2 X{kInitialY, kInitialZ};
      bool anyStepNotReached = false;
      for (int i = 0; i < n; ++i) {
        RecordingObserver seen;
        const TVector2 start = X;
        bool stepNotReached = false;
        EXPECT_EQ(ImplicitToToleranceStep(X, eps, g.T[i + 1], g.h, stepNotReached, seen),
                  counts[i]);
        EXPECT_EQ(X, (TVector2{g.YImpl[i + 1], g.ZImpl[i + 1]}));
        EXPECT_EQ(static_cast<int>(seen.iterates.size()), counts[i]);
        EXPECT_TRUE(seen.repeats.empty());
        ExpectEveryUpdateReported(seen, start, g.T[i + 1], g.h);
        anyStepNotReached = anyStepNotReached || stepNotReached;
      }
      EXPECT_EQ(anyStepNotReached, notReached);
    }
  }
}

}  // namespace
