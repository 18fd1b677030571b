/*
 * Animates values over time: the facade functions wrap a getter and a setter for one property and
 * hand them to the manager, which keeps each tween in a reusable slot. Update advances the slots,
 * eases the progress and passes the mixed value to the setter. A Tween handle holds only the
 * manager, a slot index and a generation, so calls through a handle whose tween has ended do
 * nothing. Callbacks may create or end tweens while Update runs; for that reason new tweens wait
 * until the next frame and ended slots are given back only after the outermost pass.
 */
#include "platform/tween.h"

#include <cassert>
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace vx {

// The list is built once and returned by reference. Its names stand in the same order as the cases
// in Evaluate.
const std::vector<const char*>& EaseNames() {
  static const std::vector<const char*> names = {
      "Linear",   "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",  "InOutCubic",
      "InSine",   "OutSine",   "InOutSine",  "InExpo",    "OutExpo",   "InBack",    "OutBack",
      "InOutBack", "InElastic", "OutElastic", "InBounce",  "OutBounce", "InOutBounce", "InCirc"};
  return names;
}

namespace {
// Four parabolas of the same steepness, each shifted to its own low point. For t = 0.5 the second
// one applies: 0.5 - 1.5/2.75 is about -0.045, which gives about 0.766.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
  if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = math::Clamp01(t);
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * math::kPi / 3;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InSine: return 1 - std::cos(t * math::kPi / 2);
    case Ease::OutSine: return std::sin(t * math::kPi / 2);
    case Ease::InOutSine: return -(std::cos(math::kPi * t) - 1) / 2;
    // At 0 the formula alone would give 2^-10, about 0.001, so the exact end is returned by hand.
    // OutExpo at 1 and both ends of the elastic curves are treated the same way.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      return t <= 0 ? 0 : t >= 1 ? 1 : -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    // The In form is the Out form mirrored in time and value; InOutBounce joins a half-size copy
    // of each at t = 0.5.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.f, 1 - t * t));
  }
  // Reached only by an ease value with no case above; it then behaves as Linear.
  return t;
}

// ---------------- the manager ----------------

struct TweenManager::Data {
  uint32_t index = 0;
  // Raised by Finish and never reset, so a handle to an earlier tween in this slot no longer
  // matches in Find.
  uint32_t generation = 1;
  bool active = false;
  bool fresh = false;        // made during this Update: first advanced next frame
  // Ended while Update was running; the slot still holds its callbacks and is not in free_ until
  // the outer Update releases it.
  bool releasePending = false;
  // Tells a tween made without a target from one whose target has gone; in both cases the
  // reference below is empty.
  bool hasTarget = false;
  Ref<Lifetime> target;
  // Used only as an address to compare in Kill, never dereferenced.
  const Lifetime* targetRaw = nullptr;
  int components = 0;
  // Stored inline: tweens are made and finished all level long.
  Callback<TweenValue()> get;
  Callback<void(const TweenValue&)> set;
  TweenValue from, to;
  bool started = false;
  float duration = 0, delay = 0, elapsed = 0;
  // Total number of passes, at least 1, or -1 for a tween that runs until it is killed.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  Callback<void()> onComplete, onUpdate;
};

TweenManager::TweenManager() {
  // Made ahead, so the first tweens of a level take nothing from the heap; slots handed out in
  // the same order as ever.
  constexpr size_t kMadeAhead = 64;
  slots_.reserve(kMadeAhead);
  free_.reserve(kMadeAhead);
  spare_.reserve(kMadeAhead);
  for (size_t i = 0; i < kMadeAhead; ++i) spare_.push_back(std::make_unique<Data>());
}
TweenManager::~TweenManager() = default;

Tween TweenManager::Create(Lifetime* target, int components, Callback<TweenValue()> get,
                           Callback<void(const TweenValue&)> set, TweenValue to, float duration) {
  assert(components >= 0 && components <= 4);
  uint32_t index;
  // Reuse the slot released last; the vector grows only when none is free, so indices stay valid
  // for the life of the manager.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    if (!spare_.empty()) {
      slots_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    } else {
      slots_.push_back(std::make_unique<Data>());
    }
    free_.reserve(slots_.size());  // so that releasing never allocates inside Update
  }
  Data& d = *slots_[index];
  d.index = index;
  d.active = true;
  // Made from a callback inside Update, the tween may land in a slot the loop has yet to reach;
  // this flag makes the loop skip it.
  d.fresh = updating_;
  d.releasePending = false;
  d.hasTarget = target != nullptr;
  d.target.Reset(target);
  d.targetRaw = target;
  d.components = components;
  d.get = std::move(get);
  d.set = std::move(set);
  d.to = to;
  // Only a placeholder: the real start value is read by the first Apply. onComplete and onUpdate
  // need no reset here, because Release has emptied them.
  d.from = {};
  d.started = false;
  d.duration = duration;
  d.delay = 0;
  d.elapsed = 0;
  d.loops = 1;
  d.loopType = LoopType::Restart;
  d.ease = Ease::OutQuad;
  d.unscaled = false;
  return Tween(this, index, d.generation);
}

TweenManager::Data* TweenManager::Find(uint32_t index, uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  Data* d = slots_[index].get();
  return d->active && d->generation == generation ? d : nullptr;
}

void TweenManager::Apply(Data& d, float local) {
  // The start is read at the first step after the delay, not at creation, so a delayed tween
  // begins from wherever the property is by then.
  if (!d.started) {
    d.started = true;
    if (d.get) d.from = d.get();
  }
  float p = 1;
  if (d.duration > 0) {
    // With duration 2 and local 2.5, cycles is 1.25: loop 1, a quarter of the way through. Under
    // Yoyo the odd loop runs backwards, so p is 0.75.
    float cycles = local / d.duration;
    int loop = int(std::floor(cycles));
    float frac = cycles - float(loop);
    // Past the end, stay on the last moment of the last loop. Without this, three loops of 2
    // seconds at local 7 would show the middle of a fourth loop; here it becomes loop 2 with frac
    // 1.
    if (d.loops >= 0 && loop >= d.loops) {
      loop = d.loops - 1;
      frac = 1;
    }
    bool backwards = d.loopType == LoopType::Yoyo && loop % 2 == 1;
    p = backwards ? 1 - frac : frac;
  } else if (d.loopType == LoopType::Yoyo && d.loops > 0 && (d.loops - 1) % 2 == 1) {
    // With no duration the tween jumps straight to its end, and an even number of Yoyo loops ends
    // back at the start.
    p = 0;
  }
  if (d.set) {
    float e = Evaluate(d.ease, p);
    TweenValue v;
    for (int i = 0; i < d.components; ++i) v.v[i] = d.from.v[i] + (d.to.v[i] - d.from.v[i]) * e;
    d.set(v);
  }
  if (d.onUpdate) d.onUpdate();
}

void TweenManager::Finish(Data& d, bool runComplete) {
  // A tween killed from its own setter or onUpdate comes here again when Update finishes it;
  // returning early keeps the slot from being released twice and onComplete from running after the
  // kill.
  if (!d.active) return;
  d.active = false;
  d.generation++;
  Callback<void()> cb;
  // Moved out first, since Release clears the slot's callbacks. By the time it runs the tween is
  // already inactive, so the callback can start new tweens freely.
  if (runComplete) cb = std::move(d.onComplete);
  if (updating_) d.releasePending = true;
  else Release(d.index);
  if (cb) cb();
}

void TweenManager::Release(uint32_t index) {
  Data& d = *slots_[index];
  d.releasePending = false;
  d.get = nullptr;
  d.set = nullptr;
  d.onComplete = nullptr;
  d.onUpdate = nullptr;
  d.target.Reset();
  d.targetRaw = nullptr;
  free_.push_back(index);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // A callback may call Update again; only the outermost call clears the flag and releases slots.
  bool outer = !updating_;
  updating_ = true;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Data* d = slots_[i].get();  // stable even when callbacks add tweens
    if (!d->active || d->fresh) continue;
    // Checked before Apply, because the facade's setters hold plain pointers into the target.
    // onComplete is not run in this case.
    if (d->hasTarget && !d->target) {
      Finish(*d, false);
      continue;
    }
    d->elapsed += d->unscaled ? unscaledDeltaTime : deltaTime;
    if (d->elapsed < d->delay) continue;
    // Time beyond the delay is kept: a delay of 0.5 and elapsed 0.6 start the tween at 0.1.
    float local = d->elapsed - d->delay;
    // Two loops of 3 seconds are done at local 6. A tween without duration is done after one
    // Apply, even when set to loop forever.
    bool done = d->duration <= 0 || (d->loops >= 0 && local >= d->duration * float(d->loops));
    Apply(*d, local);
    if (done) Finish(*d, true);
  }
  if (!outer) return;
  updating_ = false;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Data& d = *slots_[i];
    d.fresh = false;
    if (d.releasePending) Release(uint32_t(i));
  }
}

int TweenManager::Kill(const Lifetime* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // The size is read again on each pass because completion callbacks may add slots; a tween they
  // add for the same target in a later slot is ended too.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Data* d = slots_[i].get();
    if (!d->active || d->targetRaw != target) continue;
    ++n;
    Tween(this, uint32_t(i), d->generation).Kill(complete);
  }
  return n;
}

// Ends everything where it stands: no end values are set and no onComplete runs.
void TweenManager::KillAll() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]->active) Finish(*slots_[i], false);
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto& d : slots_) n += d->active ? 1 : 0;
  return n;
}

// ---------------- the handle ----------------

Tween& Tween::SetEase(Ease ease) {
  if (auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr) d->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr) d->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr) {
    // Any negative count means forever, and 0 is raised to 1.
    d->loops = loops < 0 ? -1 : std::max(1, loops);
    d->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr) d->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::OnComplete(Callback<void()> fn) {
  if (auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr) d->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Callback<void()> fn) {
  if (auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr) d->onUpdate = std::move(fn);
  return *this;
}
void Tween::Kill(bool complete) {
  auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr;
  if (!d) return;
  // With a dead target neither the end value nor onComplete is applied, even if complete was asked
  // for.
  bool targetAlive = !d->hasTarget || d->target;
  if (complete && targetAlive) {
    // The end of the last loop; a forever loop ends on its target value.
    int loops = d->loops < 0 ? 1 : d->loops;
    float end = d->duration > 0 ? d->duration * float(loops) : 0;
    // Apply would otherwise see loop 1 at frac 0 and, with Restart, set the start value instead of
    // the target.
    if (d->loops < 0) d->loops = 1;
    // The final Apply sets the end value without reporting it through onUpdate.
    d->onUpdate = nullptr;
    manager_->Apply(*d, end);
  }
  manager_->Finish(*d, complete && targetAlive);
}
bool Tween::IsActive() const { return manager_ && manager_->Find(index_, generation_); }
// Counts the delay as well; 0 once the tween has ended.
float Tween::Elapsed() const {
  auto* d = manager_ ? manager_->Find(index_, generation_) : nullptr;
  return d ? d->elapsed : 0;
}

// ---------------- the facade ----------------

TweenManager& Tweens::Manager() { return Engine::Current().tweens(); }

namespace {
TweenValue V(float x) { return TweenValue{{x, 0, 0, 0}}; }
TweenValue V(Vec2 p) { return TweenValue{{p.x, p.y, 0, 0}}; }
TweenValue V(Color c) { return TweenValue{{c.r, c.g, c.b, c.a}}; }
Vec2 AsVec2(const TweenValue& v) { return {v.v[0], v.v[1]}; }
Color AsColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
}  // namespace

// Registered under the game object, not the transform, which is why Kill(Transform&) looks the
// tweens up by game object.
Tween Tweens::Move(Transform& t, Vec2 to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 2, [p] { return V(p->position()); },
                          [p](const TweenValue& v) { p->SetPosition(AsVec2(v)); }, V(to), d);
}
Tween Tweens::MoveLocal(Transform& t, Vec2 to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 2, [p] { return V(p->localPosition()); },
                          [p](const TweenValue& v) { p->SetLocalPosition(AsVec2(v)); }, V(to), d);
}
// The setter reads the other axis afresh at every step, so MoveX and MoveY can run on one
// transform together.
Tween Tweens::MoveX(Transform& t, float to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 1, [p] { return V(p->position().x); },
                          [p](const TweenValue& v) { p->SetPosition({v.v[0], p->position().y}); }, V(to), d);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 1, [p] { return V(p->position().y); },
                          [p](const TweenValue& v) { p->SetPosition({p->position().x, v.v[0]}); }, V(to), d);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 1, [p] { return V(p->localPosition().x); },
                          [p](const TweenValue& v) { p->SetLocalPosition({v.v[0], p->localPosition().y}); }, V(to),
                          d);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 1, [p] { return V(p->localPosition().y); },
                          [p](const TweenValue& v) { p->SetLocalPosition({p->localPosition().x, v.v[0]}); }, V(to),
                          d);
}
Tween Tweens::Scale(Transform& t, Vec2 to, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 2, [p] { return V(p->localScale()); },
                          [p](const TweenValue& v) { p->SetLocalScale(AsVec2(v)); }, V(to), d);
}
Tween Tweens::Scale(Transform& t, float to, float d) { return Scale(t, Vec2{to, to}, d); }
// Angles are mixed as plain numbers, without seeking the shorter way: from 350 to 10 the turn
// passes through 180.
Tween Tweens::Rotate(Transform& t, float deg, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 1, [p] { return V(p->rotation()); },
                          [p](const TweenValue& v) { p->SetRotation(v.v[0]); }, V(deg), d);
}
Tween Tweens::RotateLocal(Transform& t, float deg, float d) {
  Transform* p = &t;
  return Manager().Create(&t.gameObject(), 1, [p] { return V(p->localRotation()); },
                          [p](const TweenValue& v) { p->SetLocalRotation(v.v[0]); }, V(deg), d);
}
// Registered under the renderer itself, so it is ended by Kill with the renderer, not by
// Kill(Transform&).
Tween Tweens::Fade(Renderer& r, float alpha, float d) {
  Renderer* p = &r;
  return Manager().Create(&r, 1, [p] { return V(p->alpha); }, [p](const TweenValue& v) { p->alpha = v.v[0]; },
                          V(alpha), d);
}
Tween Tweens::Size(UIRect& r, Vec2 to, float d) {
  UIRect* p = &r;
  return Manager().Create(&r, 2, [p] { return V(p->sizeDelta); },
                          [p](const TweenValue& v) { p->sizeDelta = AsVec2(v); }, V(to), d);
}
Tween Tweens::AnchorPos(UIRect& r, Vec2 to, float d) {
  UIRect* p = &r;
  return Manager().Create(&r, 2, [p] { return V(p->anchoredPosition); },
                          [p](const TweenValue& v) { p->anchoredPosition = AsVec2(v); }, V(to), d);
}
Tween Tweens::ColorTo(UIImage& image, Color to, float d) {
  UIImage* p = &image;
  return Manager().Create(&image, 4, [p] { return V(p->color); },
                          [p](const TweenValue& v) { p->color = AsColor(v); }, V(to), d);
}
Tween Tweens::ColorTo(UIText& text, Color to, float d) {
  UIText* p = &text;
  return Manager().Create(&text, 4, [p] { return V(p->color); }, [p](const TweenValue& v) { p->color = AsColor(v); },
                          V(to), d);
}
// With a null target nothing ends the tween early by itself, so whatever the two functions use
// must outlive it or the caller must kill it.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d, Lifetime* target) {
  assert(get && set);
  return Manager().Create(
      target, 1, [g = std::move(get)] { return V(g()); }, [s = std::move(set)](const TweenValue& v) { s(v.v[0]); },
      V(to), d);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d, Lifetime* target) {
  assert(get && set);
  return Manager().Create(
      target, 2, [g = std::move(get)] { return V(g()); },
      [s = std::move(set)](const TweenValue& v) { s(AsVec2(v)); }, V(to), d);
}
// A tween with no value, whose duration is the wait. If the target goes first, fn never runs; a
// Kill with complete runs it at once.
Tween Tweens::DelayedCall(float seconds, Callback<void()> fn, Lifetime* target) {
  return Manager().Create(target, 0, nullptr, nullptr, {}, seconds).SetEase(Ease::Linear).OnComplete(std::move(fn));
}
int Tweens::Kill(const Lifetime* target, bool complete) { return Manager().Kill(target, complete); }
int Tweens::Kill(Transform& t, bool complete) { return Manager().Kill(&t.gameObject(), complete); }

}  // namespace vx
