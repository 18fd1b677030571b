#include "alloc_counter.h"

#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// glibc's own entry points: the counting wrappers below forward to them.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_backend{0};
std::atomic<uintptr_t> g_backendLo{0}, g_backendHi{0};

inline void Count(const void* caller) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto pc = reinterpret_cast<uintptr_t>(caller);
  if (pc >= g_backendLo.load(std::memory_order_relaxed) && pc < g_backendHi.load(std::memory_order_relaxed))
    g_backend.fetch_add(1, std::memory_order_relaxed);
}

int FindSdl(dl_phdr_info* info, size_t, void*) {
  if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libSDL2-2.0")) return 0;
  uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    uintptr_t a = info->dlpi_addr + ph.p_vaddr;
    if (a < lo) lo = a;
    if (a + ph.p_memsz > hi) hi = a + ph.p_memsz;
  }
  if (hi > lo) {
    g_backendLo = lo;
    g_backendHi = hi;
  }
  return 1;
}
}  // namespace

namespace bench {
long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
long BackendAllocations() { return g_backend.load(std::memory_order_relaxed); }
void NoteBackendLibrary() {
  if (g_backendHi.load() == 0) dl_iterate_phdr(FindSdl, nullptr);
}
}  // namespace bench

#if defined(__SANITIZE_ADDRESS__)
#define VEXLOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXLOR_SANITIZED 1
#endif
#endif

// The C allocator itself, so C libraries (SQLite, SDL, Box2D's C++ news) are counted too. Under
// the sanitizers their allocator owns malloc, and nothing is counted.
#ifndef VEXLOR_SANITIZED
extern "C" {
void* malloc(size_t n) {
  Count(__builtin_return_address(0));
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  Count(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  Count(__builtin_return_address(0));
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  Count(__builtin_return_address(0));
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  Count(__builtin_return_address(0));
  if (alignment < sizeof(void*) || (alignment & (alignment - 1))) return EINVAL;
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t n) {
  Count(__builtin_return_address(0));
  return __libc_memalign(size_t(sysconf(_SC_PAGESIZE)), n);
}
void* pvalloc(size_t n) {
  Count(__builtin_return_address(0));
  size_t page = size_t(sysconf(_SC_PAGESIZE));
  return __libc_memalign(page, (n + page - 1) / page * page);
}
void free(void* p) { __libc_free(p); }
}
#endif
