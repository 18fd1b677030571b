/*
 * Clips here are names rather than animation data. Play records the name in state, counts it,
 * switches the look objects and, for a clip in hideClips, schedules the object's deactivation.
 * Triggers run apart from clips: SetTrigger counts the name and moves the nudge target out and
 * back. Both paths count into name-keyed maps that the Prepare methods can fill beforehand.
 */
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

namespace {
// One more on a counter; a name nobody prepared gets its counter on its first use.
void Count(std::map<std::string, int, std::less<>>& counts, std::string_view name) {
  // std::less<> in the map type lets find take the string_view directly; a std::string is built
  // only when the name is new.
  auto it = counts.find(name);
  if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
  ++it->second;
}
}  // namespace

void ObjectAnimator::Start() {
  // The counters of the known clips exist from the start: a coin's first pickup adds none.
  for (const std::string& c : clips) PrepareClip(c);
  for (const std::string& c : hideClips) PrepareClip(c);
  // Goes to ShowLook rather than Play, so the initial clip is not counted and cannot start a hide.
  if (!state.empty()) ShowLook(state);
}

void ObjectAnimator::PrepareClip(std::string_view clip) {
  if (plays_.find(clip) == plays_.end()) plays_.emplace(std::string(clip), 0);
  if (state.capacity() < clip.size()) state.reserve(clip.size());
}

void ObjectAnimator::PrepareTrigger(std::string_view trigger) {
  if (triggers_.find(trigger) == triggers_.end()) triggers_.emplace(std::string(trigger), 0);
}

void ObjectAnimator::Play(std::string_view clip) {
  if (!enabled()) return;
  state = clip;
  Count(plays_, clip);
  ShowLook(clip);
  auto hide = std::find(hideClips.begin(), hideClips.end(), clip);
  if (hide != hideClips.end()) {
    vx::Ref<vx::GameObject> self(&gameObject());
    // The clip by its place in the list: no copy of its name to keep.
    size_t i = size_t(hide - hideClips.begin());
    Invoke("HideAfterClip", hideDelay, [self, this, i] {
      // A later clip cancels the hide.
      if (self && i < hideClips.size() && state == hideClips[i]) self->SetActive(false);
    });
  }
}

void ObjectAnimator::ShowLook(std::string_view clip) {
  bool known = std::find(clips.begin(), clips.end(), clip) != clips.end();
  // A clip without a look leaves the current look showing.
  if (!known) return;
  // Hiding comes first in its own pass: when two clips share one look object, a single pass could
  // hide it again after showing it. Entries beyond the shorter list are ignored.
  for (size_t i = 0; i < clips.size() && i < looks.size(); ++i)
    if (looks[i]) looks[i]->SetActive(false);
  for (size_t i = 0; i < clips.size() && i < looks.size(); ++i)
    if (clips[i] == clip && looks[i]) looks[i]->SetActive(true);
}

void ObjectAnimator::SetTrigger(std::string_view trigger) {
  if (!enabled()) return;
  Count(triggers_, trigger);
  vx::Transform& t = nudgeTarget ? nudgeTarget->transform() : transform();
  // The home is read only when no nudge is running. With home y 0, a second trigger at y -0.1
  // restarts from 0 and goes to -0.15; taking -0.1 as home would let the object drift with each
  // trigger.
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

int ObjectAnimator::TriggerCount(std::string_view trigger) const {
  // Reading a name that was never counted gives 0 and adds no entry.
  auto it = triggers_.find(trigger);
  return it == triggers_.end() ? 0 : it->second;
}

int ObjectAnimator::PlayCount(std::string_view clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}
