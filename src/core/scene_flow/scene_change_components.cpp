/*
 * Each component either starts a scene change from one trigger, a button press or a timer, or
 * keeps its object through such a change, apart from the panel, which only hides itself. The
 * loaders hand SceneMgr a build position or a scene name.
 */
#include "core/scene_flow/scene_change_components.h"

#include "core/scene_flow/scene_mgr.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"

VX_REGISTER_COMPONENT(SplashController)
VX_REGISTER_COMPONENT(LoadNextScene)
VX_REGISTER_COMPONENT(LoadingScenesControll)
VX_REGISTER_COMPONENT(GotoSceneButtonController)
VX_REGISTER_COMPONENT(LoadingPanel)
VX_REGISTER_COMPONENT(DontDestroy)
VX_REGISTER_COMPONENT(DontDestroyOnce)

void SplashController::Awake() {
  // The listener holds a Ref, not a bare this, so a press after the component is gone does
  // nothing.
  if (auto* b = GetComponent<vx::UIButton>()) b->AddListener([life = vx::Ref<SplashController>(this)] {
    if (auto* s = life.Get()) s->DoJoinGame();
  });
}

void SplashController::DoJoinGame() { SceneMgr::LoadSceneAtBuildIndex(1); }

void LoadNextScene::Start() { StartCoroutine(LoadAfterDelay()); }

vx::Routine LoadNextScene::LoadAfterDelay() {
  co_await vx::WaitForSeconds(withDelay);
  int here = SceneMgr::ActiveBuildIndex();
  if (here < 0) {
    vx::Log::Error("LoadNextScene: scene '" + vx::Engine::Current().activeSceneName() + "' is not in the build list");
    co_return;
  }
  // In the last listed scene here + 1 is out of range; SceneMgr logs it and the scene stays.
  SceneMgr::LoadSceneAtBuildIndex(here + 1);
}

void LoadingScenesControll::Update() {
  countTime -= vx::Time::unscaledDeltaTime;
  if (countTime > 0) return;
  // Reset before loading, as the load finishes only at the end of the frame; otherwise every
  // further Update would ask again.
  countTime = 150;
  SceneMgr::LoadSceneImmediate(NextScenes);
}

void GotoSceneButtonController::Awake() {
  if (auto* b = GetComponent<vx::UIButton>()) b->AddListener([life = vx::Ref<GotoSceneButtonController>(this)] {
    if (auto* g = life.Get()) g->OnButtonPressed();
  });
}

void GotoSceneButtonController::OnButtonPressed() { SceneMgr::LoadSceneImmediate(GotoSceneName); }

void LoadingPanel::OnEnable() {
  // Enabling again restarts the 20 seconds instead of leaving an older call to fire early.
  CancelInvoke("DeActive");
  Invoke("DeActive", kGiveUpSeconds, [this] { gameObject().SetActive(false); });
}

void DontDestroy::Awake() { vx::Engine::Current().DontDestroyOnLoad(&gameObject()); }

void DontDestroyOnce::Awake() {
  vx::Engine::Current().DontDestroyOnLoad(&gameObject());
  vx::Engine::Current().Destroy(this);
}
