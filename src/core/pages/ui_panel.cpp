#include "core/pages/ui_panel.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/ui/ui_panel_clips.h"

VX_REGISTER_COMPONENT(UIPanel)

void UIPanel::Awake() { Clips(); }

vx::UIPanelClips* UIPanel::Clips() {
  // Panels that start hidden get no Awake until first shown, so the clip player is found on demand.
  if (!anim) anim.Reset(GetComponent<vx::UIPanelClips>());
  return anim.Get();
}

bool UIPanel::IsShown() const {
  return gameObject().activeSelf() && !(_isPlaying && !hide.empty() && currentClip == hide);
}

void UIPanel::StopClip() {
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;
  _isPlaying = false;
}

void UIPanel::SetVisible(bool visible, bool immediate) {
  // A panel still playing its hide clip counts as hidden, so showing it again right away wins.
  if (IsShown() == visible) return;
  StopClip();
  currentClip.clear();
  vx::GameObject& o = gameObject();
  if (visible) {
    o.SetActive(true);
    if (show.empty()) return;
    currentClip = show;
  } else {
    if (hide.empty()) {
      o.SetActive(false);
      return;
    }
    currentClip = hide;
  }
  if (immediate) {
    if (auto* c = Clips()) c->Sample(currentClip, c->Length(currentClip));
    // An invisible panel left active would swallow taps and could never be shown again.
    if (!visible) o.SetActive(false);
    return;
  }
  Play(currentClip);
}

void UIPanel::Play(const std::string& clip) {
  StopClip();
  if (!gameObject().activeInHierarchy()) {
    // Under a hidden parent no routine runs: take the end look now.
    if (auto* c = Clips()) c->Sample(clip, c->Length(clip));
    if (clip == hide && !hide.empty()) gameObject().SetActive(false);
    return;
  }
  routine_ = StartCoroutine(ClipRoutine(clip));
}

void UIPanel::PlayClip(const std::string& clip) {
  if (_isPlaying) return;
  Play(clip);
}

void UIPanel::DeActive() {
  StopClip();
  gameObject().SetActive(false);
}

vx::Routine UIPanel::ClipRoutine(std::string clip) {
  _isPlaying = true;
  vx::UIPanelClips* clips = Clips();
  float length = clips ? clips->Length(clip) : 0.f;
  float position = 0;
  if (clips) clips->Sample(clip, 0);
  // Real frame time, so the clip plays while time is stopped.
  while (position < length) {
    position += std::min(vx::Time::unscaledDeltaTime.get(), vx::Time::kMaximumDeltaTime);
    if (auto* c = Clips()) c->Sample(clip, position);
    co_await vx::NextFrame{};
  }
  _isPlaying = false;
  routine_ = 0;
  if (clip == hide && !hide.empty()) gameObject().SetActive(false);
}
