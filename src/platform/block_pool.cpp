#include "platform/block_pool.h"

#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define VX_BLOCKS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_BLOCKS_PLAIN 1
#endif
#endif

namespace vx::blocks {

#ifdef VX_BLOCKS_PLAIN
// Under the sanitizers every block is its own allocation, so a use after free is still caught.
void* Take(std::size_t n) { return ::operator new(n ? n : 1); }
void Give(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kMaxBlock / kGrain;
constexpr std::size_t kSlab = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex lock;
  FreeBlock* free[kClasses] = {};
  char* slab = nullptr;
  std::size_t left = 0;
};

Pool& Blocks() {
  // Never destroyed: routines of objects torn down at exit still give their blocks back.
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t n) { return (n + kGrain - 1) / kGrain - (n ? 1 : 0); }
}  // namespace

void* Take(std::size_t n) {
  if (n > kMaxBlock) return ::operator new(n);
  std::size_t c = ClassOf(n);
  Pool& pool = Blocks();
  std::lock_guard<std::mutex> hold(pool.lock);
  if (FreeBlock* b = pool.free[c]) {
    pool.free[c] = b->next;
    return b;
  }
  std::size_t size = (c + 1) * kGrain;
  if (pool.left < size) {
    // The rest of the old slab is cut into blocks of the smallest class rather than lost.
    while (pool.left >= kGrain) {
      auto* b = reinterpret_cast<FreeBlock*>(pool.slab);
      std::size_t k = pool.left / kGrain - 1;
      if (k >= kClasses) k = kClasses - 1;
      std::size_t cut = (k + 1) * kGrain;
      b->next = pool.free[k];
      pool.free[k] = b;
      pool.slab += cut;
      pool.left -= cut;
    }
    pool.slab = static_cast<char*>(::operator new(kSlab));
    pool.left = kSlab;
  }
  void* p = pool.slab;
  pool.slab += size;
  pool.left -= size;
  return p;
}

void Give(void* p, std::size_t n) noexcept {
  if (!p) return;
  if (n > kMaxBlock) {
    ::operator delete(p);
    return;
  }
  Pool& pool = Blocks();
  std::lock_guard<std::mutex> hold(pool.lock);
  auto* b = static_cast<FreeBlock*>(p);
  std::size_t c = ClassOf(n);
  b->next = pool.free[c];
  pool.free[c] = b;
}
#endif

}  // namespace vx::blocks
