// The enemies' colour, the kind of level they stand in and the little scene each acts out.
#pragma once
#include <string>
#include <vector>

#include "platformer/attack/attack_targets.h"

enum class TypeLevel : int { Normal = 0, Electric = 1, Rescure = 2 };
// The scene an enemy plays while waiting: a switchboard, a fuel can, a toilet, or a hostage taker.
enum class EnemySelection : int { Electric = 0, Fuel = 1, Toilet = 2, Rescure = 3 };

struct EnemyState {
  static inline const std::vector<std::string> Scary{"scary", "scary2"};
  static inline const std::vector<std::string> Run{"run", "run2", "run3"};
};

// The level kinds the enemies ask about, answered by the level's kind notes.
struct EnemyLevelKind {
  static bool IsLevelRescue();
  static bool IsLevelDarkLight();
};
