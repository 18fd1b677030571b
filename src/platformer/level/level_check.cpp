/*
 * Checks a loaded level scene before it is played. Once a scene whose name marks it as a level has
 * loaded, the tests run over its objects in a fixed order, and the first one that fails is logged
 * and the home scene loaded instead. An empty problem string means the level may run.
 */
#include "platformer/level/level_check.h"

#include "core/scene_flow/scene_mgr.h"
#include "level_objects/doors/keys.h"
#include "level_objects/doors/open_door.h"
#include "level_objects/enemies/cage.h"
#include "level_objects/enemies/enemy_control.h"
#include "level_objects/switches/group_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"

namespace LevelCheck {

std::string Problem(vx::Engine& e) {
  if (int n = e.lastLoadErrorCount(); n > 0)
    return std::to_string(n) + (n == 1 ? " bad entry" : " bad entries") + " (see the errors above)";
  if (!e.FindObjectOfType<FireController>(true)) return "no fire hero (FireController)";
  if (!e.FindObjectOfType<IceController>(true)) return "no ice hero (IceController)";
  bool red = false, blue = false;
  for (auto* enemy : e.FindObjectsOfType<EnemyControl>(true)) {
    // The flags add up over the whole loop, so one enemy of each colour is enough, and an enemy of
    // another type changes neither.
    red |= enemy->type == TypeEnemy::Fire;
    blue |= enemy->type == TypeEnemy::Water;
  }
  // A rescue level is won through its cage; an ordinary one needs an enemy of each colour.
  if (!e.FindObjectOfType<Cage>(true)) {
    if (!red) return "no enemy for the fire hero (an EnemyControl of type Fire)";
    if (!blue) return "no enemy for the ice hero (an EnemyControl of type Water)";
  }
  // The test goes one way: a door without its key passes here.
  if (e.FindObjectOfType<KeyFItem>(true) && !e.FindObjectOfType<OpenDoor>(true)) return "a fire key but no fire door";
  if (e.FindObjectOfType<KeyIItem>(true) && !e.FindObjectOfType<openDoorIce>(true)) return "an ice key but no ice door";
  if (std::string groups = SwitchGroupCheck::Problem(e); !groups.empty()) return groups;
  return "";
}

// rfind from position 0 can match only at the start, so this is a prefix test; a scene with
// another name is left unchecked.
void OnSceneLoaded(vx::Engine& e, const std::string& scene) {
  // The campaign's levels and the mechanism test levels.
  if (scene.rfind(SceneMgr::nameSceneSLevel, 0) != 0 && scene.rfind("Test_", 0) != 0) return;
  std::string problem = Problem(e);
  if (problem.empty()) return;
  vx::Log::Error(e.ScenePath(scene) + ": level refused: " + problem);
  SceneMgr::LoadSceneHome();
}

}  // namespace LevelCheck
