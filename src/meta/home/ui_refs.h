// Small helpers for the screens of the home scene: set a text, show an object, bind a click.
#pragma once
#include <functional>
#include <string>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace homeui {

inline void SetText(const vx::ObjectRef& r, const std::string& text) {
  vx::GameObject* o = r.Get();
  if (!o) return;
  auto* t = o->GetComponent<vx::UIText>();
  if (!t) t = o->GetComponentInChildren<vx::UIText>(true);
  if (t && t->text != text) t->text = text;
}
inline std::string Text(const vx::ObjectRef& r) {
  vx::GameObject* o = r.Get();
  auto* t = o ? o->GetComponent<vx::UIText>() : nullptr;
  if (o && !t) t = o->GetComponentInChildren<vx::UIText>(true);
  return t ? t->text : "";
}
inline void Show(const vx::ObjectRef& r, bool on) {
  if (vx::GameObject* o = r.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
inline bool Shown(const vx::ObjectRef& r) { return r.Get() && r->activeInHierarchy(); }
inline vx::UIButton* Button(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIButton>() : nullptr; }
// Binds a click; the callback only runs while owner lives.
template <class T>
void OnClick(const vx::ObjectRef& r, T* owner, void (T::*method)()) {
  if (auto* b = Button(r))
    b->AddListener([life = vx::Ref<T>(owner), method] {
      if (T* t = life.Get()) (t->*method)();
    });
}
inline void SetInteractable(const vx::ObjectRef& r, bool on) {
  if (auto* b = Button(r)) b->interactable = on;
}
// "Lv." with a leading 0 below 10.
inline std::string Lv(int level) { return std::string("Lv.") + (level < 10 ? "0" : "") + std::to_string(level); }

}  // namespace homeui
