// The kinds of campaign level and the per-level records of the level-progress asset.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class LevelType : int32_t { Rescue = 0, DarkNight = 1, Coin = 2, Bonus = 3, Boom = 4 };
// "Rescue", "DarkNight", ...; "" outside the list.
const char* LevelTypeName(LevelType type);
// False for an unknown name.
bool ParseLevelType(const std::string& name, LevelType& out);

// One level of the asset.
struct LevelProgress {
  std::string scene;
  std::string name;  // the level's title, "" when it has none
  LevelType levelType = LevelType::Coin;
  std::string iconLevel;  // picture asset
  bool customIcon = false;
  int idSkinRescue = 0;
  float timeCoundown = 0;  // bomb countdown of a Boom level, seconds
};

// The level-progress asset: entry n - 1 of levels is editor level n.
struct LevelProgressData {
  std::vector<LevelProgress> levels;
  std::vector<LevelProgress> otherLevels;  // found by their scene name, outside the play order
  std::string iconCoin;

  // Reads assets/<relativePath>; a missing or broken file leaves the list empty, a bad entry
  // falls back to its defaults field by field. Every problem is logged with the file and field.
  bool Load(const std::string& relativePath);
  // Reads a document already in memory; file names the source in log lines.
  bool LoadText(const std::string& text, const std::string& file);
};
