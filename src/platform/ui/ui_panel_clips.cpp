#include "platform/ui/ui_panel_clips.h"

#include "platform/object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"

namespace vx {

void UIPanelClips::Awake() { EnsureBuilt(); }

// Found by walking the few components of the panel rather than through GetComponent: a panel
// that wakes in the middle of a level would otherwise overflow its object's small type cache,
// which the scene's manager lookups have filled. Epoch 0 is never current, so the first call looks.
void UIPanelClips::FindParts() {
  if (partsEpoch_ == GameObject::structureEpoch()) return;
  partsEpoch_ = GameObject::structureEpoch();
  rect_ = nullptr;
  group_ = nullptr;
  for (auto& c : gameObject().components()) {
    if (!c->IsAlive()) continue;
    if (!rect_) rect_ = dynamic_cast<UIRect*>(c.get());
    if (!group_) group_ = dynamic_cast<UICanvasGroup*>(c.get());
  }
}

void UIPanelClips::EnsureBuilt() {
  if (built_) return;
  built_ = true;
  restScale_ = transform().localScale();
  FindParts();
  if (rect_) restPosition_ = rect_->anchoredPosition;
  if (fade && !group_) gameObject().AddComponent<UICanvasGroup>();
  float a0 = fade ? 0.f : 1.f;
  if (!showClip.empty()) AddClip({showClip, duration, showEase, fromScale, 1, a0, 1, slideFrom, {}});
  if (!hideClip.empty()) AddClip({hideClip, duration, hideEase, 1, fromScale, 1, a0, {}, slideFrom});
}

void UIPanelClips::AddClip(UIClip clip) {
  for (auto& c : clips_)
    if (c.name == clip.name) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

const UIClip* UIPanelClips::Find(const std::string& name) const {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool UIPanelClips::HasClip(const std::string& name) const {
  const_cast<UIPanelClips*>(this)->EnsureBuilt();
  return Find(name) != nullptr;
}

float UIPanelClips::Length(const std::string& name) const {
  const_cast<UIPanelClips*>(this)->EnsureBuilt();
  const UIClip* c = Find(name);
  return c ? c->duration : 0;
}

void UIPanelClips::Sample(const std::string& name, float time) {
  EnsureBuilt();
  const UIClip* c = Find(name);
  if (!c) return;
  float t = c->duration > 0 ? math::Clamp01(time / c->duration) : 1;
  float e = Evaluate(c->ease, t);
  float s = math::LerpUnclamped(c->scaleFrom, c->scaleTo, e);
  transform().SetLocalScale(restScale_ * s);
  FindParts();
  if (group_)
    // Back easing overshoots; the fade follows the clip's time instead so it never pops.
    group_->alpha = math::Lerp(c->alphaFrom, c->alphaTo, t);
  if (rect_) rect_->anchoredPosition = restPosition_ + Vec2::Lerp(c->offsetFrom, c->offsetTo, e);
}

void UIPanelClips::Play(const std::string& name, std::function<void()> onComplete) {
  EnsureBuilt();
  Stop();
  const UIClip* c = Find(name);
  if (!c) {
    if (onComplete) onComplete();
    return;
  }
  current_ = name;
  position_ = 0;
  Sample(name, 0);
  tween_ = Tweens::To([this] { return position_; },
                      [this](float p) {
                        position_ = p;
                        Sample(current_, p);
                      },
                      c->duration, c->duration, this)
               .SetEase(Ease::Linear)
               .SetUpdate(true)
               .OnComplete([this, done = std::move(onComplete)] {
                 current_.clear();
                 if (done) done();
               });
}

void UIPanelClips::Stop() {
  tween_.Kill();
  current_.clear();
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIPanelClips)
