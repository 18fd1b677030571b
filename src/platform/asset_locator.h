// Finds the assets folder of an installed, copied or developer-built program.
#pragma once
#include <string>
#include <vector>

namespace vx {

// Where to look, filled from the environment by FromEnvironment; tests fill it by hand.
struct AssetSearch {
  std::string given;         // --assets DIR: when set, the only folder looked in
  std::string programDir;    // folder of the running program
  std::string buildDir;      // folder the build puts the program in; a program there is a developer build
  std::string sourceAssets;  // the source tree's assets/, for a developer build
  std::string dataHome;      // $XDG_DATA_HOME (empty: $HOME/.local/share)
  std::string dataDirs;      // $XDG_DATA_DIRS (empty: /usr/local/share:/usr/share)
  std::string home;          // $HOME

  // The running program's folder and the XDG variables; buildDir and sourceAssets are left to the caller.
  static AssetSearch FromEnvironment(const std::string& given);
};

// The folders looked in, in order: --assets alone, else ../share/vexlor beside the program, the
// source tree when the program runs from its build folder, then each XDG data folder + /vexlor.
std::vector<std::string> AssetCandidates(const AssetSearch& search);

// What a folder lacks to be a complete assets folder (empty when it is complete).
std::vector<std::string> MissingAssetEntries(const std::string& dir);

// The first candidate holding project.json, when it is complete; otherwise false with one line
// naming the folder(s) looked in and what is missing.
bool LocateAssets(const AssetSearch& search, std::string& dir, std::string& error);

}  // namespace vx
