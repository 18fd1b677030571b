// The tower puzzle's rules: the level built from the level list, the heroes moved from room to
// room, the fights by damage, the items, the coins of the level and the win.
#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "modes/arena/arena_level_data.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class ArenaPlayerController;
class ArenaEnemyBase;
class ItemBase;
class DameShowOfPlayController;

// One room of a tower: its content, its tint while a move is picked and its hint badge.
class RoomOfTowerController : public vx::Component {
 public:
  VX_TYPE_NAME("RoomOfTowerController")
  bool roomClear = false;
  bool roomCanDrag = false;  // once true, a legal target for the rest of the level
  int towerId = 0;
  arena::SpawnDirection roomSpawnDirection = arena::SpawnDirection::Center;
  vx::ObjectRef posSpawnCharLeft, posSpawnCharRight, posSpawnCharCenter;
  vx::ObjectRef childObject, bgSpriteRender;
  vx::ObjectRef hintParentObject, displayNumberOrderHintText;
  vx::ObjectRef focusFrame;  // the keyboard and controller pick
  arena::RoomOfTower roomInfo;
  std::vector<ArenaEnemyBase*> listEnemy, listEnemyReducingDame, listBoss;
  std::vector<ItemBase*> listItem;
  int totalDameOfRoom = 0;
  ItemBase* itemSpawn = nullptr;
  vx::Color availableColor = vx::Color::Rgb(120, 224, 120);
  vx::Color unavailableColor = vx::Color::Rgb(240, 110, 100);
  vx::Color normalColor = vx::Color::Rgb(255, 255, 255);

  void Fields(vx::FieldVisitor& f) override;

  void InitData(const arena::RoomOfTower& info, int towerId);
  void SetActiveHint(bool active);
  void CheckShowHintWithDrag();
  // Where the heroes stand on entering (opposite the occupant) and at the level start.
  vx::Vec2 GetPosSpawn() const;
  vx::Vec2 GetStartPosSpawn() const;
  int GetValueOfItem() const;
  void InscreaseDameOfRoom(int v);
  void ReducingDameOfRoom(int v);
  void ReducingDameOfBoss(int v);
  void SetColorBGSprite(bool isAvailable);
  void ResetColorBGSprite();
  void SetFocused(bool focused);
  bool hintShown() const { return hintShown_; }
  // The room's place in its tower, from the bottom.
  int floor = 0;

 private:
  vx::Vec2 Point(arena::SpawnDirection d) const;
  void SpawnCharacters();
  void SpawnItem();
  bool hintShown_ = false;
};

class TowerController : public vx::Component {
 public:
  VX_TYPE_NAME("TowerController")
  vx::ObjectRef towerSpriteRender;  // the body, a ShapeRenderer sized to the rooms
  vx::ObjectRef towerTop;           // the battlements, set on the top room
  arena::TowerInfo towerInfo;
  std::string roomOfTowerPrefab = "Arena/Room";
  float sizeOfRoom = 1, spaceOfRoom = 0.25f;
  std::vector<RoomOfTowerController*> listRoomOfTower;

  void Fields(vx::FieldVisitor& f) override;
  void InitData(const arena::TowerInfo& info);
};

class ArenaLevelController : public SingletonComponent<ArenaLevelController> {
 public:
  VX_TYPE_NAME("ArenaLevelController")
  // Templates.
  std::string playerBluePrefab = "Arena/PlayerBlue", playerRedPrefab = "Arena/PlayerRed";
  std::string enemyPrefab = "Arena/Enemy", enemyReducingDamePrefab = "Arena/EnemyReducingDame", bossPrefab = "Arena/Boss";
  std::string inscreaseDamgeItemPrefab = "Arena/IncreaseItem", reducingDamgeItemPrefab = "Arena/ReduceItem";
  std::string chestItemPrefab = "Arena/Chest", weaponItemPrefab = "Arena/Weapon";
  std::string leverSpikePrefab = "Arena/Lever", spikeMoveWithLeverPrefab = "Arena/Spike";
  std::string towerPrefab = "Arena/Tower", coinFlyPrefab = "Arena/CoinFly";

  ArenaPlayerController* playerBlueControl = nullptr;
  ArenaPlayerController* playerRedControl = nullptr;
  std::string arenaLevelData = "arena/levels.json";  // under assets/
  bool isWin = false, isLose = false;
  RoomOfTowerController* roomCurrentCharacter = nullptr;
  RoomOfTowerController* previousRoomCharacter = nullptr;
  RoomOfTowerController* roomTarget = nullptr;
  int totalRoomOfLevel = 0, totalRoomClearOfLevel = 0;
  int totalRoomBiggestOfTower = 0, totalRoomBiggestY = 0, totalRoomBiggestX = 0;
  float sizeBiggetOfTower = 0;
  float spaceCharOfRoom = 0.5f, sizeOfRoom = 1, spaceOfRoom = 0.25f;
  std::vector<vx::Vec2> spawn1TowerPos, spawn2TowerPos, spawn3TowerPos, spawn4TowerPos, spawn5TowerPos, spawn6TowerPos;
  int currentTowerID = 0;
  std::vector<TowerController*> listTowerController;
  std::vector<RoomOfTowerController*> listRoomOfTowerController;
  int dameOfPlayer = 0;
  vx::ObjectRef dameShowOfPlayController;
  float timeAttacking = 1;
  bool isAttacking = false;
  float timeWithItem = 1;
  bool isItemProgressing = false;
  int coinEarnOfLevel = 0;
  bool isUseHint = false;
  std::vector<int> listIdWeaponAvailable;
  int idWeaponCollected = -1;
  bool weaponCollected = false;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;

  void SpawnTower(int level);
  void SetEnd();
  void ShowHint();
  // A hint would show now: none used in this level and the level still running.
  bool CanShowHint() const;
  int GetTotalLevelData() const { return int(data_.listArenaLevelInfo.size()); }
  const arena::ArenaLevelData& levelData() const { return data_; }
  // The level list entry built last (-1 before the first).
  int builtLevel() const { return builtLevel_; }
  void CoinCompleteLevel();
  void SetPlayerDrag(bool drag);
  void CheckColorRoomWithDrag(bool isDrag);
  void SetPlayerPosWithRoom();
  void SetPlayerPosStart();
  void CheckAttack();
  void SetDameOfPlayer(int v);
  void IncreaseDameOfPlayer(int v);
  void ReducingDameOfPlayer(int v);
  void AddLisRoomOfTower(RoomOfTowerController* room);
  void RegisterPlayer(ArenaPlayerController* p);
  // The level runs and takes moves: built, not ended, no room resolving.
  bool Playing() const;
  bool Resolving() const { return isAttacking || isItemProgressing; }
  // The hint badges are still coming in: no move is taken.
  bool hintLocked() const { return hintLocked_; }
  // Rooms of one tower, bottom first (empty for an unknown tower).
  std::vector<RoomOfTowerController*> RoomsOfTower(int towerId) const;
  DameShowOfPlayController* dameLabel() const;

 private:
  void ResetLevelState();
  void ClearTowers();
  void RefreshWeaponDraw();
  void PlacePlayers(bool start);
  void CoinWinRoom(RoomOfTowerController& room);
  void FlyCoins(vx::Vec2 from, int coins);
  void LoseLevel();
  vx::Routine AttackRoutine(RoomOfTowerController* room);
  vx::Routine ItemRoutine(RoomOfTowerController* room);
  arena::ArenaLevelData data_;
  int builtLevel_ = -1;
  bool hintLocked_ = false;
};
