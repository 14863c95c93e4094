// Evaluating a compiled tape allocates nothing: the test binary counts every
// allocation through the global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "numerics/CompiledSystem.h"
#include "numerics/Expression.h"
#include "numerics/FloatingPointFaults.h"

namespace {
// Atomic because operator new may be called from more than one thread; relaxed order is enough, as
// only the total matters.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so a request for 0
  // bytes asks for 1.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TapeAllocation, EvaluationAllocatesNothing) {
  const CompiledSystem system = CompiledSystem::Compile(
      ParseExpression("z/t"), ParseExpression("z*(2*z+y-1)/((y-1)*t) + sin(y)^3"));
  const CompiledCurve curve = CompiledCurve::Compile(ParseExpression("t/(t+1)", kCurveVariables),
                                                     ParseExpression("t/(t+1)^2", kCurveVariables));
  SystemValues v{};
  CurveSample c{};
  long double f = 0;
  long double g = 0;
  ClearFloatingPointFaults();
  // Read after parsing and compiling, whose allocations must stay out of the comparison.
  const long before = allocations.load();
  for (int i = 0; i < 1000; ++i) {
    // The first argument runs from 1 to 1.999 beside 0.5 and 0.25, so no divisor reaches zero.
    system.Evaluate(1 + i * 1e-3L, 0.5L, 0.25L, v);
    system.EvaluateValues(1 + i * 1e-3L, 0.5L, 0.25L, f, g);
    curve.Evaluate(1 + i * 1e-3L, c);
    curve.EvaluateValues(1 + i * 1e-3L, f, g);
  }
  EXPECT_EQ(allocations.load(), before);
  // The counter counts: compiling allocates.
  CompiledSystem::Compile(ParseExpression("y"), ParseExpression("z"));
  // Without this, a counter stuck at 0 would pass the equality above.
  EXPECT_GT(allocations.load(), before);
}

}  // namespace
