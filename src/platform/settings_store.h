// The persistent key-value settings store: int, float and string values by key, written through
// to SQLite on every set. A damaged store is moved aside and the game runs on defaults; a store
// that cannot be written is read and played on, with the changes kept in memory until it can.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace vx {

class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  virtual ~SettingsStore() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.f) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every stored key with its value (the report prints them).
  virtual std::map<std::string, Value> All() = 0;
  // Keys whose latest value is held only in memory: the file could not take it (a read-only
  // folder, a full disk, a file another program holds) and the store writes it at its next chance.
  virtual std::set<std::string> Unsaved() { return {}; }

  // The running engine's store (there must be one): an in-memory one until Install is called.
  static SettingsStore& Current();
  // Replaces the running engine's store; it lives until the next Install or the engine's end.
  static void Install(std::unique_ptr<SettingsStore> store);

  // $XDG_DATA_HOME/vexlor, else ~/.local/share/vexlor.
  static std::string DefaultDataDir();
  // Opens <dataDir>/settings.db (creating the folder). A damaged file is logged and renamed to
  // settings.db.damaged-<unix time> and a fresh store starts. A file that can be read but not
  // written (read-only folder, full disk, held by another program) is logged once and played on:
  // changes stay in memory and are written as soon as a later change gets through. A folder
  // another running copy of the game owns (settings.lock) is read and never written by this copy.
  // Never null.
  static std::unique_ptr<SettingsStore> OpenSqlite(const std::string& dataDir);
  static std::unique_ptr<SettingsStore> InMemory();
};

}  // namespace vx
