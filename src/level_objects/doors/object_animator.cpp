#include "level_objects/doors/object_animator.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(ObjectAnimator)

void ObjectAnimator::Fields(vx::FieldVisitor& f) {
  f("state", state);
  f("clips", clips);
  f("looks", looks);
  f("hideClips", hideClips);
  f("hideDelay", hideDelay);
  f("nudgeTarget", nudgeTarget);
  f("nudgeOffset", nudgeOffset);
  f("nudgeTime", nudgeTime);
}

void ObjectAnimator::Start() {
  // The counters of the known clips exist from the start: a coin's first pickup adds none.
  for (const std::string& c : clips) plays_.try_emplace(c, 0);
  for (const std::string& c : hideClips) plays_.try_emplace(c, 0);
  if (!state.empty()) ShowLook(state);
}

void ObjectAnimator::Play(const std::string& clip) {
  if (!enabled()) return;
  state = clip;
  ++plays_[clip];
  ShowLook(clip);
  if (std::find(hideClips.begin(), hideClips.end(), clip) != hideClips.end()) {
    vx::Ref<vx::GameObject> self(&gameObject());
    Invoke("HideAfterClip", hideDelay, [self, this, clip] {
      // A later clip cancels the hide.
      if (self && state == clip) self->SetActive(false);
    });
  }
}

void ObjectAnimator::ShowLook(const std::string& clip) {
  bool known = std::find(clips.begin(), clips.end(), clip) != clips.end();
  if (!known) return;
  for (size_t i = 0; i < clips.size() && i < looks.size(); ++i)
    if (looks[i]) looks[i]->SetActive(false);
  for (size_t i = 0; i < clips.size() && i < looks.size(); ++i)
    if (clips[i] == clip && looks[i]) looks[i]->SetActive(true);
}

void ObjectAnimator::SetTrigger(const std::string& trigger) {
  if (!enabled()) return;
  ++triggers_[trigger];
  vx::Transform& t = nudgeTarget ? nudgeTarget->transform() : transform();
  if (!nudging_) nudgeHome_ = t.localPosition();
  nudging_ = true;
  vx::Tweens::Kill(t);
  t.SetLocalPosition(nudgeHome_);
  vx::Ref<ObjectAnimator> self(this);
  vx::Tweens::MoveLocal(t, nudgeHome_ + nudgeOffset, nudgeTime)
      .SetEase(vx::Ease::OutQuad)
      .SetLoops(2, vx::LoopType::Yoyo)
      .OnComplete([self] {
        if (self) self->nudging_ = false;
      });
}

int ObjectAnimator::TriggerCount(const std::string& trigger) const {
  auto it = triggers_.find(trigger);
  return it == triggers_.end() ? 0 : it->second;
}

int ObjectAnimator::PlayCount(const std::string& clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}
