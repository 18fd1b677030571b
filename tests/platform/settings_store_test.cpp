/*
 * Runs a settings store through gtest, first against a contract shared by the memory and SQLite
 * backends, then against what the SQLite file must survive. A typical test makes a temporary
 * folder, opens a store on it, changes settings, closes the store and opens a second one to see
 * what reached settings.db. The damage tests put something unusable where the file belongs and
 * expect it to be renamed rather than lost. The last test forks a writer, kills it, and checks
 * each set the writer had reported. Scopes and reset() calls matter throughout, because they close
 * one store before the file is read, altered or opened again.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

namespace {

// The log belongs to an engine: a quiet one for the store's lines to land in.
struct QuietEngine {
  vx::Engine engine;
  // The member engine is built before this body runs, so the log the engine owns already exists
  // when it is made quiet.
  QuietEngine() { vx::Log::SetQuiet(true); }
};

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so tmpl itself holds the real folder name
    // after the call.
    std::string tmpl = (fs::temp_directory_path() / "vexlor-store-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    EXPECT_NE(made, nullptr);
    path_ = tmpl;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, while the first owner may still be using
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Lists what the store moved aside in dir. SQLite's -wal and -shm side files are skipped, so one
// damaged database counts as one copy even when its side files were moved with it.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      out.push_back(e.path());
  }
  return out;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file: trunc drops the old content, so no tail of a longer earlier file is
// left behind the new bytes.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The store must behave the same whichever backend is behind it.
// Writes to the file with SQLite directly, as something other than the store would.
void WriteBehindTheStore(const fs::path& db, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(raw);
}

struct Backend {
  const char* name;
  // Opens a store for the test's folder; the memory backend ignores the path.
  std::function<std::unique_ptr<vx::SettingsStore>(const fs::path&)> open;
};

class SettingsStoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  TempDir dir;
  // Needs dir to be declared first: the initializer uses its path, and since members are destroyed
  // in reverse order the store closes before its folder is removed.
  std::unique_ptr<vx::SettingsStore> store = GetParam().open(dir.Path());
};

// If this key were pasted into SQL text, its quote would end the literal and the rest would drop
// the table.
const std::string kTrickyKey = "'; DROP TABLE settings; --";

TEST_P(SettingsStoreContract, MissingKeysReadTheirDefaults) {
  EXPECT_EQ(store->GetInt("nope", 42), 42);
  EXPECT_EQ(store->GetFloat("nope", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("nope", "dflt"), "dflt");
  EXPECT_FALSE(store->HasKey("nope"));
  EXPECT_TRUE(store->All().empty());
}

// There is no conversion between kinds: an int 5 read as a float gives the default -1, not 5.0.
TEST_P(SettingsStoreContract, ValueOfAnotherKindReadsAsDefault) {
  store->SetInt("k", 5);
  EXPECT_EQ(store->GetFloat("k", -1.f), -1.f);
  EXPECT_EQ(store->GetString("k", "d"), "d");
  store->SetString("k", "text");  // a set replaces the kind too
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k", ""), "text");
}

TEST_P(SettingsStoreContract, DeleteKeyAndDeleteAll) {
  store->SetInt("a", 1);
  store->SetFloat("b", 2.f);
  store->SetString("c", "3");
  store->DeleteKey("a");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_EQ(store->All().size(), 2u);
  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_EQ(store->GetFloat("b", 9.f), 9.f);
}

TEST_P(SettingsStoreContract, KeysAndValuesAreDataNotSql) {
  store->SetString(kTrickyKey, "it's \"quoted\"");
  store->SetInt("plain", 7);
  EXPECT_EQ(store->GetString(kTrickyKey, ""), "it's \"quoted\"");
  EXPECT_EQ(store->GetInt("plain", 0), 7);
  // Two rows prove that the tricky key was stored as one ordinary key and that the table is still
  // there.
  EXPECT_EQ(store->All().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreContract,
                         ::testing::Values(Backend{"Memory", [](const fs::path&) { return vx::SettingsStore::InMemory(); }},
                                           Backend{"Sqlite",
                                                   [](const fs::path& d) {
                                                     // The "data" subfolder does not exist yet, so the
                                                     // store has to create it.
                                                     return vx::SettingsStore::OpenSqlite((d / "data").string());
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreSqlite, RoundTripsEveryKindAcrossReopen) {
  TempDir dir;
  // Two missing levels, so opening must create the parent folders as well.
  std::string data = (dir.Path() / "nested" / "deeper").string();
  // The explicit length keeps the byte after the NUL; built from a plain C string the value would
  // end at "a".
  const std::string withNul("a\0b", 3);
  {
    auto s = vx::SettingsStore::OpenSqlite(data);
    s->SetInt("int.max", INT_MAX);
    s->SetInt("int.min", INT_MIN);
    s->SetInt("Music Volume", 0);
    s->SetFloat("f.tenth", 0.1f);
    s->SetFloat("f.neg", -123.456f);
    s->SetFloat("f.tiny", 1e-30f);
    s->SetString("s.empty", "");
    s->SetString("s.utf8", "Tiếng Việt ★");
    s->SetString("s.nul", withNul);
    s->SetString(kTrickyKey, "x");
    s->SetInt("overwritten", 1);
    s->SetInt("overwritten", 2);
    s->SetInt("deleted", 3);
    s->DeleteKey("deleted");
  }
  ASSERT_TRUE(fs::exists(fs::path(data) / "settings.db"));
  // Created after the first store has closed, so the log capture below covers the reopening alone.
  QuietEngine engine;
  vx::LogCapture log;
  auto s = vx::SettingsStore::OpenSqlite(data);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  EXPECT_EQ(s->GetInt("int.max", 0), INT_MAX);
  EXPECT_EQ(s->GetInt("int.min", 0), INT_MIN);
  // The default 9 differs from the stored 0, so a lost row cannot pass for a stored zero.
  EXPECT_EQ(s->GetInt("Music Volume", 9), 0);
  // Floats are compared without a tolerance: what was set must come back as exactly the same
  // float.
  EXPECT_EQ(s->GetFloat("f.tenth", 0), 0.1f);
  EXPECT_EQ(s->GetFloat("f.neg", 0), -123.456f);
  EXPECT_EQ(s->GetFloat("f.tiny", 0), 1e-30f);
  EXPECT_TRUE(s->HasKey("s.empty"));
  EXPECT_EQ(s->GetString("s.empty", "d"), "");
  EXPECT_EQ(s->GetString("s.utf8", ""), "Tiếng Việt ★");
  EXPECT_EQ(s->GetString("s.nul", ""), withNul);
  EXPECT_EQ(s->GetString(kTrickyKey, ""), "x");
  EXPECT_EQ(s->GetInt("overwritten", 0), 2);
  EXPECT_FALSE(s->HasKey("deleted"));
  auto all = s->All();
  // Twelve keys were set, "overwritten" counting once, and "deleted" was removed again, which
  // leaves eleven.
  EXPECT_EQ(all.size(), 11u);
  EXPECT_EQ(std::get<float>(all.at("f.neg")), -123.456f);
  EXPECT_EQ(std::get<std::string>(all.at("s.utf8")), "Tiếng Việt ★");
}

// Reads come from what the store already read or wrote (frames read settings every step), while
// every change still goes to the file at once. A change made to the file behind the store's back
// shows what is read from where.
TEST(SettingsStoreSqlite, ReadsComeFromMemoryAndEveryChangeStillReachesTheFile) {
  TempDir dir;
  QuietEngine engine;
  vx::LogCapture log;
  fs::path db = dir.Path() / "settings.db";
  {
    auto s = vx::SettingsStore::OpenSqlite(dir.Path().string());
    s->SetInt("Gold", 5);
    s->SetString("Name", "fire");
    EXPECT_EQ(s->GetInt("Gold", 0), 5);
    // This miss matters later: the store remembers that the key was absent, so the row inserted
    // below stays invisible to it.
    EXPECT_EQ(s->GetFloat("SFX Volume", 1.f), 1.f);  // missing, and known to be
    EXPECT_EQ(s->GetFloat("Gold", 7.f), 7.f) << "another kind still reads as missing";
    // Behind the store's back; the store owns the folder, so it never looks again.
    WriteBehindTheStore(db,
                        "UPDATE settings SET value = 99 WHERE key = 'Gold';"
                        "INSERT INTO settings(key, kind, value) VALUES('SFX Volume', 'float', 0.25)");
    // The file now holds 99 and 0.25, yet the store still answers 5 and the default 1, so neither
    // a known value nor a known miss is read again.
    EXPECT_EQ(s->GetInt("Gold", 0), 5);
    EXPECT_EQ(s->GetFloat("SFX Volume", 1.f), 1.f);
    EXPECT_EQ(s->GetString("Name", ""), "fire");
    // This set replaces the 99 in the file, which is why the fresh store below reads 6.
    s->SetInt("Gold", 6);
    EXPECT_EQ(s->GetInt("Gold", 0), 6);
    s->DeleteKey("Name");
    EXPECT_FALSE(s->HasKey("Name"));
    EXPECT_EQ(s->GetString("Name", "none"), "none");
    EXPECT_TRUE(s->Unsaved().empty());
  }
  auto again = vx::SettingsStore::OpenSqlite(dir.Path().string());
  EXPECT_EQ(again->GetInt("Gold", 0), 6) << "the write went through";
  EXPECT_EQ(again->GetFloat("SFX Volume", 1.f), 0.25f) << "a fresh store reads the file";
  EXPECT_FALSE(again->HasKey("Name"));
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
}

// A row of a kind the store does not know (written by something else) is there but reads as
// missing, warned about once when it is first read; a set or delete makes the key ours again.
TEST(SettingsStoreSqlite, ARowOfAnUnknownKindIsThereReadsAsMissingAndIsWarnedAboutWhenRead) {
  TempDir dir;
  QuietEngine engine;
  fs::path db = dir.Path() / "settings.db";
  // The temporary store creates the table and closes at the end of this statement, before the file
  // is written to directly.
  vx::SettingsStore::OpenSqlite(dir.Path().string())->SetInt("Gold", 5);
  WriteBehindTheStore(db,
                      "INSERT INTO settings(key, kind, value) VALUES('Odd', 'blob', 1), ('Gone', 'blob', 2),"
                      "('Mine', 'blob', 3)");
  vx::LogCapture log;
  auto s = vx::SettingsStore::OpenSqlite(dir.Path().string());
  EXPECT_EQ(log.Count(vx::LogLevel::Warning), 0) << "nothing is said of a row before it is read";
  // HasKey does not count as a read here: it finds the row without causing the warning.
  EXPECT_TRUE(s->HasKey("Odd"));
  EXPECT_EQ(s->GetInt("Odd", 7), 7);
  EXPECT_EQ(s->GetString("Odd", "x"), "x");
  // Two reads of "Odd" with different getters, but one warning in total.
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "key \"Odd\" has unknown kind \"blob\""), 1);
  EXPECT_TRUE(s->HasKey("Odd"));
  EXPECT_EQ(s->GetInt("Gold", 0), 5);
  EXPECT_FALSE(s->HasKey("Never"));
  EXPECT_EQ(s->GetInt("Never", 3), 3);
  // "Gone" and "Mine" are deleted and overwritten without having been read, so their unknown kind
  // is never reported and the warning count stays at one.
  s->DeleteKey("Gone");
  EXPECT_FALSE(s->HasKey("Gone"));
  s->SetInt("Mine", 4);
  EXPECT_TRUE(s->HasKey("Mine"));
  EXPECT_EQ(s->GetInt("Mine", 0), 4);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning), 1) << "keys made ours are never warned about";
  s.reset();
  auto again = vx::SettingsStore::OpenSqlite(dir.Path().string());
  EXPECT_FALSE(again->HasKey("Gone"));
  EXPECT_EQ(again->GetInt("Mine", 0), 4);
  // Reading an unknown row leaves it in the file; it is still there for the next store.
  EXPECT_TRUE(again->HasKey("Odd"));
}

TEST(SettingsStoreSqlite, DeleteAllPersists) {
  TempDir dir;
  {
    auto s = vx::SettingsStore::OpenSqlite(dir.Path().string());
    s->SetInt("a", 1);
    s->DeleteAll();
  }
  EXPECT_TRUE(vx::SettingsStore::OpenSqlite(dir.Path().string())->All().empty());
}

// Ways a settings.db can be unusable; each must be moved aside, never lost, and replaced.
struct DamageCase {
  const char* name;
  // Receives the full path of settings.db inside an existing, empty folder and must leave
  // something unusable at that path.
  std::function<void(const fs::path& db)> damage;
};

// The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
void WriteGarbage(const fs::path& db) {
  std::string bytes;
  std::mt19937 rng(7);
  for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>(rng() & 0xff));
  WriteFile(db, bytes);
}

// A perfectly valid SQLite file whose settings table has the wrong columns. Opening it succeeds,
// so the problem shows only when the table's shape or its columns are used.
void WriteWrongSchema(const fs::path& db) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE settings(name TEXT, amount INTEGER); INSERT INTO settings VALUES('a', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(h);
}

// A real store whose table pages are overwritten: the header still says SQLite.
void CorruptPages(const fs::path& db) {
  {
    auto s = vx::SettingsStore::OpenSqlite(db.parent_path().string());
    // 300 values of 100 bytes make at least 30000 bytes, well over the three 4096-byte blocks
    // asserted below.
    for (int i = 0; i < 300; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  std::string bytes = ReadFile(db);
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Starts at 4096 so the first block, with the SQLite header, stays intact. The pattern changes
  // with the offset: 0xA5 at 4096, 0xA4 at 4097, repeating every 64 bytes.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
  WriteFile(db, bytes);
}

class SettingsStoreDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SettingsStoreDamaged, IsMovedAsideLoggedAndReplacedByAnEmptyStore) {
  TempDir dir;
  fs::path db = dir.Path() / "settings.db";
  GetParam().damage(db);
  // One case puts a folder in the way. It has no bytes to compare, so for that case the copy is
  // only counted.
  const bool isFile = fs::is_regular_file(db);
  const std::string original = isFile ? ReadFile(db) : "";


  QuietEngine engine;
  // The capture starts after the damage is done, because CorruptPages opens a store of its own and
  // its log lines must not be counted.
  vx::LogCapture log;
  auto s = vx::SettingsStore::OpenSqlite(dir.Path().string());
  EXPECT_EQ(log.Count(vx::LogLevel::Error, db.string()), 1) << "one error naming the file";
  auto copies = DamagedCopies(dir.Path());
  // An assertion that ends the test, since copies[0] is read next.
  ASSERT_EQ(copies.size(), 1u);
  if (isFile) {
    // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
    EXPECT_TRUE(ReadFile(copies[0]) == original) << "the bad file is kept byte for byte";
  }
  EXPECT_TRUE(s->All().empty());

  s->SetInt("after", 5);
  // Closes the store before the reopening, so the value 5 can come only from the file; clearing
  // the log drops the error already counted above.
  s.reset();
  log.Clear();
  auto reopened = vx::SettingsStore::OpenSqlite(dir.Path().string());
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  EXPECT_EQ(reopened->GetInt("after", 0), 5) << "the fresh store is a real, persistent one";
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreDamaged,
                         ::testing::Values(DamageCase{"GarbageBytes", WriteGarbage},
                                           DamageCase{"WrongSchema", WriteWrongSchema},
                                           DamageCase{"CorruptPages", CorruptPages},
                                           DamageCase{"FolderInItsPlace",
                                                      [](const fs::path& db) {
                                                        fs::create_directories(db / "inside");
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first open moves the garbage aside and leaves a fresh database, which is then overwritten
// with new garbage. The second copy must get a name of its own, or it would replace the first and
// the count would be 1.
TEST(SettingsStoreSqlite, SecondDamageKeepsTheFirstCopy) {
  TempDir dir;
  fs::path db = dir.Path() / "settings.db";
  WriteGarbage(db);
  QuietEngine engine;
  vx::SettingsStore::OpenSqlite(dir.Path().string()).reset();
  WriteFile(db, "second garbage, not a database at all, long enough to be read as a header......");
  vx::SettingsStore::OpenSqlite(dir.Path().string()).reset();
  EXPECT_EQ(DamagedCopies(dir.Path()).size(), 2u);
}

TEST(SettingsStoreSqlite, UnopenableFolderFallsBackToMemory) {
  TempDir dir;
  fs::path file = dir.Path() / "plain-file";
  WriteFile(file, "not a folder");
  // The first path is a file where the folder should be; the second lies below that file, so the
  // folder cannot be created either.
  for (fs::path data : {file, file / "below"}) {
    QuietEngine engine;
    vx::LogCapture log;
    auto s = vx::SettingsStore::OpenSqlite(data.string());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log.Count(vx::LogLevel::Error, data.string()), 1) << data;
    s->SetInt("k", 3);
    EXPECT_EQ(s->GetInt("k", 0), 3);
    EXPECT_EQ(ReadFile(file), "not a folder") << "the file in the way is left alone";
  }
}

// A lock is not damage. The store must report it and work in memory, leaving the file and its rows
// for the next opening.
TEST(SettingsStoreSqlite, FileLockedByAnotherProcessIsNotMovedAside) {
  TempDir dir;
  fs::path db = dir.Path() / "settings.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  // Gold is committed before BEGIN EXCLUSIVE, while the row 'x' stays in the open transaction that
  // holds the lock.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                         "INSERT INTO settings VALUES('Gold', 'float', 10.0);"
                         "BEGIN EXCLUSIVE; INSERT INTO settings VALUES('x', 'int', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    QuietEngine engine;
    vx::LogCapture log;
    auto s = vx::SettingsStore::OpenSqlite(dir.Path().string());
    EXPECT_EQ(log.Count(vx::LogLevel::Error, "locked"), 1);
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    s->SetInt("k", 1);  // works, in memory
    EXPECT_EQ(s->GetInt("k", 0), 1);
  }
  // Ends the transaction, which discards 'x' and releases the lock, so the store opened next can
  // read the file.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(vx::SettingsStore::OpenSqlite(dir.Path().string())->GetFloat("Gold", 0), 10.f) << "progress kept";
}

// Reads 4-byte indexes from the pipe until the deadline, or to EOF when deadline is null.
void Drain(int fd, std::string& bytes, const std::chrono::steady_clock::time_point* deadline) {
  char buf[4096];
  for (;;) {
    // A negative timeout makes poll wait without limit, which is what a null deadline asks for.
    int timeout = -1;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      // Must come before the cast: a deadline already passed would give a negative timeout and an
      // endless wait. A rest below one millisecond rounds down to 0 and ends here too.
      if (left.count() <= 0) return;
      timeout = static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, timeout);
    if (r == 0) return;
    // After an interrupted poll the loop works out the remaining time again, so the retry does not
    // move the deadline.
    if (r < 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    // Zero is end of file, reached once no process holds the write end open.
    if (n <= 0) return;
    bytes.append(buf, static_cast<size_t>(n));
  }
}

// Sets k0, k1, k2 and so on until it is killed, rotating the kinds by i % 3: k3 is an int, k4 a
// float, k5 a string. The parent uses the same rule to know what to expect.
[[noreturn]] void CrashChild(const std::string& data, int out) {
  auto s = vx::SettingsStore::OpenSqlite(data);
  for (int i = 0;; ++i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0: s->SetInt(key, i); break;
      case 1: s->SetFloat(key, static_cast<float>(i)); break;
      default: s->SetString(key, std::to_string(i)); break;
    }
    // Reported only once the set has returned: that is the promise under test.
    if (write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
  }
}

TEST(SettingsStoreSqlite, AcknowledgedSetsSurviveSigkill) {
  TempDir dir;
  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(1, 40);
  // Adds the seed to any failure message, so the delays of a failing run can be produced again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  for (int round = 0; round < 30; ++round) {
    // Each round has its own folder, so keys left by an earlier round cannot hide a lost one.
    std::string data = (dir.Path() / ("run" + std::to_string(round))).string();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      CrashChild(data, fds[1]);
    }
    // The parent has to give up its write end, or the last Drain would never see end of file.
    close(fds[1]);
    std::string bytes;
    // Start the clock at the first acknowledged set, so the kill lands among the writes.
    pollfd first{fds[0], POLLIN, 0};
    // Creating the database may take a while; up to ten seconds are allowed for it and are not
    // part of the random delay.
    ASSERT_EQ(poll(&first, 1, 10000), 1) << "the child never acknowledged a set";
    const int delay = delayMs(rng);
    auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
    Drain(fds[0], bytes, &killAt);
    kill(pid, SIGKILL);
    // Collects the indexes still in the pipe after the kill, which are acknowledged sets as well.
    Drain(fds[0], bytes, nullptr);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Makes sure the kill ended the child, and not a failed write or a crash of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

    std::vector<int> reported(bytes.size() / sizeof(int));
    std::memcpy(reported.data(), bytes.data(), reported.size() * sizeof(int));
    ASSERT_FALSE(reported.empty()) << "round " << round;

    QuietEngine engine;
    vx::LogCapture log;
    auto s = vx::SettingsStore::OpenSqlite(data);
    ASSERT_EQ(log.Count(vx::LogLevel::Error), 0) << "a kill must not leave a store that looks damaged";
    for (size_t n = 0; n < reported.size(); ++n) {
      const int i = reported[n];
      // Reports must run 0, 1, 2 without a gap, so the loop checks each set from the first to the
      // last one acknowledged.
      ASSERT_EQ(i, static_cast<int>(n));
      const std::string key = "k" + std::to_string(i);
      switch (i % 3) {
        case 0: ASSERT_EQ(s->GetInt(key, -1), i) << "round " << round << " delay " << delay; break;
        case 1: ASSERT_EQ(s->GetFloat(key, -1.f), static_cast<float>(i)) << "round " << round; break;
        default: ASSERT_EQ(s->GetString(key, ""), std::to_string(i)) << "round " << round; break;
      }
    }
  }
}

}  // namespace
