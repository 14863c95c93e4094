#pragma once

// The worker threads a computation spreads its marches over: how many CPUs
// the process may use, and a pool of threads that perform a list of tasks in
// the order given, each thread taking the next task not yet begun. Given the
// longest tasks first, the longest runs alone on its thread from the start;
// and the schedule of a computation's marches, which orders them so.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// Tasks for a TaskPool, in the order they are to begin; each hands its
// result, or its exception, to the future Add gives for it.
class TaskList {
 public:
  template <class Task>
  auto Add(Task task) -> std::future<decltype(task())> {
    auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
    auto result = packaged->get_future();
    tasks_.emplace_back([packaged] { (*packaged)(); });
    return result;
  }
  std::size_t Size() const { return tasks_.size(); }

 private:
  friend class TaskPool;
  friend class MarchSchedule;
  std::vector<std::function<void()>> tasks_;
};

// Worker threads, as many as asked for and no more than there are tasks, that
// perform the tasks in the list's order, each thread taking the next one not
// yet begun. With no workers, or when no thread at all can be had, the
// calling thread performs every task before the constructor returns.
//
// Once Stop is called, or *cancel (when given) is set, no task begins: the
// tasks not begun are dropped, so that their futures raise
// std::future_error(broken_promise) instead of waiting for ever; the tasks
// under way go on to their end. Destroying the pool stops it and waits for
// them.
class TaskPool {
 public:
  TaskPool(TaskList tasks, int workers, const std::atomic<bool>* cancel = nullptr);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  void Stop() { stopped_ = true; }

 private:
  void Work();
  bool Stopped() const { return stopped_ || (cancel_ != nullptr && *cancel_); }

  std::vector<std::function<void()>> tasks_;
  const std::atomic<bool>* cancel_;
  std::atomic<bool> stopped_{false};
  std::atomic<std::size_t> next_{0};  // the first task no thread has taken
  std::vector<std::thread> threads_;
};

// The marches of a computation (a run's passes, a convergence study's
// levels), each with its cost. With no workers, each is performed on the
// calling thread when its result is first asked for, in the order the
// results are asked for. With workers, Start begins them all on a TaskPool,
// the costliest first and those of equal cost in the order added, so that
// the longest runs alone on its thread from the start. Either way a march's
// result, or its exception, comes from the future Add gives for it, and the
// results are the same bits.
class MarchSchedule {
 public:
  explicit MarchSchedule(int workers) : workers_(workers) {}

  template <class March>
  auto Add(long long cost, March march) -> std::future<decltype(march())> {
    if (workers_ == 0) return std::async(std::launch::deferred, std::move(march));
    auto packaged = std::make_shared<std::packaged_task<decltype(march())()>>(std::move(march));
    auto result = packaged->get_future();
    marches_.push_back({cost, [packaged] { (*packaged)(); }});
    return result;
  }

  // The pool that performs the marches, none with no workers; `cancel` as
  // TaskPool takes it.
  std::unique_ptr<TaskPool> Start(const std::atomic<bool>* cancel = nullptr) {
    if (workers_ == 0) return nullptr;
    std::stable_sort(marches_.begin(), marches_.end(),
                     [](const Entry& a, const Entry& b) { return a.cost > b.cost; });
    TaskList list;
    for (Entry& entry : marches_) list.tasks_.push_back(std::move(entry.march));
    marches_.clear();
    return std::make_unique<TaskPool>(std::move(list), workers_, cancel);
  }

 private:
  struct Entry {
    long long cost;
    std::function<void()> march;
  };
  int workers_;
  std::vector<Entry> marches_;
};
