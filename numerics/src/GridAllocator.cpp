/*
 * Serves grid memory from operator new below 1 MiB and from private anonymous mappings from that
 * size up.
 */
#include "numerics/GridAllocator.h"

#include <sys/mman.h>

namespace {

constexpr std::size_t kOwnPagesFrom = std::size_t{1} << 20;

}  // namespace

namespace grid_storage {

void* Allocate(std::size_t bytes) {
  if (bytes < kOwnPagesFrom) return ::operator new(bytes);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: refused where there are none
#endif
  return memory;
}

// bytes must be the size passed to Allocate, since it alone decides between operator delete and
// munmap.
void Deallocate(void* memory, std::size_t bytes) noexcept {
  if (memory == nullptr) return;
  if (bytes < kOwnPagesFrom) {
    ::operator delete(memory);
    return;
  }
  munmap(memory, bytes);
}

}  // namespace grid_storage
