/*
 * Runs tasks on worker threads, or on the caller inside Wait, with a future made in Add carrying
 * completion or an error back either way.
 */
#include "MarchTasks.h"

#include <utility>

MarchTasks::MarchTasks(int workerCount) : workerCount_(workerCount) {}

MarchTasks::~MarchTasks() {
  for (std::thread& worker : workers_) worker.join();
}

int MarchTasks::Add(int worker, std::function<void()> task) {
  // A task added while workers exist would be in no worker's list, so the calling thread takes it.
  if (!workers_.empty() || worker < 0 || worker >= workerCount_) worker = kCallingThread;
  Task added{worker, std::packaged_task<void()>(std::move(task)), {}};
  added.done = added.work.get_future();
  tasks_.push_back(std::move(added));
  return static_cast<int>(tasks_.size()) - 1;
}

void MarchTasks::Start() {
  for (int w = 0; w < workerCount_; ++w) {
    std::vector<std::packaged_task<void()>*> mine;
    for (Task& task : tasks_)
      if (task.worker == w) mine.push_back(&task.work);
    if (mine.empty()) continue;
    workers_.emplace_back([mine] {
      for (std::packaged_task<void()>* work : mine) (*work)();
    });
  }
}

void MarchTasks::Wait(int task) {
  Task& t = tasks_.at(static_cast<std::size_t>(task));
  if (t.worker == kCallingThread && t.work.valid()) {
    // Moving the work out leaves t.work invalid, so it cannot run a second time.
    std::packaged_task<void()> work = std::move(t.work);
    work();
  }
  t.done.get();
}
