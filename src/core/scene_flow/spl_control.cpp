#include "core/scene_flow/spl_control.h"

#include "core/scene_flow/home_flags.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "core/scene_flow/transition_fx.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/settings_store.h"
#include "platform/ui/ui_rect.h"
#include "core/scene_flow/scene_services.h"

VX_REGISTER_COMPONENT(splControl)

namespace {
vx::SettingsStore& Store() { return vx::SettingsStore::Current(); }
}  // namespace

void splControl::Awake() { GameTool::AudioManager::Instance()->PlayMusic("BG"); }

void splControl::Start() { StartCoroutine(StartRoutine()); }

vx::Routine splControl::StartRoutine() {
  // The player always resumes at the first level not yet won.
  GameConfig::SetCurrentLevel(startLevel > 0 ? int(startLevel) : GameConfig::GetlevelUnlock() + 1);
  SceneServicesOf::LogEvent("StartSPL");
  if (Store().GetInt(GameConfig::kKeyLoadedGame, 0) == 0) {
    Store().SetInt(GameConfig::kKeyLoadedGame, 1);
    SceneServicesOf::LogEvent("StartSPL_Only");
  }
  startedAt_ = vx::Time::realtimeSinceStartup;
  co_await vx::WaitForSecondsRealtime(kSplashSeconds);
  // Where the player goes and whether an ad comes first are remote values: wait for them (the
  // services give up on a fetch after its timeout).
  co_await vx::WaitUntil([] {
    SceneServices* s = SceneServicesOf::Current();
    return !s || s->RemoteSettled();
  });
  // Static: the decision may wait for an interstitial, and it needs nothing of this scene.
  TransitionFX::Get()->StartFade([] { Decide(); });
}

void splControl::Update() {
  vx::GameObject* fill = progressFill.Get();
  if (!fill || startedAt_ < 0) return;
  auto* rect = fill->GetComponent<vx::UIRect>();
  if (!rect) return;
  float t = std::clamp((vx::Time::realtimeSinceStartup - startedAt_) / kSplashSeconds, 0.f, 1.f);
  rect->anchorMax.x = rect->anchorMin.x + (1 - rect->anchorMin.x) * t;
}

void splControl::Decide() {
  if (Store().GetInt(GameConfig::kKeyLoadedGame, 0) == 1) {
    Store().SetInt(GameConfig::kKeyLoadedGame, 2);
    SceneServicesOf::LogEvent("EndSPL_Only");
  }
  SceneServicesOf::LogEvent("EndSPL");
  int level = GameConfig::CurrentLevel();
  // Every level won, or a level the remote list does not have: home. Resuming after the last level
  // this build ships (the list may name more) is home too, and no fault.
  bool home = level > GameConfig::totalLevel || !SceneMgr::HasLevel(level) ||
              (int(startLevel) <= 0 && !SceneMgr::LevelShipped(level));
  auto go = [home, level] {
    if (home) {
      HomeFlags::Get().isHome = true;
      SceneMgr::LoadSceneHome();
    } else {
      // The overlay is already closed: no second cover.
      SceneMgr::LoadSceneLevel(level);
    }
  };
  SceneServices* services = SceneServicesOf::Current();
  if (services && services->LevelShowInter() == float(level - 1)) {
    services->ShowFull([go](bool) { go(); });
    return;
  }
  go();
}
