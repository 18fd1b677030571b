// The SQLite-backed store: one table, every set committed before it returns. WAL with
// synchronous=NORMAL keeps a committed set through a killed process (the OS still holds the
// write); only a power cut can lose the last few, which is fine for game progress.
//
// When the file cannot take a write (read-only folder, full disk, another program holding it) the
// change waits in memory, reads see it, the trouble is logged once, and every later change tries
// again with everything that waits. Another running copy of the game owns the folder through an
// advisory lock on settings.lock; while it does, this copy reads the file and never writes it.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/block_pool.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace vx {

namespace {

namespace fs = std::filesystem;

// SQLite's own memory comes from the small-block pool, so the cursors and records a write makes
// and drops (five blocks a write) are reused rather than asked of malloc every time: this
// build of SQLite has no lookaside. Each block carries its size in front.
namespace sqlite_memory {
constexpr std::size_t kHeader = 16;  // keeps the block's own alignment

int Roundup(int n) { return (n + 15) & ~15; }
void* Malloc(int n) {
  std::size_t size = std::size_t(Roundup(n));
  char* b;
  try {
    b = static_cast<char*>(blocks::Take(size + kHeader));
  } catch (const std::bad_alloc&) {
    return nullptr;  // SQLite reports out of memory itself
  }
  *reinterpret_cast<std::size_t*>(b) = size;
  return b + kHeader;
}
int Size(void* p) { return p ? int(*reinterpret_cast<std::size_t*>(static_cast<char*>(p) - kHeader)) : 0; }
void Free(void* p) {
  if (!p) return;
  char* b = static_cast<char*>(p) - kHeader;
  blocks::Give(b, *reinterpret_cast<std::size_t*>(b) + kHeader);
}
void* Realloc(void* p, int n) {
  if (Roundup(n) == Size(p)) return p;
  void* q = Malloc(n);
  if (!q) return nullptr;
  std::memcpy(q, p, std::size_t(std::min(Size(p), n)));
  Free(p);
  return q;
}
int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

// Only before SQLite first starts; when something started it already (a test's file system),
// SQLite keeps malloc.
void Install() {
  static const bool installed = [] {
    static const sqlite3_mem_methods methods{&Malloc, &Free, &Realloc, &Size, &Roundup, &Init, &Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  (void)installed;
}
}  // namespace sqlite_memory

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

// The folder's ownership among copies of the game: an flock on settings.lock, held while the
// store lives. flock and SQLite's own fcntl locks do not touch each other.
class FolderLock {
 public:
  enum class State { Owned, OtherCopy, Unavailable };
  explicit FolderLock(const std::string& dataDir) {
    std::string path = (fs::path(dataDir) / "settings.lock").string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;  // a read-only folder without the file: nobody can own it
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      state_ = State::Owned;
      return;
    }
    if (errno == EWOULDBLOCK) state_ = State::OtherCopy;
    ::close(fd_);
    fd_ = -1;
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

// One open connection with its prepared statements.
class Connection {
  // Declared first so it closes after every statement below is finalized.
  struct Handle {
    sqlite3* db;
    ~Handle() { CloseDb(db); }
  } handle_;

 public:
  explicit Connection(sqlite3* db) : handle_{db}, db_(db) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool PrepareAll() {
    return get_.Prepare(db_, "SELECT kind, value FROM settings WHERE key = ?1") &&
           set_.Prepare(db_,
                        "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           has_.Prepare(db_, "SELECT 1 FROM settings WHERE key = ?1") &&
           delete_.Prepare(db_, "DELETE FROM settings WHERE key = ?1") &&
           deleteAll_.Prepare(db_, "DELETE FROM settings") && all_.Prepare(db_, "SELECT key, kind, value FROM settings");
  }
  sqlite3* db_;
  Statement get_, set_, has_, delete_, deleteAll_, all_;
};

using Value = SettingsStore::Value;

// What the store knows lives in blocks of the small-block pool, keys included, so a key first
// written in the middle of a level (its first win, a letter picked up) costs no allocation.
using PoolString = std::basic_string<char, std::char_traits<char>, blocks::Allocator<char>>;
struct KeyLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};
using KnownMap = std::map<PoolString, std::optional<Value>, KeyLess,
                          blocks::Allocator<std::pair<const PoolString, std::optional<Value>>>>;

class SqliteStore : public SettingsStore {
 public:
  // conn: a writable connection, or null when the file cannot be written for now (then values
  // holds what it could be read for). readOnly: another copy owns the folder; never write.
  SqliteStore(std::unique_ptr<Connection> conn, std::string path, std::unique_ptr<FolderLock> lock,
              std::map<std::string, Value> values, bool readOnly)
      : lock_(std::move(lock)), conn_(std::move(conn)), path_(std::move(path)), snapshot_(std::move(values)),
        readOnly_(readOnly), failing_(!conn_ && !readOnly) {
    if (conn_) ReadKnown();
  }

  int GetInt(const std::string& k, int d) override {
    auto v = Lookup(k, kKindInt);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : d;
  }
  float GetFloat(const std::string& k, float d) override {
    auto v = Lookup(k, kKindFloat);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : d;
  }
  std::string GetString(const std::string& k, const std::string& d) override {
    auto v = Lookup(k, kKindString);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : d;
  }

  void SetInt(const std::string& k, int v) override { Change(k, Value(v)); }
  void SetFloat(const std::string& k, float v) override { Change(k, Value(v)); }
  void SetString(const std::string& k, const std::string& v) override { Change(k, Value(v)); }

  bool HasKey(const std::string& k) override {
    if (auto it = pending_.find(k); it != pending_.end()) return it->second.has_value();
    if (pendingClear_) return false;
    if (!conn_) return snapshot_.count(k) > 0;
    if (auto it = known_.find(k); it != known_.end() && it->second) return true;
    if (complete_) return badKinds_.count(k) > 0;
    Use q(conn_->has_);
    BindText(*q, 1, k);
    int rc = sqlite3_step(*q);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadFailure(k);
    return rc == SQLITE_ROW;
  }
  void DeleteKey(const std::string& k) override { Change(k, std::nullopt); }
  void DeleteAll() override {
    pending_.clear();
    snapshot_.clear();
    known_.clear();
    badKinds_.clear();
    pendingClear_ = true;
    Flush();
  }

  std::map<std::string, Value> All() override {
    std::map<std::string, Value> out;
    if (!pendingClear_) out = conn_ ? ReadAll() : snapshot_;
    for (auto& [k, v] : pending_) {
      if (v) out[k] = *v;
      else out.erase(k);
    }
    return out;
  }

  std::set<std::string> Unsaved() override {
    std::set<std::string> out;
    for (auto& [k, v] : pending_)
      if (v) out.insert(k);
    return out;
  }

 private:
  static std::string ColumnText(sqlite3_stmt* q, int col) {
    const unsigned char* t = sqlite3_column_text(q, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(q, col))) : std::string();
  }
  // Not copied: every statement is reset (and its bindings cleared) before the text can go.
  static void BindText(sqlite3_stmt* q, int index, const std::string& s) {
    sqlite3_bind_text(q, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }

  // The newest value of a key: a change waiting in memory, else the file (or what was read of it).
  std::optional<Value> Lookup(const std::string& k, const char* kind) {
    if (auto it = pending_.find(k); it != pending_.end()) return it->second;
    if (pendingClear_) return std::nullopt;
    if (!conn_) {
      auto it = snapshot_.find(k);
      return it == snapshot_.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    // This copy owns the folder, so the file changes only through us: a key read once is known.
    if (auto it = known_.find(k); it != known_.end()) return OfKind(it->second, kind);
    if (complete_) {
      // Every row was read at the start: a key not known is not there.
      if (auto bad = badKinds_.find(k); bad != badKinds_.end()) {
        WarnBadKind(k, bad->second);
        known_.emplace(k, std::nullopt);
      }
      return std::nullopt;
    }
    Use q(conn_->get_);
    BindText(*q, 1, k);
    int rc = sqlite3_step(*q);
    if (rc == SQLITE_DONE) {
      known_.emplace(k, std::nullopt);
      return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
      ReportReadFailure(k);
      return std::nullopt;
    }
    std::string stored = ColumnText(*q, 0);
    if (stored != kKindInt && stored != kKindFloat && stored != kKindString) {
      WarnBadKind(k, stored);
      known_.emplace(k, std::nullopt);
      return std::nullopt;
    }
    Value v = ColumnValue(*q, stored, 1);
    known_.emplace(k, v);
    return OfKind(v, kind);
  }

  // A value of another kind reads as missing, the same as the in-memory store.
  static std::optional<Value> OfKind(const std::optional<Value>& v, const char* kind) {
    if (!v) return std::nullopt;
    bool match = kind == kKindInt ? std::holds_alternative<int>(*v)
                 : kind == kKindFloat ? std::holds_alternative<float>(*v)
                                      : std::holds_alternative<std::string>(*v);
    return match ? v : std::nullopt;
  }

  static Value ColumnValue(sqlite3_stmt* q, const std::string& kind, int col) {
    if (kind == kKindInt) return sqlite3_column_int(q, col);
    if (kind == kKindFloat) return static_cast<float>(sqlite3_column_double(q, col));
    return ColumnText(q, col);
  }

  // Reads every row into known_ at the start, so no key's first read (a setting missing so far,
  // read in the middle of a level) goes to the file. Rows of an unknown kind are warned about
  // when they are read, as before. Left to key-by-key reads if the table cannot be read.
  void ReadKnown() {
    Use q(conn_->all_);
    int rc;
    while ((rc = sqlite3_step(*q)) == SQLITE_ROW) {
      std::string key = ColumnText(*q, 0);
      std::string kind = ColumnText(*q, 1);
      if (kind == kKindInt || kind == kKindFloat || kind == kKindString) known_.emplace(key, ColumnValue(*q, kind, 2));
      else badKinds_.emplace(key, kind);
    }
    complete_ = rc == SQLITE_DONE;
    if (!complete_) {
      known_.clear();
      badKinds_.clear();
    }
  }

  std::map<std::string, Value> ReadAll() {
    std::map<std::string, Value> out;
    Use q(conn_->all_);
    int rc;
    while ((rc = sqlite3_step(*q)) == SQLITE_ROW) {
      std::string key = ColumnText(*q, 0);
      std::string kind = ColumnText(*q, 1);
      if (kind == kKindInt || kind == kKindFloat || kind == kKindString) out[key] = ColumnValue(*q, kind, 2);
      else WarnBadKind(key, kind);
    }
    if (rc != SQLITE_DONE) ReportReadFailure("*");
    return out;
  }

  void Change(const std::string& k, std::optional<Value> v) {
    // What the file will hold once the change is written; until then pending_ answers first.
    if (auto it = known_.lower_bound(k); it != known_.end() && std::string_view(it->first) == k) it->second = v;
    else known_.emplace_hint(it, k, v);
    badKinds_.erase(k);  // the row is ours now
    // Nothing else waits: written at once, without a node in pending_ (a countdown writes every second).
    if (conn_ && !readOnly_ && !failing_ && pending_.empty() && !pendingClear_) {
      std::string error;
      if (v ? Write(conn_->set_, &k, &*v, &error) : Write(conn_->delete_, &k, nullptr, &error)) return;
      pending_.insert_or_assign(k, std::move(v));
      return Failed(error);
    }
    pending_.insert_or_assign(k, std::move(v));
    Flush();
  }

  // Writes every waiting change, in one transaction when there are several; on failure they all
  // keep waiting and the trouble is logged once until a write gets through again.
  void Flush() {
    if (readOnly_ || (pending_.empty() && !pendingClear_)) return;
    if (!conn_ && !Reopen()) return;
    std::string error;
    bool many = pending_.size() + (pendingClear_ ? 1 : 0) > 1;
    if (many && !Exec("BEGIN IMMEDIATE", &error)) return Failed(error);
    bool ok = true;
    if (pendingClear_) ok = Write(conn_->deleteAll_, nullptr, nullptr, &error);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it)
      ok = it->second ? Write(conn_->set_, &it->first, &*it->second, &error)
                      : Write(conn_->delete_, &it->first, nullptr, &error);
    if (many) {
      if (ok) ok = Exec("COMMIT", &error);
      if (!ok) Exec("ROLLBACK", nullptr);
    }
    if (!ok) return Failed(error);
    size_t written = pending_.size();
    pending_.clear();
    pendingClear_ = false;
    if (failing_) {
      failing_ = false;
      Log::Info("Settings store " + path_ + ": writing again; " + std::to_string(written) +
                " waiting change(s) are stored now");
    }
  }

  bool Write(const Statement& st, const std::string* key, const Value* v, std::string* error) {
    Use q(st);
    if (key) BindText(*q, 1, *key);
    if (v) {
      std::visit(
          [&](auto&& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int>) {
              sqlite3_bind_text(*q, 2, kKindInt, -1, SQLITE_STATIC);
              sqlite3_bind_int(*q, 3, x);
            } else if constexpr (std::is_same_v<T, float>) {
              sqlite3_bind_text(*q, 2, kKindFloat, -1, SQLITE_STATIC);
              sqlite3_bind_double(*q, 3, static_cast<double>(x));
            } else {
              sqlite3_bind_text(*q, 2, kKindString, -1, SQLITE_STATIC);
              BindText(*q, 3, x);
            }
          },
          *v);
    }
    if (sqlite3_step(*q) == SQLITE_DONE) return true;
    *error = sqlite3_errmsg(conn_->db_);
    return false;
  }

  bool Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(conn_->db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (error) *error = msg ? msg : sqlite3_errmsg(conn_->db_);
    sqlite3_free(msg);
    return false;
  }

  void Failed(const std::string& error) {
    if (failing_) return;
    failing_ = true;
    Log::Error("Settings store " + path_ + " cannot be written (" + error +
               "); keeping changes in memory and writing them as soon as it can");
  }

  // Tries the file again after it could not be written at start.
  bool Reopen();

  void ReportReadFailure(const std::string& k) {
    Log::Error("Settings store " + path_ + ": read of key \"" + k + "\" failed: " + sqlite3_errmsg(conn_->db_));
  }
  void WarnBadKind(const std::string& k, const std::string& kind) {
    Log::Warning("Settings store " + path_ + ": key \"" + k + "\" has unknown kind \"" + kind + "\", read as missing");
  }

  std::unique_ptr<FolderLock> lock_;
  std::unique_ptr<Connection> conn_;
  std::string path_;
  std::map<std::string, Value> snapshot_;               // what the file held, while conn_ is null
  // Values read from or written to the file (nullopt: not there), so frames read no SQLite.
  KnownMap known_;
  std::map<std::string, std::optional<Value>> pending_;  // changes not on disk yet; nullopt: deleted
  // Rows read at the start whose kind is not ours, by key: there, but read as missing.
  std::map<std::string, std::string, std::less<>> badKinds_;
  bool complete_ = false;                                // known_ holds every row of the file
  bool pendingClear_ = false;                            // a DeleteAll not on disk yet
  bool readOnly_;
  bool failing_;  // the trouble is logged; the next write that gets through says so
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

// Opens and checks the file for writing; nullptr with the reason when it cannot be. *locked
// tells a file that another program holds from one that cannot be used. busyMs: how long to
// wait for a holder to let go.
std::unique_ptr<Connection> TryOpen(const std::string& path, std::string* error, bool* locked, int busyMs = 2000) {
  *locked = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseDb(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  // Another program holding the file briefly should not count as damage.
  sqlite3_busy_timeout(db, busyMs);
  auto fail = [&](std::string why) -> std::unique_ptr<Connection> {
    *error = std::move(why);
    int code = sqlite3_errcode(db);
    *locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    CloseDb(db);
    return nullptr;
  };
  if (sqlite3_db_readonly(db, "main") == 1) return fail("file is read-only");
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
  auto conn = std::make_unique<Connection>(db);
  if (!conn->PrepareAll()) {
    // The connection owns the handle now; it closes it.
    *error = sqlite3_errmsg(db);
    return nullptr;
  }
  return conn;
}

// Reads every value of a file that cannot be written, without changing a byte of it: read-only,
// then (a WAL file in a folder where its index cannot be made) as an immutable file. False with
// the reason when it cannot be read or is not a healthy store.
bool ReadSnapshot(const std::string& path, std::map<std::string, Value>& out, std::string* error) {
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    std::string uri = "file:";
    for (char c : path) {
      // Characters with a meaning in a URI are escaped.
      if (c == '?' || c == '#' || c == '%') {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
        uri += buf;
      } else {
        uri += c;
      }
    }
    uri += query;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      CloseDb(db);
      continue;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    Connection conn(db);
    std::string err;
    auto check = QueryText(db, "PRAGMA quick_check", &err);
    if (!check) {
      *error = err;
      continue;
    }
    if (*check != "ok") {
      *error = "quick check failed: " + OneLine(*check);
      return false;
    }
    if (!conn.all_.Prepare(db, "SELECT key, kind, value FROM settings")) {
      *error = sqlite3_errmsg(db);
      // A file that a full disk left empty holds nothing, and is no damage.
      std::error_code ec;
      if (fs::file_size(path, ec) == 0 && !ec) {
        out.clear();
        return true;
      }
      return false;
    }
    out.clear();
    Use q(conn.all_);
    while ((rc = sqlite3_step(*q)) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(*q, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(*q, col)))
                 : std::string();
      };
      std::string key = text(0), kind = text(1);
      if (kind == kKindInt) out[key] = sqlite3_column_int(*q, 2);
      else if (kind == kKindFloat) out[key] = static_cast<float>(sqlite3_column_double(*q, 2));
      else if (kind == kKindString) out[key] = text(2);
    }
    if (rc != SQLITE_DONE) {
      *error = sqlite3_errmsg(db);
      continue;
    }
    return true;
  }
  return false;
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

bool SqliteStore::Reopen() {
  std::string error;
  bool locked = false;
  // No waiting here: this runs inside the game's frame.
  auto conn = TryOpen(path_, &error, &locked, 0);
  if (!conn) return false;
  conn_ = std::move(conn);
  sqlite3_busy_timeout(conn_->db_, 2000);
  snapshot_.clear();
  // What was on the file under the waiting changes is the file's again.
  return true;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenSqlite(const std::string& dataDir) {
  sqlite_memory::Install();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    Log::Error("Settings store: cannot create folder " + dataDir + (ec ? ": " + ec.message() : ": not a folder") +
               "; keeping settings in memory for this run");
    return InMemory();
  }
  std::string path = (fs::path(dataDir) / "settings.db").string();
  auto lock = std::make_unique<FolderLock>(dataDir);
  std::map<std::string, Value> values;
  std::string error;
  if (lock->state() == FolderLock::State::OtherCopy) {
    // Its progress is the one that counts: this copy reads it and never writes over it.
    if (!ReadSnapshot(path, values, &error)) values.clear();
    Log::Warning("Settings store " + path +
                 " is in use by another running copy of the game; this copy plays on what it holds and does not "
                 "change it");
    return std::make_unique<SqliteStore>(nullptr, path, nullptr, std::move(values), true);
  }
  bool locked = false;
  if (auto conn = TryOpen(path, &error, &locked))
    return std::make_unique<SqliteStore>(std::move(conn), path, std::move(lock), std::map<std::string, Value>{}, false);

  // Held by another program, or not writable: play on what it holds, write once it can.
  std::string readError;
  bool exists = fs::exists(path, ec);
  bool readable = !exists || ReadSnapshot(path, values, &readError);
  if (locked || readable) {
    std::string what = locked ? " is locked by another process (" : exists ? " cannot be written (" : " cannot be created (";
    Log::Error("Settings store " + path + what + error + "); playing on what it holds (" +
               std::to_string(values.size()) + " settings), keeping changes in memory and writing them as soon as it can");
    return std::make_unique<SqliteStore>(nullptr, path, std::move(lock), std::move(values), false);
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
  if (auto conn = TryOpen(path, &freshError, &locked))
    return std::make_unique<SqliteStore>(std::move(conn), path, std::move(lock), std::map<std::string, Value>{}, false);
  Log::Error("Settings store " + path + ": a fresh store cannot be opened either (" + freshError +
             "); keeping settings in memory for this run");
  return InMemory();
}

}  // namespace vx
