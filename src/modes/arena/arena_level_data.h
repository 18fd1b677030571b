// The tower levels as data: towers of rooms, each room a group of characters or one item, read
// from the level list asset (assets/arena/levels.json).
#pragma once
#include <string>
#include <vector>

namespace arena {

enum class RoomType { CHARACTER = 0, ITEM = 1 };
enum class CharacterType { PLAYER = 0, ENEMY = 1, BOSS = 2, ENEMYREDUCINGDAME = 3 };
enum class SpawnDirection { Center = 0, Left = 1, Right = 2 };
enum class ItemColor { None = 0, Red = 1, Blue = 2 };
// Coin, Heart and Magnet are the kinds of the flying reward; they never stand in a room.
enum class ItemType {
  IncreasedDamage = 0,
  ReducingDamage = 1,
  Coin = 2,
  Heart = 3,
  Magnet = 4,
  ChestCoin = 5,
  XDamage = 6,
  ReducingDameOfBoss = 7,
  ReducingPercentDamage = 8,
  LeverSpike = 9,
  SpikeMoveWithLever = 10,
};

struct CharacterOfRoomInfo {
  CharacterType characterType = CharacterType::ENEMY;
  SpawnDirection spawnDirection = SpawnDirection::Center;
  int damage = 0;
};

struct ItemOfRoomInfo {
  ItemType itemType = ItemType::IncreasedDamage;
  SpawnDirection spawnDirection = SpawnDirection::Center;
  ItemColor itemColor = ItemColor::None;
  int value = 0;
};

struct RoomOfTower {
  std::string roomName;
  int roomId = 0;
  int totalDameOfRoom = 0;  // in the heroes' room: their starting damage
  RoomType typeOfRoom = RoomType::CHARACTER;
  bool disableShowHint = false;
  int hintValue = 0;        // the room's place in the hint order
  CharacterType characterType = CharacterType::ENEMY;
  std::vector<CharacterOfRoomInfo> listCharacterOfRoom;
  ItemOfRoomInfo itemOfRoom;

  // An uncleared room of this kind counts toward the win.
  bool IsEnemyRoom() const {
    return typeOfRoom == RoomType::CHARACTER &&
           (characterType == CharacterType::ENEMY || characterType == CharacterType::BOSS ||
            characterType == CharacterType::ENEMYREDUCINGDAME);
  }
  bool IsPlayerRoom() const { return typeOfRoom == RoomType::CHARACTER && characterType == CharacterType::PLAYER; }
};

struct TowerInfo {
  std::string towerName;
  int towerId = 0;  // towers whose ids differ by 1 are neighbours
  std::vector<RoomOfTower> listRoomOfTower;  // bottom room first
};

struct ArenaLevelInfo {
  std::string levelName;
  int level = 0;
  std::vector<TowerInfo> listTower;
};

struct ArenaLevelData {
  std::vector<ArenaLevelInfo> listArenaLevelInfo;
};

constexpr int kMaxTowers = 6;

// Reads a level list. Bad entries are one warning each (file, level, field) and are left out or
// take their defaults; a level that cannot be played (no towers, no heroes' room, more than six
// towers) is dropped with an error. An unreadable file gives an empty list.
ArenaLevelData LoadArenaLevelData(const std::string& path);
ArenaLevelData ParseArenaLevelData(const std::string& jsonText, const std::string& fileName);

const char* Name(RoomType v);
const char* Name(CharacterType v);
const char* Name(SpawnDirection v);
const char* Name(ItemColor v);
const char* Name(ItemType v);

}  // namespace arena
