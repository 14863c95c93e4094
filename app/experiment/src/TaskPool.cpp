#include "experiment/TaskPool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

int AllowedCpuCount() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Fails only on a machine of more CPUs than a cpu_set_t holds (1024).
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(CPU_COUNT(&allowed), 1);
#endif
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

TaskPool::TaskPool(TaskList tasks, int workers, const std::atomic<bool>* cancel)
    : tasks_(std::move(tasks.tasks_)), cancel_(cancel) {
  const std::size_t threads =
      std::min(static_cast<std::size_t>(std::max(workers, 0)), tasks_.size());
  threads_.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those started take every task
    }
  }
  if (threads_.empty()) Work();
}

TaskPool::~TaskPool() {
  Stop();
  for (std::thread& thread : threads_) thread.join();
}

void TaskPool::Work() {
  for (;;) {
    const std::size_t task = next_.fetch_add(1);
    if (task >= tasks_.size()) return;
    // Each task is taken by one thread only, which alone touches its slot.
    if (!Stopped()) tasks_[task]();
    // Frees what the task holds; a task dropped unperformed breaks its promise.
    tasks_[task] = nullptr;
  }
}
