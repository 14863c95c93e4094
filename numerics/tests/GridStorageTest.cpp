// The grids' storage: a large array has pages of its own and hands them back
// to the system when it is freed, and pages the system refuses are an error,
// never an address to write to.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <new>

#include "numerics/MyTypes.h"

namespace {

constexpr std::size_t kLargeArrayBytes = std::size_t{4} << 20;

// Whether every page of the kLargeArrayBytes from `start` is mapped: mincore
// fails with ENOMEM where a page is not. It allocates nothing, so nothing can
// be mapped anew between a free and the question.
bool LargeArrayMapped(const void* start) {
  std::array<unsigned char, kLargeArrayBytes / 4096 + 1> residency{};  // pages of 4 KiB or more
  return mincore(const_cast<void*>(start), kLargeArrayBytes, residency.data()) == 0;
}

// Lets this process map only `headroom` bytes more than it has mapped now.
void LimitAddressSpace(std::size_t headroom) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;  // the size of the address space in use, in pages
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + headroom;
  setrlimit(RLIMIT_AS, &limit);
}

// The window frees a run's arrays when the next run has succeeded; pages kept
// after that would pile up with every run.
TEST(GridStorage, ALargeArrayHandsItsPagesBackWhenFreed) {
  const void* start = nullptr;
  {
    const TGridArray large(kLargeArrayBytes / sizeof(double), 1.0);
    start = large.data();
    ASSERT_TRUE(LargeArrayMapped(start));
  }
  EXPECT_FALSE(LargeArrayMapped(start));
}

// In a child process whose address space can grow by 64 MiB only, an array
// of 1 GiB cannot have its pages: std::bad_alloc, as from the heap.
TEST(GridStorageDeathTest, PagesTheSystemRefusesAreBadAlloc) {
  EXPECT_EXIT(
      {
        LimitAddressSpace(std::size_t{64} << 20);
        try {
          const TGridArray refused(std::size_t{1} << 27);
          std::_Exit(1);
        } catch (const std::bad_alloc&) {
          std::_Exit(0);
        }
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
