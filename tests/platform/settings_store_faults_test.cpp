// The store on a disk that misbehaves: a read-only folder, a disk that fills, and a folder another
// copy of the game owns. In each the game keeps playing on what the file held, says once what is
// wrong, keeps every change in memory, never lists an unwritten change as stored, and writes
// everything as soon as the disk takes it again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/fault_vfs.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// What the file holds, read past the store: key -> value as text. In a folder that is read-only
// for now the WAL index cannot be made, so the file is read as it lies.
std::map<std::string, std::string> OnDisk(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* db = nullptr;
    std::string uri = "file:" + dir + "/settings.db" + query;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(
          db, "SELECT key, value FROM settings",
          [](void* o, int, char** v, char**) {
            (*static_cast<std::map<std::string, std::string>*>(o))[v[0]] = v[1] ? v[1] : "";
            return 0;
          },
          &out, nullptr);
    sqlite3_close(db);
    if (rc == SQLITE_OK) break;
  }
  return out;
}

std::string Text(const vx::SettingsStore::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  return std::get<std::string>(v);
}

int DamagedCopies(const std::string& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// A folder with progress on it: level 3 won, some gold.
void Seed(const std::string& dir) {
  auto s = vx::SettingsStore::OpenSqlite(dir);
  s->SetInt("LevelUnlock", 3);
  s->SetFloat("Gold", 120.f);
  s->SetString("Name", "fire");
}

struct Fault {
  const char* name;
  std::function<void(vxtest::FaultVfs&)> start;
  const char* logged;   // what the one error line says
  bool atOpen;          // the fault is there when the game starts (else it comes while playing)
};

class StoreFault : public ::testing::TestWithParam<Fault> {};

TEST_P(StoreFault, PlaysOnLogsOnceKeepsChangesAndWritesWhenItCan) {
  const Fault& f = GetParam();
  vxtest::TestWorld world;
  vxtest::TempDir tmp;
  std::string dir = tmp / "data";
  Seed(dir);
  vxtest::FaultVfs vfs(dir);
  vx::LogCapture log;
  if (f.atOpen) f.start(vfs);
  auto s = vx::SettingsStore::OpenSqlite(dir);
  if (!f.atOpen) {
    s->SetInt("Warmup", 1);  // still healthy
    f.start(vfs);
  }
  // What it already had plays on.
  EXPECT_EQ(s->GetInt("LevelUnlock", 0), 3);
  EXPECT_EQ(s->GetFloat("Gold", 0), 120.f);
  // The player wins level 4 and spends gold, many times over: the game sees every change.
  for (int i = 0; i < 20; ++i) {
    s->SetInt("LevelUnlock", 4);
    s->SetFloat("Gold", 100.f - float(i));
    s->DeleteKey("Name");
  }
  EXPECT_EQ(s->GetInt("LevelUnlock", 0), 4);
  EXPECT_EQ(s->GetFloat("Gold", 0), 81.f);
  EXPECT_FALSE(s->HasKey("Name"));
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1) << "the trouble is said once";
  EXPECT_EQ(log.Count(vx::LogLevel::Error, f.logged), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, dir), 1) << "the line names the file";
  // Nothing unwritten passes as stored, and the file still holds the last good state.
  EXPECT_EQ(s->Unsaved(), (std::set<std::string>{"Gold", "LevelUnlock"}));
  auto disk = OnDisk(dir);
  EXPECT_EQ(disk["LevelUnlock"], "3");
  EXPECT_EQ(disk["Name"], "fire");
  EXPECT_EQ(DamagedCopies(dir), 0) << "a file that cannot be written is not damaged";

  // Room again: the next change writes everything that waited.
  vfs.SetHealthy();
  s->SetInt("Coins", 7);
  EXPECT_TRUE(s->Unsaved().empty());
  EXPECT_EQ(log.Count(vx::LogLevel::Info, "writing again"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1);
  s.reset();
  disk = OnDisk(dir);
  EXPECT_EQ(disk["LevelUnlock"], "4");
  EXPECT_EQ(std::stof(disk["Gold"]), 81.f);
  EXPECT_EQ(disk["Coins"], "7");
  EXPECT_EQ(disk.count("Name"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFault,
    ::testing::Values(Fault{"ReadOnlyFolderAtStart", [](vxtest::FaultVfs& v) { v.SetReadOnly(); }, "cannot be written",
                            true},
                      Fault{"FolderTurnsReadOnlyWhilePlaying", [](vxtest::FaultVfs& v) { v.SetReadOnly(); },
                            "cannot be written", false},
                      Fault{"DiskFullAtStart", [](vxtest::FaultVfs& v) { v.SetFullAfter(0); }, "disk is full", true},
                      Fault{"DiskFillsWhilePlaying", [](vxtest::FaultVfs& v) { v.SetFullAfter(0); }, "disk is full",
                            false}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk fills part way through the changes, at every point: what the store calls written is
// on the disk with the value the game sees, the rest is listed unsaved, and all of it lands once
// there is room.
TEST(StoreFault, DiskFillingAtAnyPointNeverPassesAnUnwrittenChangeAsStored) {
  for (long long room = 0; room < 40000; room += 2500) {
    SCOPED_TRACE("room " + std::to_string(room));
    vxtest::TestWorld world;
    vxtest::TempDir tmp;
    std::string dir = tmp / "data";
    Seed(dir);
    vxtest::FaultVfs vfs(dir);
    auto s = vx::SettingsStore::OpenSqlite(dir);
    vfs.SetFullAfter(room);
    for (int i = 0; i < 30; ++i) {
      s->SetInt("Level" + std::to_string(i % 10), i);
      s->SetFloat("Gold", float(i));
    }
    auto unsaved = s->Unsaved();
    auto disk = OnDisk(dir);
    for (auto& [k, v] : s->All()) {
      if (unsaved.count(k)) continue;
      ASSERT_EQ(disk.count(k), 1u) << k << " is called stored but is not on the disk";
      if (std::holds_alternative<float>(v)) EXPECT_EQ(std::stof(disk[k]), std::get<float>(v)) << k;
      else EXPECT_EQ(disk[k], Text(v)) << k;
    }
    vfs.SetHealthy();
    s->SetInt("Coins", 1);
    EXPECT_TRUE(s->Unsaved().empty());
    auto all = s->All();
    s.reset();
    disk = OnDisk(dir);
    for (auto& [k, v] : all) EXPECT_EQ(disk.count(k), 1u) << k;
    EXPECT_EQ(disk["Level9"], "29");
  }
}

TEST(StoreFault, ReadOnlyFolderWithoutAStoreStartsEmptyAndWritesLater) {
  vxtest::TestWorld world;
  vxtest::TempDir tmp;
  std::string dir = tmp / "data";
  fs::create_directories(dir);
  vxtest::FaultVfs vfs(dir);
  vfs.SetReadOnly();
  vx::LogCapture log;
  auto s = vx::SettingsStore::OpenSqlite(dir);
  s->SetInt("LevelUnlock", 1);
  s->SetInt("LevelUnlock", 2);
  EXPECT_EQ(s->GetInt("LevelUnlock", 0), 2);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "cannot be created"), 1);
  EXPECT_FALSE(fs::exists(dir + "/settings.db"));
  vfs.SetHealthy();
  s->SetInt("Coins", 1);
  s.reset();
  EXPECT_EQ(OnDisk(dir)["LevelUnlock"], "2");
}

// A second copy of the game on the same folder reads the first's progress, warns once, and
// never writes over it, whatever it does; the first keeps writing.
TEST(StoreFault, SecondCopyReadsTheFirstsProgressAndNeverWritesIt) {
  vxtest::TestWorld world;
  vxtest::TempDir tmp;
  std::string dir = tmp / "data";
  Seed(dir);
  auto first = vx::SettingsStore::OpenSqlite(dir);
  vx::LogCapture log;
  {
    auto second = vx::SettingsStore::OpenSqlite(dir);
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, "in use by another running copy"), 1);
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, dir), 1);
    EXPECT_EQ(second->GetInt("LevelUnlock", 0), 3);
    first->SetInt("LevelUnlock", 5);  // the first wins on
    second->SetInt("LevelUnlock", 4);
    second->SetFloat("Gold", 0.f);
    second->DeleteAll();
    second->SetInt("Coins", 9);
    EXPECT_EQ(second->GetInt("Coins", 0), 9);
    EXPECT_EQ(second->Unsaved(), std::set<std::string>{"Coins"});
    EXPECT_EQ(log.Count(vx::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  }
  first->SetInt("Coins", 1);
  EXPECT_EQ(first->GetInt("LevelUnlock", 0), 5);
  first.reset();
  auto disk = OnDisk(dir);
  EXPECT_EQ(disk["LevelUnlock"], "5");
  EXPECT_EQ(std::stof(disk["Gold"]), 120.f);
  EXPECT_EQ(disk["Coins"], "1");
  // Once the first has quit the folder is free again.
  log.Clear();
  auto next = vx::SettingsStore::OpenSqlite(dir);
  next->SetInt("Coins", 2);
  EXPECT_TRUE(next->Unsaved().empty());
  EXPECT_EQ(log.Count(vx::LogLevel::Warning) + log.Count(vx::LogLevel::Error), 0);
}

}  // namespace
