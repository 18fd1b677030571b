// The pool's ids and its per-template records.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/lifetime.h"

namespace vx {
class GameObject;
}

enum class PrefabPoolType : int { VFX = 0, GAMEOBJECT = 1 };

// The text of each value is also the name of every copy; the pool matches copies by it.
enum class NamePrefabPool : int {
  DeadFireVFX = 0,
  DeadIceVFX,
  StarReviveFireVFX,
  StarReviveIceVFX,
  ChangeCharacterVFX,
  SmokeRuns,
  Jump,
  JumpDown,
  Enemidie,
  PhutMau,
  EffDeath,
  RockFallBreak,
  BloodEff,
  CoinItemCollectVFX,
  CoinEnemyGold,
  HeartItemCollectVFX,
  MagnetItemCollectVFX,
  KeyChestItemCollectVFX,
  Boom,
  CardChest,
};
constexpr int kNamePrefabPoolCount = 20;

// "DeadFireVFX" for NamePrefabPool::DeadFireVFX.
const char* NamePrefabPoolName(NamePrefabPool id);
// False for a text that names no id.
bool ParseNamePrefabPool(std::string_view text, NamePrefabPool& out);
const std::vector<const char*>& NamePrefabPoolNames();

struct PoolingInfo {
  std::string name;  // the text of namePrefab, for display
  PrefabPoolType prefabType = PrefabPoolType::VFX;
  NamePrefabPool namePrefab = NamePrefabPool::DeadFireVFX;
  std::string prefab;                       // template name under assets/templates/ ("Pool/Jump")
  vx::Ref<vx::GameObject> prefabObject;     // or a live object to copy, when set
  int countStartSpawn = 0;
};
