// The worker threads of a computation: as many as the CPUs the process may
// use allow, none on a single CPU, a pool that begins its tasks in the
// order given and none once stopped, and the schedule of a computation's
// marches, which begins them the costliest first.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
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

// The schedule begins its marches the costliest first, those of equal cost
// in the order added, whatever order they were added in.
TEST(MarchSchedule, BeginsTheCostliestFirst) {
  std::mutex mutex;
  std::vector<int> begun;
  const long long costs[] = {3, 8, 1, 8, 5, 1};
  MarchSchedule schedule(1);
  std::vector<std::future<int>> results;
  results.reserve(6);
  for (int m = 0; m < 6; ++m)
    results.push_back(schedule.Add(costs[m], [&, m] {
      const std::lock_guard<std::mutex> lock(mutex);
      begun.push_back(m);
      return 10 * m;
    }));
  {
    const std::unique_ptr<TaskPool> pool = schedule.Start();
    ASSERT_NE(pool, nullptr);
    for (int m = 0; m < 6; ++m) EXPECT_EQ(results[std::size_t(m)].get(), 10 * m);
  }
  EXPECT_EQ(begun, (std::vector<int>{1, 3, 4, 0, 2, 5}));
}

// Without workers each march is performed on the calling thread when its
// result is asked for, in that order, and no pool is started.
TEST(MarchSchedule, WithoutWorkersEachIsPerformedWhenAskedFor) {
  std::vector<int> performed;
  const std::thread::id caller = std::this_thread::get_id();
  MarchSchedule schedule(0);
  std::future<bool> cheap = schedule.Add(1, [&] {
    performed.push_back(0);
    return std::this_thread::get_id() == caller;
  });
  std::future<bool> costly = schedule.Add(9, [&] {
    performed.push_back(1);
    return std::this_thread::get_id() == caller;
  });
  EXPECT_EQ(schedule.Start(), nullptr);
  EXPECT_TRUE(performed.empty());
  EXPECT_TRUE(cheap.get());
  EXPECT_TRUE(costly.get());
  EXPECT_EQ(performed, (std::vector<int>{0, 1}));
}

// A march the cancellation dropped breaks its promise; one that failed hands
// over its exception.
TEST(MarchSchedule, HandsOverFailuresAndDroppedMarches) {
  std::atomic<bool> cancel{false}, firstBegun{false}, release{false};
  MarchSchedule schedule(1);
  std::future<int> first = schedule.Add(9, [&]() -> int {
    firstBegun = true;
    while (!release) std::this_thread::yield();
    throw std::runtime_error("march failed");
  });
  std::future<int> dropped = schedule.Add(1, [] { return 1; });
  const std::unique_ptr<TaskPool> pool = schedule.Start(&cancel);
  while (!firstBegun) std::this_thread::yield();
  cancel = true;
  release = true;
  EXPECT_THROW(first.get(), std::runtime_error);
  try {
    dropped.get();
    ADD_FAILURE() << "a march began after the cancellation";
  } catch (const std::future_error& e) {
    EXPECT_EQ(e.code(), std::future_errc::broken_promise);
  }
}

}  // namespace
