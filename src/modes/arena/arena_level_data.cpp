/*
 * Turns the JSON level list into ArenaLevelData. LoadArenaLevelData reads the whole file and hands
 * the text to ParseArenaLevelData, which walks levels, towers and rooms, wrapping each object in a
 * Reader that copies the fields it finds over the struct's defaults. Strictness depends on depth:
 * a bad field of a level or tower is logged and its default stays, while a bad field anywhere in a
 * room drops that room. A level survives only if its remaining towers and player rooms still meet
 * the count rules, so a dropped room can take its level with it.
 */
#include "modes/arena/arena_level_data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace arena {

namespace {

using nlohmann::json;

// A name's position in these tables is the number of its enum value, because Enum casts the index
// and NameIn looks it up again. Keep the order in step with the enum declarations: reordering a
// table changes what names in the level list mean.
const std::vector<const char*> kRoomTypes = {"CHARACTER", "ITEM"};
const std::vector<const char*> kCharacterTypes = {"PLAYER", "ENEMY", "BOSS", "ENEMYREDUCINGDAME"};
const std::vector<const char*> kDirections = {"Center", "Left", "Right"};
const std::vector<const char*> kColors = {"None", "Red", "Blue"};
const std::vector<const char*> kItemTypes = {"IncreasedDamage", "ReducingDamage", "Coin", "Heart",
                                             "Magnet", "ChestCoin", "XDamage", "ReducingDameOfBoss",
                                             "ReducingPercentDamage", "LeverSpike", "SpikeMoveWithLever"};

const char* NameIn(const std::vector<const char*>& names, int v) {
  return v >= 0 && v < int(names.size()) ? names[size_t(v)] : "?";
}

// Reads the fields of one record; every problem is one warning naming where it is.
struct Reader {
  // Held by reference, so the JSON object must outlive the Reader and the pointers List returns.
  const json& j;
  std::string where;
  bool ok = true;
  std::vector<std::string>* problems = nullptr;  // collected instead of logged (a room says them once)

  void Warn(const std::string& field, const std::string& problem) {
    std::string line = where + ": field '" + field + "' " + problem;
    if (problems) problems->push_back(line);
    else vx::Log::Warning(line);
    ok = false;
  }
  // A missing field is not a problem: out keeps the value it came with. Quoted numbers and numbers
  // with a decimal point, such as 3.0, are refused. The other readers treat a missing field the
  // same way.
  template <class T>
  void Int(const char* field, T& out) {
    if (!j.contains(field)) return;
    if (!j[field].is_number_integer()) return Warn(field, "must be a whole number");
    out = j[field].get<T>();
  }
  void Bool(const char* field, bool& out) {
    if (!j.contains(field)) return;
    if (!j[field].is_boolean()) return Warn(field, "must be true or false");
    out = j[field].get<bool>();
  }
  void String(const char* field, std::string& out) {
    if (!j.contains(field)) return;
    if (!j[field].is_string()) return Warn(field, "must be a text");
    out = j[field].get<std::string>();
  }
  // Accepts either the index or the exact, case-sensitive name. For characterType, 2 and "BOSS"
  // both give value 2; 4 or "boss" falls through to the warning and leaves out unchanged.
  template <class E>
  void Enum(const char* field, E& out, const std::vector<const char*>& names) {
    if (!j.contains(field)) return;
    const json& v = j[field];
    if (v.is_number_integer()) {
      int n = v.get<int>();
      if (n >= 0 && n < int(names.size())) {
        out = E(n);
        return;
      }
    } else if (v.is_string()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (v.get<std::string>() == names[i]) {
          out = E(int(i));
          return;
        }
    }
    Warn(field, "has an unknown value " + v.dump());
  }
  // Null stands for both a missing list and a wrong type; only the latter warns. Callers then
  // simply skip their loop.
  const json* List(const char* field) {
    if (!j.contains(field)) return nullptr;
    if (!j[field].is_array()) {
      Warn(field, "must be a list");
      return nullptr;
    }
    return &j[field];
  }
};

RoomOfTower ReadRoom(const json& j, const std::string& where, bool& usable) {
  RoomOfTower r;
  // Stays false on every early return, so the caller must check it before using the room.
  usable = false;
  if (!j.is_object()) {
    vx::Log::Warning(where + ": a room must be an object; room left out");
    return r;
  }
  // Every problem of the room goes into its one line; a room with a problem is left out, so a
  // level never holds a room that reads differently from what was written.
  std::vector<std::string> problems;
  Reader rd{j, where, true, &problems};
  rd.String("roomName", r.roomName);
  rd.Int("roomId", r.roomId);
  rd.Int("totalDameOfRoom", r.totalDameOfRoom);
  rd.Enum("typeOfRoom", r.typeOfRoom, kRoomTypes);
  rd.Bool("disableShowHint", r.disableShowHint);
  rd.Int("hintValue", r.hintValue);
  rd.Enum("characterType", r.characterType, kCharacterTypes);
  if (const json* list = rd.List("listCharacterOfRoom"))
    for (size_t i = 0; i < list->size(); ++i) {
      const json& c = (*list)[i];
      std::string cw = where + " character " + std::to_string(i);
      if (!c.is_object()) {
        problems.push_back(cw + ": a character must be an object");
        continue;
      }
      // A separate Reader gives the character its own place in messages, but it shares the problem
      // list, so one bad character drops the whole room.
      Reader cr{c, cw, true, &problems};
      CharacterOfRoomInfo info;
      cr.Enum("characterType", info.characterType, kCharacterTypes);
      cr.Enum("spawnDirection", info.spawnDirection, kDirections);
      cr.Int("damage", info.damage);
      r.listCharacterOfRoom.push_back(info);
    }
  if (j.contains("itemOfRoom")) {
    const json& it = j["itemOfRoom"];
    if (!it.is_object()) {
      rd.Warn("itemOfRoom", "must be an object");
    } else {
      // The item is checked whenever it is present, so a malformed one drops a character room too.
      Reader ir{it, where + " item", true, &problems};
      ir.Enum("itemType", r.itemOfRoom.itemType, kItemTypes);
      ir.Enum("spawnDirection", r.itemOfRoom.spawnDirection, kDirections);
      ir.Enum("itemColor", r.itemOfRoom.itemColor, kColors);
      ir.Int("value", r.itemOfRoom.value);
      ItemType t = r.itemOfRoom.itemType;
      // Needs typeOfRoom, which has to be read before this point.
      if (r.typeOfRoom == RoomType::ITEM && (t == ItemType::Coin || t == ItemType::Heart || t == ItemType::Magnet))
        problems.push_back(where + " item: field 'itemType' " + Name(t) + " is a flying reward, not a room item");
    }
  } else if (r.typeOfRoom == RoomType::ITEM) {
    rd.Warn("itemOfRoom", "is missing in an item room");
  }
  if (!problems.empty()) {
    std::string line;
    for (auto& p : problems) line += (line.empty() ? "" : "; ") + p;
    vx::Log::Warning(line + "; room left out");
    return r;
  }
  usable = true;
  return r;
}

}  // namespace

const char* Name(RoomType v) { return NameIn(kRoomTypes, int(v)); }
const char* Name(CharacterType v) { return NameIn(kCharacterTypes, int(v)); }
const char* Name(SpawnDirection v) { return NameIn(kDirections, int(v)); }
const char* Name(ItemColor v) { return NameIn(kColors, int(v)); }
const char* Name(ItemType v) { return NameIn(kItemTypes, int(v)); }

ArenaLevelData ParseArenaLevelData(const std::string& text, const std::string& file) {
  ArenaLevelData data;
  // The false argument turns exceptions off; malformed text comes back as a discarded value,
  // tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("listArenaLevelInfo") ||
      !doc["listArenaLevelInfo"].is_array()) {
    vx::Log::Error(file + ": not a level list (an object with a 'listArenaLevelInfo' list)");
    return data;
  }
  const json& levels = doc["listArenaLevelInfo"];
  for (size_t li = 0; li < levels.size(); ++li) {
    const json& lj = levels[li];
    std::string lw = file + " level " + std::to_string(li + 1);
    if (!lj.is_object()) {
      vx::Log::Error(lw + ": a level must be an object; left out");
      continue;
    }
    ArenaLevelInfo level;
    // The place in the list, from 1, is the default number and counts entries left out: if the
    // second is dropped, the third is still level 3, though stored at index 1.
    level.level = int(li) + 1;
    Reader lr{lj, lw};
    lr.String("levelName", level.levelName);
    lr.Int("level", level.level);
    int players = 0;
    if (const json* towers = lr.List("listTower"))
      for (size_t ti = 0; ti < towers->size(); ++ti) {
        const json& tj = (*towers)[ti];
        std::string tw = lw + " tower " + std::to_string(ti);
        if (!tj.is_object()) {
          vx::Log::Warning(tw + ": a tower must be an object; left out");
          continue;
        }
        TowerInfo tower;
        tower.towerId = int(ti);
        Reader tr{tj, tw};
        tr.String("towerName", tower.towerName);
        tr.Int("towerId", tower.towerId);
        if (const json* rooms = tr.List("listRoomOfTower"))
          for (size_t ri = 0; ri < rooms->size(); ++ri) {
            bool usable = true;
            RoomOfTower room = ReadRoom((*rooms)[ri], tw + " room " + std::to_string(ri), usable);
            if (!usable) continue;
            // Only usable rooms count, so a player room dropped for a bad field leaves the count
            // at 0 and the level is rejected below.
            if (room.IsPlayerRoom()) ++players;
            tower.listRoomOfTower.push_back(std::move(room));
          }
        level.listTower.push_back(std::move(tower));
      }
    // Counts the towers kept, not those written; a tower without rooms still counts.
    if (level.listTower.empty() || int(level.listTower.size()) > kMaxTowers) {
      vx::Log::Error(lw + ": field 'listTower' needs 1 to 6 towers, has " + std::to_string(level.listTower.size()) +
                     "; level left out");
      continue;
    }
    if (players != 1) {
      vx::Log::Error(lw + ": needs exactly one room of characterType PLAYER, has " + std::to_string(players) +
                     "; level left out");
      continue;
    }
    data.listArenaLevelInfo.push_back(std::move(level));
  }
  return data;
}

ArenaLevelData LoadArenaLevelData(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    vx::Log::Error(path + ": the level list cannot be opened");
    return {};
  }
  std::stringstream ss;
  // An empty file yields empty text, which the parser reports as not a level list.
  ss << in.rdbuf();
  return ParseArenaLevelData(ss.str(), path);
}

}  // namespace arena
