#include "experiment/TaskPool.h"

#include <algorithm>
#include <system_error>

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
