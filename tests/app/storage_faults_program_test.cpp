// The game itself on a data folder that misbehaves: a disk that fills while a level is won, and a
// second copy of the game started on the folder of a running one. The report's "store" must be
// exactly what is on the disk, whatever went wrong.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string Solution(int level) {
  return std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_" + std::to_string(level) + ".jsonl";
}

std::string PlayLevel(int level, const std::string& dataDir, int frames = 3600) {
  return "--headless --seed 3 --data-dir " + dataDir + " --level " + std::to_string(level) + " --input " +
         Solution(level) + " --frames " + std::to_string(frames) + " --report";
}

// The report: the one line of output that is a JSON object.
nlohmann::json Report(const std::string& out) {
  std::istringstream in(out);
  std::string line;
  nlohmann::json last;
  while (std::getline(in, line))
    if (!line.empty() && line[0] == '{') last = nlohmann::json::parse(line, nullptr, false);
  return last;
}

int Lines(const std::string& text, const std::string& containing) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(containing) != std::string::npos;
  return n;
}

// What the file holds, read past the game: key -> value as text.
std::map<std::string, std::string> OnDisk(const std::string& dir) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  std::string uri = "file:" + dir + "/settings.db?mode=ro";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "SELECT key, value FROM settings",
        [](void* o, int, char** v, char**) {
          (*static_cast<std::map<std::string, std::string>*>(o))[v[0]] = v[1] ? v[1] : "";
          return 0;
        },
        &out, nullptr);
  sqlite3_close(db);
  return out;
}

// Every value the report calls stored is on the disk with that value, and nothing else is.
void ExpectStoredIsOnDisk(const nlohmann::json& store, const std::map<std::string, std::string>& disk) {
  EXPECT_EQ(store.size(), disk.size());
  for (auto& [k, v] : store.items()) {
    auto it = disk.find(k);
    ASSERT_NE(it, disk.end()) << k << " is reported stored but is not on the disk";
    if (v.is_number_float()) EXPECT_NEAR(std::stod(it->second), v.get<double>(), 1e-3) << k;
    else if (v.is_number()) EXPECT_EQ(it->second, v.dump()) << k;
    else EXPECT_EQ(it->second, v.get<std::string>()) << k;
  }
}

int DamagedCopies(const std::string& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// The disk fills while level 2 is played and won (writes past 48 KiB fail, the way a full disk
// fails them): the game plays on to the end, says once that it cannot write, reports the win as
// unsaved rather than stored, and level 1's win stays on the disk, undamaged.
TEST(StorageFaultsProgram, DiskFillingDuringAWinKeepsTheOldProgressAndReportsTheWinUnsaved) {
  vxtest::TempDir tmp;
  std::string data = tmp / "data";
  auto first = vxtest::Vexlor(PlayLevel(1, data));
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(OnDisk(data)["LevelUnlock"], "1");

  auto full = vxtest::RunProgram(VEXLOR_BINARY, PlayLevel(2, data), "trap '' XFSZ; ulimit -f 48; exec ");
  ASSERT_EQ(full.status, 0) << full.out;
  nlohmann::json report = Report(full.out);
  ASSERT_TRUE(report.is_object()) << full.out;
  EXPECT_GE(report["events"]["Victory"].get<int>(), 1) << "the level is played and won";
  EXPECT_EQ(Lines(full.err, "Settings store"), 1) << full.err;
  EXPECT_FALSE(report["unsaved"].empty()) << "the disk filled during the run";
  EXPECT_EQ(report["unsaved"].value("LevelUnlock", 0), 2) << "the win is held, as unsaved";
  auto disk = OnDisk(data);
  ExpectStoredIsOnDisk(report["store"], [&] {
    // The keys the report lists unsaved may be on the disk with their older value.
    auto d = disk;
    for (auto& [k, v] : report["unsaved"].items()) d.erase(k);
    return d;
  }());
  EXPECT_EQ(disk["LevelUnlock"], "1");
  EXPECT_EQ(DamagedCopies(data), 0);

  // With room again the next run plays on level 1's progress and writes.
  auto after = vxtest::Vexlor(PlayLevel(2, data));
  ASSERT_EQ(after.status, 0);
  nlohmann::json r = Report(after.out);
  EXPECT_EQ(r["errors"], 0) << after.err;
  EXPECT_TRUE(r["unsaved"].empty());
  EXPECT_EQ(OnDisk(data)["LevelUnlock"], "2");
}

// A child running the game, with its output in files.
struct Running {
  pid_t pid = -1;
  std::string out, err;
};

Running Start(const std::string& args, const vxtest::TempDir& tmp, const std::string& name) {
  Running r;
  r.out = tmp / (name + ".out");
  r.err = tmp / (name + ".err");
  std::string cmd = "exec " + std::string(VEXLOR_BINARY) + " " + args + " >" + r.out + " 2>" + r.err;
  r.pid = fork();
  if (r.pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return r;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// True once some process holds the folder's lock.
bool FolderHeld(const std::string& dir) {
  int fd = ::open((dir + "/settings.lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

// Copy A wins level 2 on a folder with level 1 won; copy B starts on the same folder while A
// runs and wins level 1 again (coins and all). B warns once, reads A's folder, never writes it;
// what A reports stored is exactly what is on the disk afterwards.
TEST(StorageFaultsProgram, ASecondCopyOnTheSameFolderDoesNotTouchTheFirstsProgress) {
  vxtest::TempDir tmp;
  std::string data = tmp / "data";
  ASSERT_EQ(vxtest::Vexlor(PlayLevel(1, data)).status, 0);
  auto before = OnDisk(data);

  // A idles at home long after its win, so that B runs while A does.
  Running a = Start(PlayLevel(2, data, 40000), tmp, "a");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!FolderHeld(data) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(FolderHeld(data)) << "the first copy never started";

  auto b = vxtest::Vexlor(PlayLevel(1, data));
  int status = 0;
  bool aStillRunning = waitpid(a.pid, &status, WNOHANG) == 0;
  ASSERT_EQ(waitpid(a.pid, &status, 0), a.pid);
  ASSERT_TRUE(aStillRunning) << "the first copy ended before the second did; nothing was tested";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(a.err);

  ASSERT_EQ(b.status, 0) << b.err;
  nlohmann::json rb = Report(b.out);
  EXPECT_GE(rb["events"]["Victory"].get<int>(), 1) << "the second copy plays";
  EXPECT_EQ(Lines(b.err, "in use by another running copy"), 1) << b.err;
  EXPECT_EQ(Lines(b.err, "Settings store"), 1) << b.err;
  EXPECT_EQ(rb["errors"], 0) << b.err;
  EXPECT_FALSE(rb["unsaved"].empty()) << "the second copy's own changes are held, not stored";
  // It read the folder: level 1 won, or level 2 as well when A's win was already stored by then
  // (which of the two depends on how fast A got there).
  int unlockedSeenByB = rb["store"].value("LevelUnlock", 0);
  EXPECT_TRUE(unlockedSeenByB == 1 || unlockedSeenByB == 2) << "it read the folder: " << unlockedSeenByB;

  nlohmann::json ra = Report(Slurp(a.out));
  ASSERT_TRUE(ra.is_object());
  EXPECT_EQ(ra["errors"], 0) << Slurp(a.err);
  EXPECT_TRUE(ra["unsaved"].empty());
  EXPECT_EQ(ra["store"].value("LevelUnlock", 0), 2);
  ExpectStoredIsOnDisk(ra["store"], OnDisk(data));
  EXPECT_EQ(DamagedCopies(data), 0);
  EXPECT_NE(OnDisk(data), before) << "the first copy wrote";
}

}  // namespace
