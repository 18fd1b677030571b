/*
 * Turns a level number or a scene name into a scene and asks the engine to load it. Covered
 * changes clean up inside the fade's callback, then end in the same LoadSceneImmediate as the
 * uncovered ones. Level numbers count from 1 and are looked up in the level list first; a number
 * that leads to no scene ends at home.
 */
#include "core/scene_flow/scene_mgr.h"

#include <algorithm>

#include "core/event_dispatcher.h"
#include "core/scene_flow/transition_fx.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "core/scene_flow/scene_services.h"

namespace {
const std::vector<int>& LevelList() {
  // Without the services (a scene started on its own) the built-in order answers.
  SceneServices* s = SceneServicesOf::Current();
  return s ? s->LevelList() : SceneServicesOf::BuiltInLevelList();
}
}  // namespace

// A second request is dropped, not queued. isLoading is raised before the fade and lowered only
// after load has run, so the callback must run before another covered change is accepted.
template <class Load>
void SceneMgr::Covered(const std::string& what, Load load) {
  if (isLoading) {
    vx::Log::Info("SceneMgr: a scene change is under way; " + what + " ignored");
    return;
  }
  isLoading = true;
  TransitionFX::Get()->StartFade([load = std::move(load)]() mutable {
    // No pause or slow motion outlives the scene it was set in.
    vx::Time::timeScale = 1;
    GameTool::EventDispatcher::ClearAllListener();
    if (SceneServices* s = SceneServicesOf::Current()) s->HideBanner();
    load();
    isLoading = false;
  });
}

void SceneMgr::LoadScene(int sceneIndex) {
  Covered("level " + std::to_string(sceneIndex), [sceneIndex] { LoadSceneLevel(sceneIndex); });
}

void SceneMgr::LoadSceneWithName(const std::string& name) {
  Covered("'" + name + "'", [name] { LoadSceneImmediate(name); });
}

void SceneMgr::LoadSceneHome() { LoadSceneWithName(nameSceneHome); }

bool SceneMgr::HasLevel(int indexLevel) { return indexLevel >= 1 && indexLevel <= int(LevelList().size()); }

// If the list's third entry is 7, level 3 is scene Level_7. The range check comes first because it
// guards the index.
bool SceneMgr::LevelShipped(int indexLevel) {
  return HasLevel(indexLevel) &&
         vx::Engine::Current().SceneExists(nameSceneSLevel + std::to_string(LevelList()[size_t(indexLevel - 1)]));
}

int SceneMgr::GetIndexLevel(int indexLevel) {
  if (!HasLevel(indexLevel)) {
    vx::Log::Error("SceneMgr: level " + std::to_string(indexLevel) + " is outside the remote level list (" +
                   std::to_string(LevelList().size()) + " levels)");
    return -1;
  }
  return LevelList()[size_t(indexLevel - 1)];
}

// With 50 entries, 51 goes home with a plain note, while 0 fails in GetIndexLevel and goes home
// with an error, as does any number when the list is empty.
void SceneMgr::LoadSceneLevel(int indexLevel) {
  // The level after the last one: the campaign is done, which is no fault.
  if (indexLevel > int(LevelList().size()) && !LevelList().empty()) {
    vx::Log::Info("SceneMgr: level " + std::to_string(indexLevel) + " is past the last level; going home");
    LoadSceneImmediate(nameSceneHome);
    return;
  }
  int scene = GetIndexLevel(indexLevel);
  if (scene < 0) {
    LoadSceneImmediate(nameSceneHome);
    return;
  }
  // Set before the scene is checked, so it keeps the built name even when the change goes home.
  nameLevel = nameSceneSLevel + std::to_string(scene);
  if (!vx::Engine::Current().SceneExists(nameLevel)) {
    vx::Log::Error("SceneMgr: level " + std::to_string(indexLevel) + " has no scene '" + nameLevel + "'; going home");
    LoadSceneImmediate(nameSceneHome);
    return;
  }
  LoadSceneImmediate(nameLevel);
}

// Leaves isLoading, the time scale and the event listeners alone; Covered is what resets them.
void SceneMgr::LoadSceneImmediate(const std::string& name) {
  vx::Engine::Current().LoadScene(name);
  // Whatever covers the screen opens on the new scene.
  if (TransitionFX::Exists()) TransitionFX::Instance()->RevealAfterLoad();
}

int SceneMgr::ActiveBuildIndex() {
  auto& e = vx::Engine::Current();
  auto& list = e.project().buildList;
  auto it = std::find(list.begin(), list.end(), e.activeSceneName());
  return it == list.end() ? -1 : int(it - list.begin());
}

void SceneMgr::LoadSceneAtBuildIndex(int index) {
  auto& list = vx::Engine::Current().project().buildList;
  if (index < 0 || index >= int(list.size())) {
    vx::Log::Error("SceneMgr: no scene at build position " + std::to_string(index) + " (" +
                   std::to_string(list.size()) + " scenes)");
    return;
  }
  LoadSceneImmediate(list[size_t(index)]);
}
