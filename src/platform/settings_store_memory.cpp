// The in-memory store (tests, and the fallback before a real one is installed).
#include <cstdlib>

#include "platform/engine.h"
#include "platform/settings_store.h"

namespace vx {

namespace {
// Each getter checks the stored type as well as the key and returns the default on a mismatch,
// without converting: after SetInt("k", 3), GetFloat("k", 0.5f) gives 0.5, though HasKey("k") is
// true.
class MemoryStore : public SettingsStore {
 public:
  int GetInt(const std::string& k, int d) override {
    auto it = values_.find(k);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
  }
  float GetFloat(const std::string& k, float d) override {
    auto it = values_.find(k);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d;
  }
  std::string GetString(const std::string& k, const std::string& d) override {
    auto it = values_.find(k);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : d;
  }
  // Replaces any earlier value under the key, whatever its type, so a key holds one type at a
  // time.
  void SetInt(const std::string& k, int v) override { values_[k] = v; }
  void SetFloat(const std::string& k, float v) override { values_[k] = v; }
  void SetString(const std::string& k, const std::string& v) override { values_[k] = v; }
  bool HasKey(const std::string& k) override { return values_.count(k) > 0; }
  void DeleteKey(const std::string& k) override { values_.erase(k); }
  void DeleteAll() override { values_.clear(); }
  // Returns a copy, so later changes do not show in it.
  std::map<std::string, Value> All() override { return values_; }

 private:
  std::map<std::string, Value> values_;
};
}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::make_unique<MemoryStore>(); }
SettingsStore& SettingsStore::Current() { return Engine::Current().settings(); }
void SettingsStore::Install(std::unique_ptr<SettingsStore> store) {
  // Null installs a fresh, empty in-memory store, so the engine is not handed a null one.
  Engine::Current().InstallSettings(store ? std::move(store) : InMemory());
}

std::string SettingsStore::DefaultDataDir() {
  // A variable set to an empty string counts as unset; otherwise the result would be "/vexlor" at
  // the root.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vexlor";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vexlor";
  // Relative to the working directory, used when neither variable helps.
  return "./vexlor-data";
}

}  // namespace vx
