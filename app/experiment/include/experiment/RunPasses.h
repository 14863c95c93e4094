#pragma once

// What an experiment run computes, apart from any window: the marches of its
// two passes (each method of its table with N and with 2N steps, and the
// exact solution on the grid) from inputs already read, on worker threads
// where they pay. The run shows their results
// as they come (ExperimentRun.h); the convergence study and the benchmarks
// compute them alone (ComputePasses).
//
// Each march hands back its own results and keeps its own first
// floating-point fault; the faults are raised in the order of the marches in
// the run, whatever thread finished first: the N-step pass in the order of
// the methods, then the 2N-step pass in that order (explicit N, implicit N,
// explicit 2N, implicit 2N).

#include <cstddef>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "experiment/Methods.h"
#include "experiment/RunInputs.h"
#include "experiment/RunResults.h"
#include "experiment/TaskPool.h"
#include "numerics/MyFunct.h"
#include "numerics/MyTypes.h"

// From this many steps on, the marches run at the same time on worker
// threads. Starting the threads costs some 0.05 ms, which the marches win
// back from about N = 1000 on; the threshold leaves room for slower machines.
inline constexpr int kConcurrentStepThreshold = 2000;

// Worker threads, as a computation is given them: kAutomaticWorkers chooses
// from N and the CPUs the process may use; 0 performs every march on the
// calling thread, in the order their results are asked for. With workers the
// calling thread only waits for them, so that no march shares its CPU with
// it. The results are the same bits either way.
inline constexpr int kAutomaticWorkers = -1;

// The worker threads kAutomaticWorkers gives for `marches` marches of up to
// 2n steps (a run of N steps with the shipped methods: four of up to 2N, and
// the exact solution with the arrays): one a march as far as the
// CPUs the process may use go; none below the threshold, or on a single CPU,
// where the calling thread alone is as fast.
int AutomaticWorkerThreads(int n, int marches = 4);

// Where each march starts: by the method's place in the run's table, the
// initial values of its march of the N-step pass and of the 2N-step pass; a
// method past the end of either starts from the problem's initial values
// (`initial`). Tests start one on the line y = 1, where the formulas divide
// by zero, to make that march alone fail.
struct MarchStarts {
  std::vector<TVector2> firstPass, secondPass;

  TVector2 First(std::size_t method, const TVector2& initial) const {
    return Of(firstPass, method, initial);
  }
  TVector2 Second(std::size_t method, const TVector2& initial) const {
    return Of(secondPass, method, initial);
  }

 private:
  static TVector2 Of(const std::vector<TVector2>& starts, std::size_t method,
                     const TVector2& initial) {
    return method < starts.size() ? starts[method] : initial;
  }
};

// The exact solution on the grid of the N-step pass, computed beside the
// marches.
struct ExactOnGrid {
  TGridArray Y, Z;
};

// The two passes of one run, under way from construction on. Their results
// are had in the run's order, FirstPass then SecondPass, each waiting for its
// marches; destroying it waits for the marches under way and begins no other.
class RunPasses {
 public:
  // keepArrays: whether the N-step pass keeps its arrays (for a window that
  // draws them); the 2N-step pass keeps only its current values. With an
  // implicit input error only the marches of the N-step pass of the methods
  // before the first that uses Newton's method are computed: the run ends
  // before any other.
  RunPasses(const InputsAsRead& read, const MarchStarts& start, bool keepArrays, int workers);

  // The N-step pass, once its marches are done. Raises, in the order of the
  // methods, each march's fault, the implicit input error before the first
  // method that uses Newton's method.
  const RunResults& FirstPass();
  // Then the 2N-step pass and the estimates: raises each march's fault in
  // the order of the methods.
  const RunResults& SecondPass();
  // Everything computed, after SecondPass.
  RunResults TakeResults() { return std::move(results_); }

 private:
  RunResults results_;
  // Filled before the marches start and only read by them until the N-step
  // pass is done, when it moves into the results.
  std::shared_ptr<TGridArray> grid_;
  bool keepArrays_ = false;  // as asked for
  bool onGrid_ = false;      // the N-step pass marched on the grid
  std::exception_ptr implicitInputError_;
  // By the method's place in the table.
  std::vector<std::future<MethodMarch>> first_, second_;
  std::future<ExactOnGrid> exact_;     // with the arrays alone
  std::unique_ptr<TaskPool> workers_;  // none when the calling thread performs the marches
};

// A march of `method` of n steps from the initial values of the inputs'
// problem that keeps only its values at the end, as the run's 2N-step pass
// performs it.
MethodMarch MarchToTheEnd(const MethodDescription& method, int n, const RunInputs& mode);
// The exact solution at the last grid point of N steps, with the bits the
// exact march stores there: of the exercise, or of the inputs' problem
// ({0, 0} for one without an exact solution).
TVector2 ExactAtLastGridPoint(int N);
TVector2 ExactAtLastGridPoint(const RunInputs& inputs, int N);

// The first t of the grid T where |Y| or |Z| of a method's values (the
// first `points` of them) exceeds kUnstableFactor times `largest`; none
// when they stay within it.
std::optional<double> UnstableFrom(const TGridArray& T, const TGridArray& Y, const TGridArray& Z,
                                   std::size_t points, double largest);
// The largest of |y0|, |z0| and the exact solution's |values| on the grid
// (YExact, ZExact; empty for a problem without one).
double LargestSensibleValue(const TVector2& initial, const TGridArray& YExact,
                            const TGridArray& ZExact);

// Both passes of a run with these inputs, computed alone, their faults raised
// in the run's order. The inputs are those a run accepts (CheckRunInputs).
RunResults ComputePasses(const RunInputs& inputs, const MarchStarts& start = {},
                         bool keepArrays = true, int workers = kAutomaticWorkers);
