/*
 * Reads the level-progress JSON into LevelProgress records. Load fetches the file's text and hands
 * it to LoadText, which parses the main list and the optional second list with the same code. A
 * broken document or a missing main list fails the whole read, while a bad field only logs a
 * warning and keeps its default.
 */
#include "platformer/level_kinds/level_progress.h"
#include "platform/json_limits.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"

namespace {
// The order must match the values of LevelType, since both conversions below use the value as the
// index; a new kind also needs the bound of 5 raised in each place.
constexpr const char* kNames[] = {"Rescue", "DarkNight", "Coin", "Bonus", "Boom"};
}

const char* LevelTypeName(LevelType type) {
  int i = int(type);
  return i >= 0 && i < 5 ? kNames[i] : "";
}

// The match is exact, including case, and out is left untouched when nothing matches.
bool ParseLevelType(const std::string& name, LevelType& out) {
  for (int i = 0; i < 5; ++i)
    if (name == kNames[i]) {
      out = LevelType(i);
      return true;
    }
  return false;
}

bool LevelProgressData::Load(const std::string& relativePath) {
  // Without a running engine the path is used as given, so it then depends on the working
  // directory.
  std::string path = vx::Engine::HasCurrent() ? vx::Engine::Current().AssetPath(relativePath) : relativePath;
  std::ifstream in(path);
  if (!in) {
    vx::Log::Error(relativePath + ": level progress cannot be opened");
    levels.clear();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), relativePath);
}

bool LevelProgressData::LoadText(const std::string& text, const std::string& file) {
  // Cleared before parsing, so each early return below leaves levels empty and not holding the
  // previous document's.
  levels.clear();
  nlohmann::json doc;
  std::string why;
  if (!vx::ParseJson(text, doc, why) || !doc.is_object()) {
    vx::Log::Error(file + ": level progress is not a JSON object");
    return false;
  }
  if (doc.contains("iconCoin") && doc["iconCoin"].is_string()) iconCoin = doc["iconCoin"].get<std::string>();
  if (!doc.contains("levels") || !doc["levels"].is_array()) {
    vx::Log::Error(file + ": levels is missing or not a list");
    return false;
  }
  // Both callers make sure that doc[list] is an array before they call this.
  auto parse = [&](const char* list, std::vector<LevelProgress>& out) {
  int index = 0;
  for (const auto& e : doc[list]) {
    std::string where = file + ": " + list + "[" + std::to_string(index++) + "]";
    LevelProgress p;
    if (!e.is_object()) {
      vx::Log::Warning(where + " is not an object");
      // A default record holds the place, because position is the level number: if levels[2] is
      // broken, levels[3] must still be level 4.
      out.push_back(p);
      continue;
    }
    // A missing key is silent and keeps the default; only a key with the wrong type is reported.
    auto str = [&](const char* key, std::string& v) {
      if (!e.contains(key)) return;
      if (e[key].is_string()) v = e[key].get<std::string>();
      else vx::Log::Warning(where + "." + key + " is not a string");
    };
    str("scene", p.scene);
    str("name", p.name);
    str("iconLevel", p.iconLevel);
    if (e.contains("levelType")) {
      // The kind may be a name or its number: "Boom" and 4 give the same result, while 5 or -1 is
      // reported and leaves the kind at Coin.
      const auto& t = e["levelType"];
      bool ok = false;
      if (t.is_string()) ok = ParseLevelType(t.get<std::string>(), p.levelType);
      else if (t.is_number_integer() && !t.is_number_unsigned() ? t.get<int64_t>() >= 0 && t.get<int64_t>() < 5
                                                                  : t.is_number_unsigned() && t.get<uint64_t>() < 5) {
        p.levelType = LevelType(int(t.get<int64_t>()));
        ok = true;
      }
      if (!ok) vx::Log::Warning(where + ".levelType is not a level kind");
    }
    if (e.contains("customIcon")) {
      if (e["customIcon"].is_boolean()) p.customIcon = e["customIcon"].get<bool>();
      else vx::Log::Warning(where + ".customIcon is not a bool");
    }
    if (e.contains("idSkinRescue")) {
      const auto& v = e["idSkinRescue"];
      // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would turn
      // into -1 and pass the range test.
      if (v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                                                           : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX))
        p.idSkinRescue = int(v.get<int64_t>());
      else vx::Log::Warning(where + ".idSkinRescue is not an integer");
    }
    if (e.contains("timeCoundown")) {
      const auto& v = e["timeCoundown"];
      // The upper bound keeps the conversion to float defined; zero is accepted and negative times
      // are not.
      if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= double(std::numeric_limits<float>::max()))
        p.timeCoundown = float(v.get<double>());
      else vx::Log::Warning(where + ".timeCoundown is not a number of seconds");
    }
    out.push_back(p);
  }
  };
  parse("levels", levels);
  // Levels played by scene name outside the campaign's order (the mechanism test levels).
  otherLevels.clear();
  if (doc.contains("otherLevels")) {
    if (doc["otherLevels"].is_array()) parse("otherLevels", otherLevels);
    else vx::Log::Warning(file + ": otherLevels is not a list");
  }
  return true;
}
