// How fast the SQLite settings store writes through and reads back, on a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed at the end of the run.
struct TempStore {
  TempStore() {
    std::string tmpl = (fs::temp_directory_path() / "vexlor-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
    store = vx::SettingsStore::OpenSqlite(dir.string());
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<vx::SettingsStore> store;
};

// The game writes a few dozen distinct keys; cycle over that many.
std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Key" + std::to_string(i));
  return keys;
}

void BM_SqliteSetInt(benchmark::State& state) {
  TempStore t;
  auto keys = Keys(64);
  int i = 0;
  for (auto _ : state) {
    t.store->SetInt(keys[static_cast<size_t>(i) & 63], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetFloat(benchmark::State& state) {
  TempStore t;
  auto keys = Keys(64);
  int i = 0;
  for (auto _ : state) {
    t.store->SetFloat(keys[static_cast<size_t>(i) & 63], static_cast<float>(i) * 0.5f);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetFloat);

void BM_SqliteGetInt(benchmark::State& state) {
  TempStore t;
  auto keys = Keys(64);
  for (int i = 0; i < 64; ++i) t.store->SetInt(keys[static_cast<size_t>(i)], i);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.store->GetInt(keys[static_cast<size_t>(i) & 63], -1));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt);

// A missing key: what a fresh install pays on every property read.
void BM_SqliteGetIntMissing(benchmark::State& state) {
  TempStore t;
  for (auto _ : state) benchmark::DoNotOptimize(t.store->GetInt("NeverWritten", 7));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetIntMissing);

}  // namespace
