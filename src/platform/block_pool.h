// Small blocks for what the frame makes and drops over and over (routine frames, timer entries,
// stored callbacks): a block given back is kept for the next request of its size, and new
// blocks are cut from large slabs, so a level that reached its peak allocates nothing more.
#pragma once
#include <cstddef>
#include <new>

namespace vx::blocks {

// The largest block served from the slabs; bigger requests go to operator new.
constexpr std::size_t kMaxBlock = 2048;

// A block of at least n bytes, aligned for any ordinary type.
void* Take(std::size_t n);
// Gives back a block from Take(n), with the same n.
void Give(void* p, std::size_t n) noexcept;

// A standard allocator over the blocks, for node containers (std::list).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace vx::blocks
