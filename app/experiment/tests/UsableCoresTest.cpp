#include <gtest/gtest.h>
#include <sched.h>

#include "experiment/UsableCores.h"

namespace {

// Keeps the calling thread on some of the CPUs it may use, for as long as it
// lives, as taskset keeps a process.
class PinnedThread {
 public:
  explicit PinnedThread(int cpus) {
    CPU_ZERO(&before_);
    pinned_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
    if (!pinned_) return;
    cpu_set_t some;
    CPU_ZERO(&some);
    int left = cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && left > 0; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &some);
        --left;
      }
    pinned_ = left == 0 && sched_setaffinity(0, sizeof some, &some) == 0;
  }
  ~PinnedThread() {
    if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
  }
  PinnedThread(const PinnedThread&) = delete;
  PinnedThread& operator=(const PinnedThread&) = delete;
  bool Pinned() const { return pinned_; }

 private:
  cpu_set_t before_;
  bool pinned_ = false;
};

TEST(UsableCores, AreTheCpusTheProcessMayRunOn) {
  const int all = UsableCores();
  EXPECT_GE(all, 1);
  for (const int cpus : {1, 2}) {
    if (cpus > all) continue;
    const PinnedThread pinned(cpus);
    ASSERT_TRUE(pinned.Pinned());
    EXPECT_EQ(UsableCores(), cpus);
  }
  EXPECT_EQ(UsableCores(), all);
}

}  // namespace
