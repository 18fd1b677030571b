// A small level for enemy and attack tests: ground, level flow, pool, audio, heroes with their
// attack triggers, and enemies from their templates.
#pragma once
#include <string>

#include "core/game_config.h"
#include "level_objects/enemies/enemy_control.h"
#include "level_objects/enemies/type_enemy.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platformer/attack/attack_controller.h"
#include "platformer/hero/hero_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "support/test_world.h"

namespace vxtest {

// Adds a floor, the level services and both kinds of character to TestWorld. The level number,
// blood mode and play order live outside the object, so the constructor sets them before it spawns
// anything and a test can't inherit them from the one before.
class EnemyWorld : public TestWorld {
 public:
  // With withLevel false the constructor stops after the shared settings: there is no ground, pool
  // or audio, and gm stays null. The fixed seed makes random draws repeat from run to run.
  explicit EnemyWorld(bool withLevel = true) {
    vx::Random::Seed(7);
    LevelProgressNotes::ResetPlayOrder();
    GameConfig::SetCurrentLevel(3);
    GameConfig::SetModeBlood(false);
    if (!withLevel) return;
    // The box is 0.5 high and centred at y -0.25, so its top lies at y 0, the height enemies spawn
    // at; it reaches from x -30 to 30.
    Spawn({{"name", "Ground"}, {"layer", "Ground"}, {"position", {0, -0.25}},
           {"components", {{{"type", "BoxCollider2D"}, {"size", {60, 0.5}}}}}});
    gm = Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}})->GetComponent<GameManager>();
    Spawn({{"name", "Pool"}, {"components", {{{"type", "PoolingManager"}}}}});
    Spawn({{"name", "Audio"}, {"components", {{{"type", "GameTool.AudioManager"}}}}});
  }
  ~EnemyWorld() { LevelProgressNotes::ResetPlayOrder(); }

  // The level's kind notes, on a shipped level of the kind: 7 is dark-night, 4 a rescue level.
  void LevelKind(int shippedLevel) {
    // The number is set before the notes object is spawned. Exists keeps a second call from adding
    // another one, so that call changes just the level number.
    GameConfig::SetCurrentLevel(shippedLevel);
    if (!LevelProgressNotes::Exists()) Spawn({{"name", "Notes"}, {"components", {{{"type", "LevelProgressNotes"}}}}});
  }
  void DarkLevel() { LevelKind(7); }
  void RescueLevel() { LevelKind(4); }

  // A hero from its template with an attack trigger round its body.
  HeroController* Hero(bool fire, float x) {
    nlohmann::json attack = {{"name", "Attack"}, {"layer", "Player"}, {"position", {0, 0.5}},
                             {"components",
                              {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.9, 0.9}}},
                               {{"type", "AttackController"}, {"typeEnemyAttack", fire ? "Fire" : "Water"}}}}};
    vx::GameObject* o = Spawn({{"name", fire ? "FireHero" : "IceHero"},
                               {"template", fire ? "Hero/Fire" : "Hero/Ice"},
                               {"position", {x, 0.02}},
                               {"children", {attack}}});
    return o->GetComponent<HeroController>();
  }
  EnemyControl* Enemy(bool fire, float x, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json doc = {{"name", fire ? "FireEnemy" : "WaterEnemy"},
                          {"template", fire ? "Enemies/Fire" : "Enemies/Water"},
                          {"position", {x, 0}}};
    // extra is one component object. When it is empty the key is left out and the template is
    // spawned as it is.
    if (!extra.empty()) doc["components"] = {extra};
    return Spawn(doc)->GetComponent<EnemyControl>();
  }
  // Needs a hero made by Hero, which adds the child named Attack.
  static AttackController* Attack(HeroController* h) {
    return h->gameObject().transform().Find("Attack")->gameObject().GetComponent<AttackController>();
  }
  static std::string BodyAnim(EnemyControl* e) {
    return e->playerSkeleton->GetComponent<vx::SkeletonAnimation>()->CurrentAnimation();
  }
  static std::string ItemAnim(EnemyControl* e) {
    return e->ItemSkeleton->GetComponent<vx::SkeletonAnimation>()->CurrentAnimation();
  }
  // Runs frames until cond holds or the time is up; true when it held.
  template <class F>
  bool RunUntil(F cond, float seconds) {
    // 0.5 seconds allow 30 frames. cond is tested before each of them and once more after the
    // last, so a condition already true costs no frame and zero seconds still test it once.
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (cond()) return true;
      Frames(1);
    }
    return cond();
  }
  int ActiveNamed(const std::string& name) {
    int n = 0;
    engine.ForEachObject([&](vx::GameObject& o) {
      // The whole name must match, and an object under an inactive parent isn't counted even if it
      // is active itself.
      if (o.name == name && o.activeInHierarchy()) ++n;
    });
    return n;
  }

  GameManager* gm = nullptr;
};

}  // namespace vxtest
