/*
 * Puts counting wrappers in place of the C allocation functions, notes which calls come from
 * inside the SDL library, and passes each on to glibc. While recording is on, Count also lets
 * Record keep the caller's stack in a fixed table. RecordStacks takes a snapshot of that table
 * when switched on, DropRecentStacks returns to it, and PrintStacks resolves, sorts, prints and
 * empties the table. NoteBackendLibrary has to run before SDL's share can be told apart. The
 * totals are atomic; the table is plain data for one recording thread.
 */
#include "alloc_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>
#include <string>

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
// SDL's executable addresses, the upper end excluded. Both stay zero until FindSdl fills them, and
// until then no caller falls in the range, so everything counts as ours.
std::atomic<uintptr_t> g_backendLo{0}, g_backendHi{0};

// Caller stacks of our allocations while recording (one thread: the benchmark's).
constexpr int kDepth = 40;
constexpr int kStacks = 512;
struct Stack {
  void* pcs[kDepth];
  int depth;
  long count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
long g_unrecorded = 0;
bool g_recording = false;
// The table as it stood when recording was last switched on, for DropRecentStacks.
long g_savedCounts[kStacks];
int g_savedStackCount = 0;
long g_savedUnrecorded = 0;
bool g_recordBackend = false;  // VEXLOR_BENCH_STACKS=sdl: SDL's own allocations instead of ours
thread_local bool t_inside = false;

void Record() {
  // backtrace may itself allocate, which comes back here through malloc and Count; the thread's
  // flag ends that recursion.
  if (t_inside) return;
  t_inside = true;
  void* pcs[kDepth + 2];
  int n = backtrace(pcs, kDepth + 2) - 2;  // without Record and the malloc wrapper
  if (n > 0) {
    int i = 0;
    // A stack is known only if its depth and every return address match; for a new one i ends at
    // g_stackCount, the next free slot. Once the table is full, known stacks are still counted and
    // new ones only raise g_unrecorded.
    for (; i < g_stackCount; ++i)
      if (g_stacks[i].depth == n && std::memcmp(g_stacks[i].pcs, pcs + 2, sizeof(void*) * size_t(n)) == 0) break;
    if (i < g_stackCount)
      ++g_stacks[i].count;
    else if (g_stackCount < kStacks) {
      std::memcpy(g_stacks[i].pcs, pcs + 2, sizeof(void*) * size_t(n));
      g_stacks[i].depth = n;
      g_stacks[i].count = 1;
      ++g_stackCount;
    } else
      ++g_unrecorded;
  }
  t_inside = false;
}

inline void Count(const void* caller) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto pc = reinterpret_cast<uintptr_t>(caller);
  bool backend = pc >= g_backendLo.load(std::memory_order_relaxed) && pc < g_backendHi.load(std::memory_order_relaxed);
  if (backend) g_backend.fetch_add(1, std::memory_order_relaxed);
  if (g_recording && backend == g_recordBackend) Record();
}

// "function at file:line" for each return address, through one addr2line run per module.
std::map<void*, std::string> ResolveAll(const std::map<void*, std::string>& wanted) {
  std::map<void*, std::string> out;
  std::map<std::string, std::vector<std::pair<void*, unsigned long>>> byModule;
  for (auto& [pc, unused] : wanted) {
    Dl_info info;
    if (!dladdr(pc, &info) || !info.dli_fname) {
      out[pc] = "?";
      continue;
    }
    // A return address points just past its call, so one is taken off to land inside the call
    // instruction: pc 0x5235 in a module based at 0x5000 gives 0x234.
    auto off = reinterpret_cast<uintptr_t>(pc) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    byModule[info.dli_fname].push_back({pc, static_cast<unsigned long>(off)});
  }
  for (auto& [module, pcs] : byModule) {
    char list[] = "/tmp/vexlor_stacks_XXXXXX";
    int fd = mkstemp(list);
    if (fd < 0) continue;
    if (FILE* f = fdopen(fd, "w")) {
      for (auto& [pc, off] : pcs) std::fprintf(f, "0x%lx\n", off);
      std::fclose(f);
    }
    std::string cmd = "addr2line -C -f -i -a -e '" + module + "' < " + list;
    // -a prints each address before its lines, so the answers can be matched up.
    std::vector<std::string> answers;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char line[4096];
      while (std::fgets(line, sizeof line, p)) {
        line[std::strcspn(line, "\n")] = 0;
        // A 64-bit address line is "0x" and 16 digits, 18 characters in all, and opens a new
        // answer. The function and position lines after it, inlined callers too, are joined into
        // that answer.
        if (std::strncmp(line, "0x", 2) == 0 && std::strlen(line) == 18) {
          answers.emplace_back();
          continue;
        }
        if (answers.empty()) continue;
        if (!answers.back().empty()) answers.back() += " | ";
        answers.back() += line;
      }
      pclose(p);
    }
    unlink(list);
    // Answers come in the order the offsets were written, so the index pairs them; an address
    // without an answer shows its module's path.
    for (size_t i = 0; i < pcs.size(); ++i)
      out[pcs[i].first] = i < answers.size() && !answers[i].empty() ? answers[i] : module;
  }
  return out;
}

int FindSdl(dl_phdr_info* info, size_t, void*) {
  // Zero lets dl_iterate_phdr go on to the next module; the 1 at the end stops it at the first
  // match.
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
bool StacksWanted() { return getenv("VEXLOR_BENCH_STACKS") != nullptr; }
void RecordStacks(bool on) {
  if (on && !g_recording) {
    const char* which = getenv("VEXLOR_BENCH_STACKS");
    g_recordBackend = which && std::strcmp(which, "sdl") == 0;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before anything is recorded
  }
  if (on) {
    // Taken on every call with on set, even while already recording, so the point DropRecentStacks
    // returns to moves forward each time.
    for (int i = 0; i < g_stackCount; ++i) g_savedCounts[i] = g_stacks[i].count;
    g_savedStackCount = g_stackCount;
    g_savedUnrecorded = g_unrecorded;
  }
  g_recording = on;
}
void DropRecentStacks() {
  // New stacks are appended behind the saved ones, so restoring the counts and the length is
  // enough: with 3 saved and 5 now, the last 2 fall away.
  for (int i = 0; i < g_savedStackCount; ++i) g_stacks[i].count = g_savedCounts[i];
  g_stackCount = g_savedStackCount;
  g_unrecorded = g_savedUnrecorded;
}
void PrintStacks(long frames) {
  bool was = g_recording;
  // Resolving allocates for its maps and strings; with recording on, those calls could enter the
  // table while it is being read.
  g_recording = false;
  std::map<void*, std::string> wanted;  // stacks share most of their callers
  for (int i = 0; i < g_stackCount; ++i)
    for (int d = 0; d < g_stacks[i].depth; ++d) wanted[g_stacks[i].pcs[d]];
  std::map<void*, std::string> resolved = ResolveAll(wanted);
  auto resolve = [&resolved](void* pc) -> const std::string& { return resolved[pc]; };
  for (int i = 0; i < g_stackCount; ++i)
    for (int j = i + 1; j < g_stackCount; ++j)
      if (g_stacks[j].count > g_stacks[i].count) std::swap(g_stacks[i], g_stacks[j]);
  std::fprintf(stderr, "allocation stacks over %ld frames (%d stacks, %ld unrecorded)\n", frames, g_stackCount,
               g_unrecorded);
  for (int i = 0; i < g_stackCount; ++i) {
    std::fprintf(stderr, "%ld allocations (%.2f a frame):\n", g_stacks[i].count,
                 double(g_stacks[i].count) / double(frames ? frames : 1));
    for (int d = 0; d < g_stacks[i].depth; ++d) std::fprintf(stderr, "    %s\n", resolve(g_stacks[i].pcs[d]).c_str());
  }
  g_stackCount = 0;
  g_unrecorded = 0;
  g_recording = was;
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
  // The alignment must be a power of two, which has no bit in common with itself minus one: 16 &
  // 15 is 0, but 24 & 23 is 16 and is refused.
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
  // Rounds up to whole pages: with 4096-byte pages, 5000 gives 9095 / 4096 = 2 pages, or 8192
  // bytes.
  return __libc_memalign(page, (n + page - 1) / page * page);
}
// Left uncounted, so the totals are allocations made, not blocks still held.
void free(void* p) { __libc_free(p); }
}
#endif
