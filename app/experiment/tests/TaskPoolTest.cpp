// The worker threads of a computation: as many as the CPUs the process may
// use allow, none on a single CPU, and a pool that begins its tasks in the
// order given and none once stopped.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "experiment/RunPasses.h"
#include "experiment/TaskPool.h"

namespace {

// Confines the calling thread, whose affinity sched_getaffinity reads, to the
// first `count` of the CPUs it may use, until destroyed.
class AllowedCpus {
 public:
  explicit AllowedCpus(int count) {
    EXPECT_EQ(sched_getaffinity(0, sizeof saved_, &saved_), 0);
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &fewer);
        ++taken;
      }
    EXPECT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
  }
  ~AllowedCpus() { sched_setaffinity(0, sizeof saved_, &saved_); }
  AllowedCpus(const AllowedCpus&) = delete;
  AllowedCpus& operator=(const AllowedCpus&) = delete;

  static int Available() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return CPU_COUNT(&set);
  }

 private:
  cpu_set_t saved_{};
};

// The threads of this process now.
int ThreadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

TEST(AutomaticWorkerThreads, OneAMarchAsFarAsTheAllowedCpusGo) {
  const struct {
    int cpus;
    int steps;
    int marches;
    int workers;
  } cases[] = {
      {1, kMaxSteps, 4, 0},
      {1, kMaxSteps, 18, 0},
      {2, kMaxSteps, 4, 2},
      {3, kMaxSteps, 4, 3},
      {4, kMaxSteps, 4, 4},
      {5, kMaxSteps, 4, 4},
      {5, kMaxSteps, 10, 5},
      {2, kConcurrentStepThreshold, 4, 2},
      {4, kConcurrentStepThreshold - 1, 4, 0},
      {4, 1, 4, 0},
  };
  for (const auto& c : cases) {
    if (c.cpus > AllowedCpus::Available()) continue;
    SCOPED_TRACE(testing::Message()
                 << c.cpus << " CPUs, " << c.steps << " steps, " << c.marches << " marches");
    const AllowedCpus allowed(c.cpus);
    EXPECT_EQ(AutomaticWorkerThreads(c.steps, c.marches), c.workers);
  }
}

// As under `taskset -c 0` the calling thread performs every march; on two
// CPUs two workers perform them and the calling thread only waits.
TEST(AutomaticWorkerThreads, NoThreadIsStartedOnOneCpu) {
  RunInputs inputs;
  inputs.N = 200000;  // marches long enough to be under way when the threads are counted
  inputs.Eps = 0.01;
  for (const int cpus : {1, 2}) {
    if (cpus > AllowedCpus::Available()) continue;
    SCOPED_TRACE(testing::Message() << cpus << " CPUs");
    const AllowedCpus allowed(cpus);
    const int before = ThreadCount();
    // Destroyed unasked, passes on the calling thread compute nothing.
    const RunPasses passes({inputs, nullptr}, {}, false, kAutomaticWorkers);
    EXPECT_EQ(ThreadCount() - before, cpus == 1 ? 0 : 2);
  }
}

TEST(TaskPool, BeginsTheTasksInTheirOrder) {
  std::mutex mutex;
  std::vector<int> begun;
  TaskList tasks;
  std::vector<std::future<int>> results;
  results.reserve(6);
  for (int t = 0; t < 6; ++t)
    results.push_back(tasks.Add([&, t] {
      const std::lock_guard<std::mutex> lock(mutex);
      begun.push_back(t);
      return 10 * t;
    }));
  {
    const TaskPool pool(std::move(tasks), 1);
    for (int t = 0; t < 6; ++t) EXPECT_EQ(results[t].get(), 10 * t);
  }
  EXPECT_EQ(begun, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(TaskPool, HandsOverEachTasksException) {
  TaskList tasks;
  std::future<int> fails = tasks.Add([]() -> int { throw std::runtime_error("task failed"); });
  std::future<int> succeeds = tasks.Add([] { return 7; });
  const TaskPool pool(std::move(tasks), 2);
  EXPECT_THROW(fails.get(), std::runtime_error);
  EXPECT_EQ(succeeds.get(), 7);
}

TEST(TaskPool, WithoutWorkersTheCallingThreadPerformsEveryTask) {
  TaskList tasks;
  const std::thread::id caller = std::this_thread::get_id();
  std::future<bool> onCaller = tasks.Add([caller] { return std::this_thread::get_id() == caller; });
  const TaskPool pool(std::move(tasks), 0);
  ASSERT_EQ(onCaller.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_TRUE(onCaller.get());
}

// Cancelled while its one worker performs the first task, the pool begins no
// other: their futures raise broken_promise instead of waiting.
TEST(TaskPool, BeginsNoTaskOnceCancelled) {
  for (const bool byFlag : {false, true}) {
    SCOPED_TRACE(byFlag ? "by the flag" : "by Stop");
    std::atomic<bool> cancel{false}, firstBegun{false}, release{false};
    std::atomic<int> performed{0};
    TaskList tasks;
    std::future<void> first = tasks.Add([&] {
      firstBegun = true;
      while (!release) std::this_thread::yield();
      ++performed;
    });
    std::vector<std::future<void>> others;
    others.reserve(3);
    for (int t = 0; t < 3; ++t) others.push_back(tasks.Add([&] { ++performed; }));
    TaskPool pool(std::move(tasks), 1, &cancel);
    while (!firstBegun) std::this_thread::yield();
    if (byFlag)
      cancel = true;
    else
      pool.Stop();
    release = true;
    first.get();
    for (std::future<void>& other : others) {
      try {
        other.get();
        ADD_FAILURE() << "a task began after the cancellation";
      } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
      }
    }
    EXPECT_EQ(performed, 1);
  }
}

}  // namespace
