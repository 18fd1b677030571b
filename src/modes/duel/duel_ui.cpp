/*
 * Lookups here tolerate an empty reference or an absent component: setters then do nothing and
 * getters give an empty string, false or null, so the screens can call them unchecked.
 */
#include "modes/duel/duel_ui.h"

#include <cmath>
#include <sstream>

#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "services/api.h"

namespace duelui {

void SetText(const vx::ObjectRef& r, const std::string& text) {
  if (auto* t = r ? r->GetComponent<vx::UIText>() : nullptr) t->text = text;
}

std::string Text(const vx::ObjectRef& r) {
  auto* t = r ? r->GetComponent<vx::UIText>() : nullptr;
  return t ? t->text : std::string();
}

void SetActive(const vx::ObjectRef& r, bool active) {
  if (vx::GameObject* o = r.Get()) o->SetActive(active);
}

bool IsActive(const vx::ObjectRef& r) { return r && r->activeInHierarchy(); }

vx::UIButton* ButtonOf(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIButton>() : nullptr; }
vx::UIRect* RectOf(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIRect>() : nullptr; }

void OnClick(const vx::ObjectRef& r, std::function<void()> fn) {
  if (auto* b = ButtonOf(r)) b->AddListener(std::move(fn));
}

std::string PlusText(long v) {
  std::string s = std::to_string(v);
  s.insert(s.begin(), '+');
  return s;
}

std::string FloatText(float v) {
  // A value within 0.0001 of a whole number is written as that whole number, so 3000.0 gives
  // "3000"; others such as 2.5 go through the stream with its default six significant digits.
  if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(long(std::lround(v)));
  std::ostringstream s;
  s << v;
  return s.str();
}

vx::Vec2 WorldToScreen(vx::Vec2 world) {
  auto& r = vx::Engine::Current().render();
  return r.WindowToReference(r.WorldToScreen(world));
}

void GoHome() {
  auto home = [](bool) {
    if (API::Exists()) API::Instance()->HideBanner();
    SceneMgr::LoadSceneHome();
    HomeFlags::Get().isHome = true;
  };
  // With an ad service the trip home is handed over as its callback; without one it runs at once,
  // and the check inside the callback skips the banner.
  if (API::Exists()) API::Instance()->ShowFull(home);
  else home(false);
}

}  // namespace duelui
