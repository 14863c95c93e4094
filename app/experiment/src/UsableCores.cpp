#include "experiment/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  // A mask wider than cpu_set_t (more than 1024 CPUs): the machine's count.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
