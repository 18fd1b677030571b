// Every animation the heroes and the side modes ask for by name (what assets/animation/hero.json must hold).
#pragma once

namespace vxtest {
inline const char* const kHeroAnimations[] = {
    "idle",     "idle2",      "run",      "jump_up",    "jump_down",   "air_on",      "air_off",  "die",
    "push",     "press",      "win_1",    "win_2",      "door_1",      "dance_1",     "dance_2",  "dance_3",
    "dance_4",  "dance_5",    "dance_6",  "attack",     "attack2",     "attack3",     "attack_1", "attack_2",
    "attack_3", "idle_sword", "jump",     "run_sword",  "lose",        "win_sword_1", "win_sword_2", "win_sword",
    "anim_fake"};
}  // namespace vxtest
