#include "platform/animation/skeleton_animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"

namespace vx {

VX_REGISTER_COMPONENT(SkeletonAnimation)

// ---------------- TrackEntry ----------------

float TrackEntry::AnimationTime() const {
  if (duration <= 0) return 0;
  if (!loop) return std::clamp(trackTime, 0.f, duration);
  float t = std::fmod(trackTime, duration);
  return t < 0 ? t + duration : t;
}

// ---------------- AnimationState ----------------

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  assert(track >= 0 && track < kMaxTracks && "track index out of range");
  if (!data_ || !data_->HasAnimation(name)) {
    Log::Warning("Animation not found: " + name + " (skeleton \"" + (data_ ? data_->name : std::string()) +
                 "\" on '" + (owner_ ? *owner_ : std::string()) + "')");
    return nullptr;
  }
  if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
  if (auto& old = tracks_[size_t(track)]) {
    // The old entry may be firing right now (a completion that starts the next animation):
    // keep it alive until a later update, but silence it for good.
    old->replaced_ = true;
    retired_.push_back(std::move(old));
  }
  // Entries are reused once no caller can still hold them: a hero changes animation every
  // few steps.
  std::unique_ptr<TrackEntry> entry;
  if (!spare_.empty()) {
    entry = std::move(spare_.back());
    spare_.pop_back();
    entry->duration = 0;
    entry->timeScale = 1;
    entry->trackTime = 0;
    entry->Complete.Clear();
    entry->onComplete = nullptr;
    entry->replaced_ = false;
    entry->completedOnce_ = false;
  } else {
    entry = std::make_unique<TrackEntry>();
  }
  entry->animationName = name;
  entry->duration = data_->Duration(name);
  entry->loop = loop;
  entry->trackIndex = track;
  tracks_[size_t(track)] = std::move(entry);
  return tracks_[size_t(track)].get();
}

void AnimationState::Reserve() {
  // Two live tracks at most in our skeletons; a few entries cover a replaced one still held
  // through the frame.
  constexpr size_t kEntries = 3;
  tracks_.reserve(2);
  retired_.reserve(kEntries + 2);
  spare_.reserve(kEntries + 2);
  while (spare_.size() < kEntries) {
    auto e = std::make_unique<TrackEntry>();
    e->animationName.reserve(32);
    e->Complete.listeners_.reserve(2);
    spare_.push_back(std::move(e));
  }
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)].get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
  tracks_[size_t(track)]->replaced_ = true;
  retired_.push_back(std::move(tracks_[size_t(track)]));
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

void AnimationState::Notify(TrackEntry& entry) {
  if (entry.replaced_) return;
  entry.completedOnce_ = true;
  // Taken out while they run: a listener may add listeners, set another onComplete or replace
  // the entry while we walk the list. What it added is kept after the ones that ran.
  Callback<void(TrackEntry*)> single = std::move(entry.onComplete);
  std::vector<TrackEvent::Listener> listeners;
  listeners.swap(entry.Complete.listeners_);
  unsigned clears = entry.Complete.clears_;
  ++dispatching_;
  try {
    if (single) single(&entry);
    for (size_t i = 0; i < listeners.size(); ++i)
      if (listeners[i]) listeners[i](&entry);
  } catch (const std::exception& e) {
    Log::Error(std::string("Error in animation callback: ") + e.what());
  } catch (...) {
    Log::Error("Error in animation callback");
  }
  --dispatching_;
  if (!entry.onComplete) entry.onComplete = std::move(single);
  auto& now = entry.Complete.listeners_;
  if (entry.Complete.clears_ != clears) return;  // cleared while running: only what came after stays
  for (auto& l : now) listeners.push_back(std::move(l));
  now.swap(listeners);
}

void AnimationState::Update(float delta) {
  if (dispatching_ == 0 && !retired_.empty()) {
    for (auto& e : retired_) spare_.push_back(std::move(e));
    retired_.clear();
  }
  for (size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntry* e = tracks_[i].get();
    if (!e) continue;
    float before = e->trackTime;
    float step = delta * e->timeScale;
    e->trackTime += step;
    float after = e->trackTime;
    if (!eventListeners_.empty() && step > 0) FireEvents(*e, before, after);
    if (e->replaced_) continue;
    if (e->duration <= 0) {
      // A zero-length loop completes once per update, a zero-length one-shot once.
      if ((e->loop && step > 0) || !e->completedOnce_) Notify(*e);
      continue;
    }
    if (e->loop) {
      double loops = std::floor(double(after) / e->duration) - std::floor(double(before) / e->duration);
      // A huge step (a paused game resuming) does not flood the listeners.
      int n = int(std::min(loops, 64.0));
      for (int k = 0; k < n && !e->replaced_; ++k) Notify(*e);
    } else if (!e->completedOnce_ && after >= e->duration) {
      Notify(*e);
    }
  }
}

void AnimationState::FireEvents(TrackEntry& entry, float before, float after) {
  if (!data_) return;
  auto it = data_->events.find(entry.animationName);
  if (it == data_->events.end() || it->second.empty()) return;
  auto passes = [&](float t) { return (before < t || (before == 0 && t == 0)) && t <= after; };
  // The listeners are taken out while they run (one may add another); the names they get
  // belong to the loaded data, which outlives the call.
  std::vector<EventListener> listeners;
  listeners.swap(eventListeners_);
  unsigned clears = eventClears_;
  ++dispatching_;
  auto fire = [&](const std::string& name) {
    for (size_t i = 0; i < listeners.size() && !entry.replaced_; ++i)
      if (listeners[i]) listeners[i](&entry, name);
  };
  if (entry.loop && entry.duration > 0) {
    long first = long(std::floor(before / entry.duration)), last = long(std::floor(after / entry.duration));
    for (long n = first; n <= last && n - first < 64 && !entry.replaced_; ++n)
      for (auto& k : it->second)
        if (!entry.replaced_ && passes(float(n) * entry.duration + k.time)) fire(k.name);
  } else {
    for (auto& k : it->second)
      if (!entry.replaced_ && passes(k.time)) fire(k.name);
  }
  --dispatching_;
  if (eventClears_ != clears) return;  // cleared while running: only what came after stays
  for (auto& l : eventListeners_) listeners.push_back(std::move(l));
  eventListeners_.swap(listeners);
}

// ---------------- Skin ----------------

bool Skin::Has(std::string_view part) const { return std::find(parts.begin(), parts.end(), part) != parts.end(); }

// ---------------- SkeletonAnimation ----------------

namespace {
const SkeletonData& EmptyData() {
  static const SkeletonData empty;
  return empty;
}
}  // namespace

void SkeletonAnimation::EnsureLoaded() {
  state_.owner_ = &gameObject().name;  // for warnings; the name may change, so it is not copied
  if (data_ && loadedName_ == skeletonDataName) return;
  if (data_) state_.ClearTracks();
  loadedName_ = skeletonDataName;
  data_ = skeletonDataName.empty() ? nullptr : SkeletonData::Get(skeletonDataName);
  state_.data_ = data_ ? data_.get() : &EmptyData();
  state_.Reserve();
}

void SkeletonAnimation::Awake() {
  if (skeletonDataName.empty()) return;  // set later by code
  EnsureLoaded();
  if (!initialSkinName.empty()) SetSkin(initialSkinName);
  if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() { Update(Time::deltaTime); }

void SkeletonAnimation::Update(float delta) {
  EnsureLoaded();
  state_.Update(delta * timeScale);
  setupPose_ = false;
}

AnimationState& SkeletonAnimation::state() {
  EnsureLoaded();
  return state_;
}

const SkeletonData& SkeletonAnimation::skeletonData() {
  EnsureLoaded();
  return *state_.data_;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) { return skeletonData().HasAnimation(name); }
float SkeletonAnimation::Duration(std::string_view name) { return skeletonData().Duration(name); }

std::string SkeletonAnimation::CurrentAnimation(int track) {
  TrackEntry* e = state().GetCurrent(track);
  return e ? e->animationName : std::string();
}

bool SkeletonAnimation::FindSkin(const std::string& name, Skin& out) {
  if (!skeletonData().HasSkin(name)) {
    Log::Warning("Skin not found: " + name + " (skeleton \"" + skeletonDataName + "\" on '" + gameObject().name +
                 "')");
    return false;
  }
  out = Skin{name, {name}};
  return true;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
  Skin s;
  if (!FindSkin(name, s)) return false;
  skin_ = std::move(s);
  return true;
}

void SkeletonAnimation::SetSkin(const Skin& skin) { skin_ = skin; }

void SkeletonAnimation::SetCombinedSkin(const std::string& newName, const std::vector<std::string>& parts) {
  Skin combined{newName, {}};
  for (auto& p : parts) {
    Skin s;
    if (FindSkin(p, s)) combined.AddSkin(s);
  }
  skin_ = std::move(combined);
}

}  // namespace vx
