#pragma once

// The CPUs this process may run on (its affinity mask, as taskset or a
// container sets it), at least 1. std::thread::hardware_concurrency() counts
// the machine's CPUs instead, including those the process is kept off.
int UsableCores();
