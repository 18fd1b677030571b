/*
 * Builds an ordered list of folders and settles on the first that holds project.json, or on the
 * one folder the user gave. FromEnvironment collects the raw paths, the caller adds the build and
 * source folders, AssetCandidates turns them into a list without duplicates, and LocateAssets
 * tests each in turn. A candidate that has project.json but lacks another required entry ends the
 * search with an error; later candidates are not tried.
 */
#include "platform/asset_locator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vx {

namespace fs = std::filesystem;

namespace {

// What every scene start needs; a folder without one of them cannot run the game.
struct Entry {
  const char* name;
  bool folder;
};
const Entry kRequired[] = {{"project.json", false}, {"scenes", true},    {"templates", true},
                           {"sprites", true},       {"animation", true}, {"levels", true}};

// An unset variable and an empty one both come back as an empty string.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
  return out;
}

// Compares the folders on disk, not their spelling, so a path through a symbolic link still
// matches. A folder that does not exist counts as different.
bool SameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// Works on the text alone: "/usr/bin/../share/vexlor" becomes "/usr/share/vexlor". The duplicate
// check in AssetCandidates compares strings and depends on this.
std::string Clean(const fs::path& p) { return p.lexically_normal().string(); }

}  // namespace

AssetSearch AssetSearch::FromEnvironment(const std::string& given) {
  AssetSearch s;
  s.given = given;
  std::error_code ec;
  // If the link cannot be read, programDir stays empty, which drops both the folder beside the
  // program and the source tree from the candidates.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) s.programDir = exe.parent_path().string();
  s.dataHome = Env("XDG_DATA_HOME");
  s.dataDirs = Env("XDG_DATA_DIRS");
  s.home = Env("HOME");
  return s;
}

std::vector<std::string> AssetCandidates(const AssetSearch& s) {
  if (!s.given.empty()) return {s.given};
  std::vector<std::string> out;
  if (!s.programDir.empty()) out.push_back(Clean(fs::path(s.programDir) / ".." / "share" / "vexlor"));
  // Ahead of the data folders, so an installed copy never shadows the tree a developer is editing.
  if (!s.sourceAssets.empty() && SameFolder(s.programDir, s.buildDir)) out.push_back(s.sourceAssets);
  // XDG: relative entries are to be ignored.
  std::string home = s.dataHome;
  // A relative data home is replaced by the default under $HOME; without $HOME this candidate is
  // left out.
  if (home.empty() || home[0] != '/') home = s.home.empty() ? "" : s.home + "/.local/share";
  if (!home.empty()) out.push_back(Clean(fs::path(home) / "vexlor"));
  std::string dirs = s.dataDirs.empty() ? "/usr/local/share:/usr/share" : s.dataDirs;
  std::stringstream in(dirs);
  for (std::string d; std::getline(in, d, ':');)
    if (!d.empty() && d[0] == '/') out.push_back(Clean(fs::path(d) / "vexlor"));
  // A program in /usr/bin meets /usr/share/vexlor twice; name each folder once.
  std::vector<std::string> unique;
  // Keeps the first of equal entries, so the order of preference holds.
  for (auto& c : out)
    if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
  return unique;
}

std::vector<std::string> MissingAssetEntries(const std::string& dir) {
  std::vector<std::string> missing;
  for (const Entry& e : kRequired) {
    std::error_code ec;
    fs::path p = fs::path(dir) / e.name;
    // A check that fails with an error counts as a missing entry.
    bool ok = e.folder ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec);
    if (!ok) missing.push_back(std::string(e.name) + (e.folder ? "/" : ""));
  }
  return missing;
}

bool LocateAssets(const AssetSearch& s, std::string& dir, std::string& error) {
  std::vector<std::string> looked = AssetCandidates(s);
  for (const std::string& c : looked) {
    std::error_code ec;
    if (!s.given.empty() && !fs::is_directory(c, ec)) {
      error = "assets folder " + c + " does not exist";
      return false;
    }
    // The user's data folder holds the settings store too: only a folder with project.json counts.
    if (!s.given.empty() || fs::is_regular_file(fs::path(c) / "project.json", ec)) {
      std::vector<std::string> missing = MissingAssetEntries(c);
      if (!missing.empty()) {
        error = "assets folder " + c + " is incomplete: missing " + Joined(missing);
        return false;
      }
      // Written only on success; on failure dir keeps its old value.
      dir = c;
      return true;
    }
  }
  error = "no assets folder found (none with project.json) in " + Joined(looked) +
          "; install the game or pass --assets DIR";
  return false;
}

}  // namespace vx
