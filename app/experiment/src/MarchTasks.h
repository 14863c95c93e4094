#pragma once

#include <deque>
#include <functional>
#include <future>
#include <thread>
#include <vector>

// The marches of one run, each a task that a worker thread performs, or that
// the calling thread performs itself when it first waits for it. Each worker
// performs its tasks in the order they were added. Waiting for a task hands
// back its error, if it ended in one; every worker is joined before the tasks
// are destroyed, so a task may refer to the caller's storage.
class MarchTasks {
 public:
  static constexpr int kCallingThread = -1;

  explicit MarchTasks(int workerCount);
  ~MarchTasks();
  MarchTasks(const MarchTasks&) = delete;
  MarchTasks& operator=(const MarchTasks&) = delete;

  // worker is 0..workerCount-1, or kCallingThread; returns the task's index.
  int Add(int worker, std::function<void()> task);
  // Starts the workers; tasks added later run on the calling thread.
  void Start();
  // Returns when the task has completed; rethrows the error it ended in.
  void Wait(int task);

 private:
  struct Task {
    int worker;
    std::packaged_task<void()> work;
    std::future<void> done;
  };

  int workerCount_;
  std::deque<Task> tasks_;  // grows without moving the tasks the workers hold
  std::vector<std::thread> workers_;
};
