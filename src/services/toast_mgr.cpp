/*
 * Keeps one timed notice at a time and paints it over the rest of the screen. Show stores the
 * text, callback and deadline in ToastMgr, and Update ends the notice once real time reaches the
 * deadline. ToastView, added as a child when there is none, finds the manager through its parents
 * at each draw and paints only while a notice is showing.
 */
#include "services/toast_mgr.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

VX_REGISTER_COMPONENT(ToastMgr)
VX_REGISTER_COMPONENT(ToastView)

void ToastMgr::Awake() {
  if (!CheckInstance()) return;
  if (!gameObject().GetComponentInChildren<ToastView>(true)) {
    vx::GameObject* v = vx::Engine::Current().CreateObject("ToastView", &transform());
    v->AddComponent<ToastView>();
  }
}

void ToastMgr::Show(const std::string& message, std::function<void()> callBack) {
  vx::Log::Info("Toast: " + message);
  message_ = message;
  callBack_ = std::move(callBack);
  hideAt_ = vx::Time::realtimeSinceStartup + duration;
  showing_ = true;
}

void ToastMgr::Update() {
  if (!showing_ || vx::Time::realtimeSinceStartup < hideAt_) return;
  // Cleared before the callback runs, and the callback is moved to a local first, so a callback
  // that calls Show keeps its new notice.
  showing_ = false;
  if (auto cb = std::move(callBack_)) cb();
}

void ToastView::Awake() {
  // Over the on-screen controls, the cover and the ads: a notice is read whatever is on screen.
  sortingLayerName = vx::Engine::Current().project().OverlayLayer();
  sortingOrder = 60000000;
}

void ToastView::Draw(vx::Canvas& c) {
  ToastMgr* mgr = gameObject().GetComponentInParent<ToastMgr>();
  if (!mgr || !mgr->showing()) return;
  float h = 34;
  vx::Vec2 size = c.ScreenTextSize(mgr->message(), h);
  float w = std::max(240.f, size.x + 60);
  c.ScreenFillRoundedRect({640 - w / 2, 560}, {w, 64}, 32, vx::Color{0.1f, 0.1f, 0.12f, 0.85f * alpha});
  c.ScreenDrawText(mgr->message(), {640, 592}, h, vx::Color{1, 1, 1, alpha});
}
