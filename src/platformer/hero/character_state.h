// The heroes' animation names, shared by the campaign and the side modes: the one list of them.
// The poses (hero_poses.cpp) are keyed by these names and assets/animation/hero.json gives each
// its length; a test holds the three together.
#pragma once
#include <array>
#include <string>
#include <vector>

struct CharacterState {
  static inline const std::array<std::string, 3> Attack = {"attack", "attack2", "attack3"};
  static inline const std::string Idle = "idle";
  static inline const std::string Idle2 = "idle2";
  static inline const std::string Run = "run";
  static inline const std::string JumpUp = "jump_up";
  static inline const std::string JumpDown = "jump_down";
  static inline const std::string AirOn = "air_on";
  static inline const std::string AirOff = "air_off";
  static inline const std::string die = "die";
  static inline const std::string Push = "push";
  static inline const std::string Bamnut = "press";
  static inline const std::string Wins = "win_1";
  static inline const std::string Wins2 = "win_2";
  static inline const std::array<std::string, 1> Doors = {"door_1"};
  static inline const std::array<std::string, 6> Dances = {"dance_1", "dance_2", "dance_3",
                                                           "dance_4", "dance_5", "dance_6"};
  static inline const std::string IdleSword = "idle_sword";
  static inline const std::string Jump = "jump";
  static inline const std::string RunSword = "run_sword";
  static inline const std::string Lose = "lose";
  static inline const std::array<std::string, 2> WinSword = {"win_sword_1", "win_sword_2"};
  static inline const std::string PlayerAttack = "attack";
  static inline const std::array<std::string, 2> EnemyAttack = {"attack", "attack_2"};
  static inline const std::array<std::string, 3> BossAttack = {"attack_1", "attack_2", "attack_3"};
  static inline const std::string EnemyWinSword = "win_sword";
  static inline const std::string animFake = "anim_fake";
  // While a magnet runs, an animation plays its magnet take: the name with this suffix.
  static inline const std::string MagnetSuffix = "_magnet";

  // Every name above once, in the order above.
  static std::vector<std::string> All() {
    std::vector<std::string> out;
    auto add = [&](const std::string& n) {
      for (auto& o : out)
        if (o == n) return;
      out.push_back(n);
    };
    for (auto& n : Attack) add(n);
    for (auto* n : {&Idle, &Idle2, &Run, &JumpUp, &JumpDown, &AirOn, &AirOff, &die, &Push, &Bamnut, &Wins, &Wins2})
      add(*n);
    for (auto& n : Doors) add(n);
    for (auto& n : Dances) add(n);
    for (auto* n : {&IdleSword, &Jump, &RunSword, &Lose}) add(*n);
    for (auto& n : WinSword) add(n);
    add(PlayerAttack);
    for (auto& n : EnemyAttack) add(n);
    for (auto& n : BossAttack) add(n);
    add(EnemyWinSword);
    add(animFake);
    return out;
  }
};
