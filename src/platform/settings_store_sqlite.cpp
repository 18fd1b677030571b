// The SQLite-backed store: one table, every set committed before it returns. WAL with
// synchronous=NORMAL keeps a committed set through a killed process (the OS still holds the
// write); only a power cut can lose the last few, which is fine for game progress.
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace vx {

namespace {

namespace fs = std::filesystem;

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// Owns one prepared statement; reset after every use so it holds no read lock between calls.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }
  bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets and clears bindings when a lookup or write is done, whatever path it leaves by.
class Use {
 public:
  explicit Use(const Statement& s) : stmt_(s.get()) {}
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

void CloseDb(sqlite3* db) {
  if (db) sqlite3_close_v2(db);
}

class SqliteStore : public SettingsStore {
 public:
  SqliteStore(sqlite3* db, std::string path) : conn_(db), db_(db), path_(std::move(path)) {}

  // Prepares every statement; false leaves the store unusable.
  bool PrepareAll() {
    return get_.Prepare(db_, "SELECT kind, value FROM settings WHERE key = ?1") &&
           set_.Prepare(db_,
                        "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           has_.Prepare(db_, "SELECT 1 FROM settings WHERE key = ?1") &&
           delete_.Prepare(db_, "DELETE FROM settings WHERE key = ?1") &&
           deleteAll_.Prepare(db_, "DELETE FROM settings") && all_.Prepare(db_, "SELECT key, kind, value FROM settings");
  }

  int GetInt(const std::string& k, int d) override {
    Use q(get_);
    if (!Find(*q, k, kKindInt)) return d;
    return sqlite3_column_int(*q, 1);
  }
  float GetFloat(const std::string& k, float d) override {
    Use q(get_);
    if (!Find(*q, k, kKindFloat)) return d;
    return static_cast<float>(sqlite3_column_double(*q, 1));
  }
  std::string GetString(const std::string& k, const std::string& d) override {
    Use q(get_);
    if (!Find(*q, k, kKindString)) return d;
    return ColumnText(*q, 1);
  }

  void SetInt(const std::string& k, int v) override {
    Use q(set_);
    BindKeyKind(*q, k, kKindInt);
    sqlite3_bind_int(*q, 3, v);
    Step(*q, "set", k);
  }
  void SetFloat(const std::string& k, float v) override {
    Use q(set_);
    BindKeyKind(*q, k, kKindFloat);
    sqlite3_bind_double(*q, 3, static_cast<double>(v));
    Step(*q, "set", k);
  }
  void SetString(const std::string& k, const std::string& v) override {
    Use q(set_);
    BindKeyKind(*q, k, kKindString);
    sqlite3_bind_text(*q, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    Step(*q, "set", k);
  }

  bool HasKey(const std::string& k) override {
    Use q(has_);
    BindText(*q, 1, k);
    int rc = sqlite3_step(*q);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("read", k);
    return rc == SQLITE_ROW;
  }
  void DeleteKey(const std::string& k) override {
    Use q(delete_);
    BindText(*q, 1, k);
    Step(*q, "delete", k);
  }
  void DeleteAll() override {
    Use q(deleteAll_);
    Step(*q, "clear", "*");
  }

  std::map<std::string, Value> All() override {
    std::map<std::string, Value> out;
    Use q(all_);
    int rc;
    while ((rc = sqlite3_step(*q)) == SQLITE_ROW) {
      std::string key = ColumnText(*q, 0);
      std::string kind = ColumnText(*q, 1);
      if (kind == kKindInt) out[key] = sqlite3_column_int(*q, 2);
      else if (kind == kKindFloat) out[key] = static_cast<float>(sqlite3_column_double(*q, 2));
      else if (kind == kKindString) out[key] = ColumnText(*q, 2);
      else WarnBadKind(key, kind);
    }
    if (rc != SQLITE_DONE) ReportFailure("read", "*");
    return out;
  }

 private:
  static std::string ColumnText(sqlite3_stmt* q, int col) {
    const unsigned char* t = sqlite3_column_text(q, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(q, col))) : std::string();
  }
  static void BindText(sqlite3_stmt* q, int index, const std::string& s) {
    sqlite3_bind_text(q, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  static void BindKeyKind(sqlite3_stmt* q, const std::string& k, const char* kind) {
    BindText(q, 1, k);
    sqlite3_bind_text(q, 2, kind, -1, SQLITE_STATIC);
  }

  // Steps the lookup; true when the key holds a value of the wanted kind. A value of another
  // kind reads as missing, the same as the in-memory store.
  bool Find(sqlite3_stmt* q, const std::string& k, const char* kind) {
    BindText(q, 1, k);
    int rc = sqlite3_step(q);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
      ReportFailure("read", k);
      return false;
    }
    std::string stored = ColumnText(q, 0);
    if (stored == kind) return true;
    if (stored != kKindInt && stored != kKindFloat && stored != kKindString) WarnBadKind(k, stored);
    return false;
  }

  void Step(sqlite3_stmt* q, const char* what, const std::string& k) {
    if (sqlite3_step(q) != SQLITE_DONE) ReportFailure(what, k);
  }

  void ReportFailure(const char* what, const std::string& k) {
    Log::Error("Settings store " + path_ + ": " + what + " of key \"" + k + "\" failed: " + sqlite3_errmsg(db_));
  }
  void WarnBadKind(const std::string& k, const std::string& kind) {
    Log::Warning("Settings store " + path_ + ": key \"" + k + "\" has unknown kind \"" + kind + "\", read as missing");
  }

  // Declared first so it closes after every statement below is finalized.
  struct Connection {
    explicit Connection(sqlite3* d) : db(d) {}
    ~Connection() { CloseDb(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* db;
  } conn_;
  sqlite3* db_;
  std::string path_;
  Statement get_, set_, has_, delete_, deleteAll_, all_;
};

// Runs a statement that yields at most one text cell; nullopt on error.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string* error) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    return std::nullopt;
  }
  std::string out;
  int rc = sqlite3_step(q);
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(q, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
  } else if (rc != SQLITE_DONE) {
    *error = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    return std::nullopt;
  }
  sqlite3_finalize(q);
  return out;
}

// Log lines stay one line; quick_check reports span several.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  if (text.size() > 200) text = text.substr(0, 200) + "...";
  return text;
}

// Checks the settings table: absent (fresh file) is created, anything but our three columns
// with key as the primary key is a wrong schema.
bool EnsureSchema(sqlite3* db, std::string* error) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('settings')", -1, &q, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    return false;
  }
  std::set<std::string> columns;
  bool keyIsPrimary = false;
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* n = sqlite3_column_text(q, 0);
    std::string name = n ? reinterpret_cast<const char*>(n) : "";
    columns.insert(name);
    if (name == "key" && sqlite3_column_int(q, 1) == 1) keyIsPrimary = true;
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  if (columns.empty()) {
    char* msg = nullptr;
    if (sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)", nullptr,
                     nullptr, &msg) != SQLITE_OK) {
      *error = msg ? msg : sqlite3_errmsg(db);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }
  if (columns != std::set<std::string>{"key", "kind", "value"} || !keyIsPrimary) {
    *error = "wrong schema of table settings";
    return false;
  }
  return true;
}

// Opens and checks the file; nullptr with the reason when it is unusable. *locked tells a file
// that another process holds from one that is damaged.
std::unique_ptr<SqliteStore> TryOpen(const std::string& path, std::string* error, bool* locked) {
  *locked = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseDb(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game holding the file briefly should not count as damage.
  sqlite3_busy_timeout(db, 2000);
  auto fail = [&](std::string why) -> std::unique_ptr<SqliteStore> {
    *error = std::move(why);
    int code = sqlite3_errcode(db);
    *locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    CloseDb(db);
    return nullptr;
  };
  std::string err;
  auto check = QueryText(db, "PRAGMA quick_check", &err);
  if (!check) return fail(err);
  if (*check != "ok") return fail("quick check failed: " + OneLine(*check));
  // Schema before journal mode: switching to WAL rewrites the header, and a file we are about
  // to move aside must keep its bytes.
  if (!EnsureSchema(db, &err)) return fail(err);
  auto mode = QueryText(db, "PRAGMA journal_mode=WAL", &err);
  if (!mode) return fail(err);
  if (*mode != "wal") Log::Warning("Settings store " + path + ": journal mode is " + *mode + ", not wal");
  if (!QueryText(db, "PRAGMA synchronous=NORMAL", &err)) return fail(err);
  if (sqlite3_db_readonly(db, "main") == 1) return fail("file is read-only");
  auto store = std::make_unique<SqliteStore>(db, path);
  if (!store->PrepareAll()) {
    // The store owns the connection now; it closes it.
    *error = sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

// A free name beside the bad file: never overwrite an earlier damaged copy.
std::string DamagedName(const std::string& path) {
  std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++i) name = base + "." + std::to_string(i);
  return name;
}

// Moves the file and its WAL companions aside together so the copy stays readable.
bool MoveAside(const std::string& path, const std::string& target, std::string* error) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string from = path + suffix;
    if (std::rename(from.c_str(), (target + suffix).c_str()) != 0 && errno != ENOENT) {
      *error = from + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::OpenSqlite(const std::string& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    Log::Error("Settings store: cannot create folder " + dataDir + (ec ? ": " + ec.message() : ": not a folder") +
               "; keeping settings in memory for this run");
    return InMemory();
  }
  std::string path = (fs::path(dataDir) / "settings.db").string();
  std::string error;
  bool locked = false;
  if (auto store = TryOpen(path, &error, &locked)) return store;
  if (locked) {
    // Busy is not damage: moving it aside would throw away good progress.
    Log::Error("Settings store " + path + " is locked by another process (" + error +
               "); keeping settings in memory for this run");
    return InMemory();
  }

  std::string target = DamagedName(path);
  std::string moveError;
  if (!MoveAside(path, target, &moveError)) {
    Log::Error("Settings store " + path + " is unusable (" + error + ") and could not be moved aside (" + moveError +
               "); keeping settings in memory for this run");
    return InMemory();
  }
  Log::Error("Settings store " + path + " is damaged (" + error + "); moved it to " + target + " and starting empty");
  std::string freshError;
  if (auto store = TryOpen(path, &freshError, &locked)) return store;
  Log::Error("Settings store " + path + ": a fresh store cannot be opened either (" + freshError +
             "); keeping settings in memory for this run");
  return InMemory();
}

}  // namespace vx
