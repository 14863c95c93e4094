#pragma once

#include <cstddef>
#include <new>

// Storage for grids and solutions. An array of a megabyte or more gets pages
// of its own from the system, asked for as huge pages where the system has
// them, and hands them back when it is freed: a run's arrays then cost few
// page faults, and a freed run leaves nothing resident behind it for the next
// one to pile onto. Smaller arrays come from the ordinary heap.
namespace grid_storage {
void* Allocate(std::size_t bytes);
void Deallocate(void* memory, std::size_t bytes) noexcept;
}  // namespace grid_storage

template <class T>
struct GridAllocator {
  using value_type = T;

  GridAllocator() noexcept = default;
  template <class U>
  GridAllocator(const GridAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(grid_storage::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { grid_storage::Deallocate(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const GridAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const GridAllocator<U>&) const noexcept {
    return false;
  }
};
