#include "level_objects/level_check.h"

#include "core/scene_flow/scene_mgr.h"
#include "level_objects/doors/keys.h"
#include "level_objects/doors/open_door.h"
#include "level_objects/enemies/cage.h"
#include "level_objects/enemies/enemy_control.h"
#include "level_objects/switches/group_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platformer/attack/attack_controller.h"
#include "platformer/attack/attack_targets.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "platformer/level_kinds/light_control.h"
#include "platformer/revive/time_rewards_hs.h"

namespace LevelCheck {

namespace {

// The managers every level's components reach for; a level without one would play with a part
// of itself silently unwired.
std::string MissingManager(vx::Engine& e) {
  struct Need {
    bool present;
    const char* what;
  } needs[] = {
      {e.FindObjectOfType<GameManager>(true) != nullptr, "no level flow (GameManager)"},
      {e.FindObjectOfType<LevelManager>(true) != nullptr, "no checkpoints (LevelManager)"},
      {e.FindObjectOfType<GamePlayCanvasController>(true) != nullptr, "no HUD (GamePlayCanvasController)"},
      {e.FindObjectOfType<LevelProgressNotes>(true) != nullptr, "no level-kind notes (LevelProgressNotes)"},
      {e.FindObjectOfType<TimeRewardsHS>(true) != nullptr, "no revive page (TimeRewardsHS)"},
      {e.FindObjectOfType<PoolingManager>(true) != nullptr, "no pool (PoolingManager)"},
      {e.FindObjectOfType<GameTool::AudioManager>(true) != nullptr, "no sound (GameTool.AudioManager)"},
  };
  for (auto& n : needs)
    if (!n.present) return n.what;
  vx::Camera* cam = e.FindObjectOfType<vx::Camera>(true);
  if (!cam) return "no camera (Camera)";
  if (!cam->GetComponent<vx::CameraFollow>()) return "camera '" + cam->gameObject().name + "' has no CameraFollow";
  return "";
}

// A hero without its attack trigger can never beat its enemy.
std::string HeroProblem(HeroController* hero, const char* kind) {
  if (!hero) return std::string("no ") + kind;
  if (!hero->gameObject().GetComponentInChildren<AttackController>(true))
    return "hero '" + hero->gameObject().name + "' has no attack trigger (AttackController)";
  return "";
}

}  // namespace

std::string Problem(vx::Engine& e) {
  if (int n = e.lastLoadErrorCount(); n > 0)
    return std::to_string(n) + (n == 1 ? " bad entry" : " bad entries") + " (see the errors above)";
  if (auto p = HeroProblem(e.FindObjectOfType<FireController>(true), "fire hero (FireController)"); !p.empty()) return p;
  if (auto p = HeroProblem(e.FindObjectOfType<IceController>(true), "ice hero (IceController)"); !p.empty()) return p;
  if (auto p = MissingManager(e); !p.empty()) return p;
  bool red = false, blue = false;
  for (auto* enemy : e.FindObjectsOfType<EnemyControl>(true)) {
    red |= enemy->type == TypeEnemy::Fire;
    blue |= enemy->type == TypeEnemy::Water;
  }
  // A rescue level is won through its cage; an ordinary one needs an enemy of each colour.
  if (!e.FindObjectOfType<Cage>(true)) {
    if (!red) return "no enemy for the fire hero (an EnemyControl of type Fire)";
    if (!blue) return "no enemy for the ice hero (an EnemyControl of type Water)";
  }
  // The level's kind asks for its own pieces.
  auto* notes = e.FindObjectOfType<LevelProgressNotes>(true);
  if (notes->IsLevelRescue() && !e.FindInterface<CageOpening>()) return "a rescue level without a cage (Cage)";
  if (notes->IsLevelDarkLight() && !e.FindObjectOfType<LightControl>(true)) return "a dark-night level without its light (LightControl)";
  if (GameConfig::useModeBoom && notes->IsLevelBoom2() && !e.FindInterface<BombCountdown>())
    return "a bomb level without its drones (BoomActiveManager)";
  if (e.FindObjectOfType<KeyFItem>(true) && !e.FindObjectOfType<OpenDoor>(true)) return "a fire key but no fire door";
  if (e.FindObjectOfType<KeyIItem>(true) && !e.FindObjectOfType<openDoorIce>(true)) return "an ice key but no ice door";
  if (std::string groups = SwitchGroupCheck::Problem(e); !groups.empty()) return groups;
  return "";
}

void OnSceneLoaded(vx::Engine& e, const std::string& scene) {
  // The campaign's levels and the mechanism test levels.
  if (scene.rfind(SceneMgr::nameSceneSLevel, 0) != 0 && scene.rfind("Test_", 0) != 0) return;
  std::string problem = Problem(e);
  if (problem.empty()) return;
  vx::Log::Error(e.ScenePath(scene) + ": level refused: " + problem);
  SceneMgr::LoadSceneHome();
}

}  // namespace LevelCheck
