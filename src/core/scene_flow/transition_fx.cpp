#include "core/scene_flow/transition_fx.h"

#include <utility>

#include "core/scene_flow/scene_mgr.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/screen_transition.h"

VX_REGISTER_COMPONENT(TransitionFX)

void TransitionFX::Awake() {
  if (!CheckInstance()) {
    // A second overlay would stack over the first one.
    vx::Engine::Current().Destroy(&gameObject());
    return;
  }
  vx::Engine::Current().DontDestroyOnLoad(&gameObject());
  overlay();
  // The engine's scene-change flags are made now, not inside the first covered change.
  (void)SceneMgr::isLoading.get();
  (void)fadeDone.get();
}

vx::ScreenTransition* TransitionFX::overlay() {
  if (vx::GameObject* o = animator.Get())
    if (auto* t = o->GetComponent<vx::ScreenTransition>()) return t;
  auto* t = GetComponent<vx::ScreenTransition>();
  if (!t) t = gameObject().AddComponent<vx::ScreenTransition>();
  animator.Set(&gameObject());
  return t;
}

TransitionFX* TransitionFX::Get() {
  if (Exists()) return Instance();
  if (vx::GameObject* o = vx::Engine::Current().Instantiate(kTemplate, {0, 0}))
    if (auto* fx = o->GetComponent<TransitionFX>()) {
      instance.Reset(fx);
      return fx;
    }
  return Instance();
}

void TransitionFX::StartFade(vx::Callback<void()> next) {
  fadeDone = false;
  action = std::move(next);
  overlay()->Close(maskInSeconds, [life = vx::Ref<TransitionFX>(this)] {
    if (TransitionFX* fx = life.Get()) fx->EndFadeAction();
  });
}

void TransitionFX::EndFadeAction() {
  fadeDone = true;
  // Taken out first: the action may start the next fade, and it must run only once.
  if (auto run = std::exchange(action, nullptr)) run();
}

void TransitionFX::EndFade() { overlay()->Open(maskOutSeconds); }

void TransitionFX::Update() {
  if (!revealAfterLoad_ || vx::Engine::Current().sceneLoadPending()) return;
  revealAfterLoad_ = false;
  EndFade();
}
