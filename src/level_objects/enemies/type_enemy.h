// The enemies' colour, the kind of level they stand in and the little scene each acts out.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Which hero beats this enemy: the ice hero defeats Water, the fire hero Fire.
enum class TypeEnemy : int { Water = 0, Fire = 1 };
enum class TypeLevel : int { Normal = 0, Electric = 1, Rescure = 2 };
// The scene an enemy plays while waiting: a switchboard, a fuel can, a toilet, or a hostage taker.
enum class EnemySelection : int { Electric = 0, Fuel = 1, Toilet = 2, Rescure = 3 };

inline const std::vector<const char*>& TypeEnemyNames() {
  static const std::vector<const char*> names{"Water", "Fire"};
  return names;
}
inline const char* TypeEnemyName(TypeEnemy t) { return t == TypeEnemy::Fire ? "Fire" : "Water"; }

struct EnemyState {
  static inline const std::vector<std::string> Scary{"scary", "scary2"};
  static inline const std::vector<std::string> Run{"run", "run2", "run3"};
};

// The level kinds the enemies ask about. The level-kind notes install the rescue query; the dark
// query is the one the blood effects already use.
struct EnemyLevelKind {
  static inline std::function<bool()> isLevelRescue;
  static bool IsLevelRescue() { return isLevelRescue && isLevelRescue(); }
  static bool IsLevelDarkLight();
};
