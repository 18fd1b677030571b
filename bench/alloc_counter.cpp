#include "alloc_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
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

// Stacks seen while recording, in a fixed table: the hook must not allocate itself.
constexpr int kDepth = 64;
constexpr int kStacks = 8192;
struct Stack {
  long count;
  int depth;
  void* pcs[kDepth];
};
Stack g_stacks[kStacks];
std::atomic<bool> g_record{false};
std::atomic<long> g_dropped{0};
thread_local bool t_inHook = false;

void Record() {
  t_inHook = true;
  void* pcs[kDepth + 2];
  int n = backtrace(pcs, kDepth + 2);
  // Skip Record and Count's caller frame (the malloc wrapper).
  int skip = n > 2 ? 2 : 0;
  int depth = n - skip;
  uintptr_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<uintptr_t>(pcs[skip + i])) * 1099511628211ull;
  for (int probe = 0; probe < kStacks; ++probe) {
    Stack& s = g_stacks[(h + uintptr_t(probe)) % kStacks];
    if (s.count == 0) {
      s.depth = depth;
      std::memcpy(s.pcs, pcs + skip, sizeof(void*) * size_t(depth));
      s.count = 1;
      t_inHook = false;
      return;
    }
    if (s.depth == depth && std::memcmp(s.pcs, pcs + skip, sizeof(void*) * size_t(depth)) == 0) {
      ++s.count;
      t_inHook = false;
      return;
    }
  }
  g_dropped.fetch_add(1);
  t_inHook = false;
}

inline void Count(const void* caller) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto pc = reinterpret_cast<uintptr_t>(caller);
  if (pc >= g_backendLo.load(std::memory_order_relaxed) && pc < g_backendHi.load(std::memory_order_relaxed))
    g_backend.fetch_add(1, std::memory_order_relaxed);
  if (g_record.load(std::memory_order_relaxed) && !t_inHook) Record();
}

// Where a return address sits: its module and the address addr2line wants in that module.
struct Site {
  std::string module;
  unsigned long offset = 0;
  std::string symbol;
};
Site Locate(void* pc) {
  Site site;
  Dl_info info{};
  link_map* map = nullptr;
  uintptr_t call = reinterpret_cast<uintptr_t>(pc) - 1;  // the call, not the return
  if (dladdr1(reinterpret_cast<void*>(call), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map &&
      info.dli_fname) {
    site.module = info.dli_fname;
    site.offset = static_cast<unsigned long>(call - map->l_addr);
    site.symbol = info.dli_sname ? info.dli_sname : "??";
  }
  return site;
}

// Template arguments and parameter lists cut out: "a::b<...>::c(...) at file:line".
std::string Shorten(const std::string& line) {
  std::string out;
  int angle = 0, paren = 0;
  size_t at = line.rfind(" at ");
  std::string name = at == std::string::npos ? line : line.substr(0, at);
  for (char c : name) {
    if (c == '<' && paren == 0) {
      if (angle++ == 0) out += "<>";
      continue;
    }
    if (c == '>' && paren == 0 && angle > 0) {
      --angle;
      continue;
    }
    if (angle > 0) continue;
    if (c == '(') {
      if (paren++ == 0) out += "()";
      continue;
    }
    if (c == ')' && paren > 0) {
      --paren;
      continue;
    }
    if (paren > 0) continue;
    out += c;
  }
  if (at != std::string::npos) out += line.substr(at);
  return out;
}

// addr2line once per module over every address of that module: "function at file:line", with
// the functions inlined there.
std::map<std::pair<std::string, unsigned long>, std::string> ResolveAll(const std::vector<Site>& sites) {
  std::map<std::string, std::vector<unsigned long>> byModule;
  for (const Site& s : sites)
    if (!s.module.empty()) byModule[s.module].push_back(s.offset);
  std::map<std::pair<std::string, unsigned long>, std::string> out;
  for (auto& [module, offsets] : byModule) {
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    std::string list = "/tmp/vexlor-alloc-stacks-" + std::to_string(getpid());
    if (FILE* f = std::fopen(list.c_str(), "w")) {
      for (unsigned long o : offsets) std::fprintf(f, "0x%lx\n", o);
      std::fclose(f);
    }
    std::string cmd = "addr2line -a -f -C -i -p -e '" + module + "' < " + list + " 2>/dev/null";
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      unsigned long current = 0;
      bool have = false;
      while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        while (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("0x", 0) == 0) {
          size_t colon = line.find(": ");
          current = std::stoul(line.substr(0, colon), nullptr, 16);
          have = true;
          out[{module, current}] = Shorten(colon == std::string::npos ? line : line.substr(colon + 2));
        } else if (have && line.find("/usr/include/") == std::string::npos) {
          // Inlined into this frame: kept when it is the project's own code.
          out[{module, current}] += "\n      " + Shorten(line);
        }
      }
      pclose(p);
    }
    std::remove(list.c_str());
  }
  return out;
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
void RecordStacks(bool on) {
  if (on) {
    // backtrace() loads its unwinder on first use, which allocates: do that outside the record.
    void* warm[4];
    t_inHook = true;
    backtrace(warm, 4);
    t_inHook = false;
  }
  g_record.store(on);
}
void DumpStacks(const char* path, double perFrameDivisor) {
  bool was = g_record.exchange(false);
  std::vector<const Stack*> seen;
  for (const Stack& s : g_stacks)
    if (s.count > 0) seen.push_back(&s);
  std::sort(seen.begin(), seen.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
  std::vector<Site> sites;
  for (const Stack* s : seen)
    for (int i = 0; i < s->depth; ++i) sites.push_back(Locate(s->pcs[i]));
  auto names = ResolveAll(sites);
  // Each stack's frames as text, up to the benchmark's own frame; the stacks under a scene load
  // (the level's last frame loads the next scene) are only counted.
  std::vector<std::pair<const Stack*, std::vector<std::string>>> shown;
  long sceneLoads = 0;
  size_t next = 0;
  for (const Stack* s : seen) {
    std::vector<std::string> lines;
    bool load = false, done = false;
    for (int i = 0; i < s->depth; ++i) {
      const Site& site = sites[next++];
      if (done) continue;
      auto it = names.find({site.module, site.offset});
      bool known = it != names.end() && it->second.rfind("??", 0) != 0;
      lines.push_back(known ? it->second : site.symbol + " in " + site.module);
      load = load || lines.back().find("LoadSceneNow") != std::string::npos ||
             lines.back().find("LoadSceneFile") != std::string::npos;
      done = lines.back().find("LevelFrame") != std::string::npos;
    }
    if (load)
      sceneLoads += s->count;
    else
      shown.emplace_back(s, std::move(lines));
  }
  if (FILE* f = std::fopen(path, "w")) {
    long total = 0;
    for (auto& [s, lines] : shown) total += s->count;
    std::fprintf(f, "%ld allocations in %zu stacks (%.3f per frame), %ld not kept, %ld under a scene load left out\n\n",
                 total, shown.size(), perFrameDivisor > 0 ? double(total) / perFrameDivisor : 0.0, g_dropped.load(),
                 sceneLoads);
    // The first frame of the project's own code, summed over stacks, then each stack: its two
    // innermost frames and the project's frames.
    std::string src = VEXLOR_SOURCE_ASSETS;
    src = src.substr(0, src.rfind('/')) + "/src/";
    auto own = [&src](const std::string& line) { return line.find(src) != std::string::npos; };
    std::map<std::string, long> byCaller;
    for (auto& [s, lines] : shown) {
      std::string caller = "(no project frame)";
      for (const std::string& frame : lines) {
        // A frame's text holds the functions inlined there, one a line: the first of ours counts.
        size_t from = 0;
        while (from < frame.size()) {
          size_t to = frame.find('\n', from);
          std::string line = frame.substr(from, to == std::string::npos ? std::string::npos : to - from);
          if (own(line)) {
            caller = line.substr(line.find_first_not_of(' '));
            break;
          }
          from = to == std::string::npos ? frame.size() : to + 1;
        }
        if (caller[0] != '(') break;
      }
      byCaller[caller] += s->count;
    }
    std::vector<std::pair<long, std::string>> callers;
    for (auto& [caller, count] : byCaller) callers.emplace_back(count, caller);
    std::sort(callers.rbegin(), callers.rend());
    for (auto& [count, caller] : callers)
      std::fprintf(f, "%8ld %8.4f  %s\n", count, perFrameDivisor > 0 ? double(count) / perFrameDivisor : 0.0, caller.c_str());
    std::fprintf(f, "\n");
    for (auto& [s, lines] : shown) {
      std::fprintf(f, "== %ld (%.4f per frame)\n", s->count, perFrameDivisor > 0 ? double(s->count) / perFrameDivisor : 0.0);
      for (size_t i = 0; i < lines.size(); ++i)
        if (i < 2 || own(lines[i])) std::fprintf(f, "  %s\n", lines[i].c_str());
      std::fprintf(f, "\n");
    }
    std::fclose(f);
  }
  for (Stack& s : g_stacks) s.count = 0;
  g_dropped = 0;
  g_record.store(was);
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
