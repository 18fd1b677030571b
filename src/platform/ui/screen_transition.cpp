#include "platform/ui/screen_transition.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

namespace {
std::vector<ScreenTransition*>& Live() {
  static std::vector<ScreenTransition*> live;
  return live;
}
}  // namespace

bool ScreenTransition::AnyCovering() {
  for (auto* t : Live())
    if (t->isCovering()) return true;
  return false;
}

void ScreenTransition::Awake() {
  // Over every other screen-space renderer but the overlays (ads, dialogs, notices).
  sortingLayerName = Engine::Current().project().TopLayerUnderOverlay();
  sortingOrder = INT_MAX / 2;
  // Room for the callers of a scene change, so closing over one allocates nothing.
  waiting_.reserve(4);
  spare_.reserve(4);
}

void ScreenTransition::OnEnable() { Live().push_back(this); }
void ScreenTransition::OnDisable() { std::erase(Live(), this); }
void ScreenTransition::OnDestroy() { tween_.Kill(); }

void ScreenTransition::Run(float target, float duration, Callback<void()> done) {
  // A second Close on the way keeps the first caller's callback; a reversal drops it.
  if (target != target_) waiting_.clear();
  target_ = target;
  if (done) waiting_.push_back(std::move(done));
  tween_.Kill();
  float distance = std::fabs(target - progress_);
  closing_ = target >= 1 && distance > 0 && duration > 0;
  if (!closing_ && (distance <= 0 || duration <= 0)) {
    progress_ = target;
    Arrived();
    return;
  }
  tween_ = Tweens::To([this] { return progress_; }, [this](float p) { progress_ = p; }, target, duration * distance,
                      this)
               .SetEase(Ease::Linear)
               .SetUpdate(true)
               .OnComplete([this] { Arrived(); });
}

void ScreenTransition::Arrived() {
  closing_ = false;
  // The callbacks run from the spare buffer while waiting_ takes new ones; an arrival started
  // by one of them finds no spare and runs from a fresh buffer.
  std::vector<Callback<void()>> callbacks = std::move(spare_);
  spare_.clear();
  callbacks.swap(waiting_);
  Ref<ScreenTransition> life(this);
  for (auto& fn : callbacks) fn();
  callbacks.clear();
  if (life.Get() && callbacks.capacity() > spare_.capacity()) spare_ = std::move(callbacks);
}

void ScreenTransition::Close(float duration, Callback<void()> onClosed) {
  Run(1, duration, std::move(onClosed));
}

void ScreenTransition::Open(float duration, Callback<void()> onOpened) {
  Run(0, duration, std::move(onOpened));
}

void ScreenTransition::Draw(Canvas& canvas) {
  if (progress_ <= 0) return;
  // The whole window, also beyond the 16:9 reference screen.
  const UIArea window = UICanvas::WindowArea();
  const Vec2 screen = window.size;
  Color c = color.WithAlpha(color.a * math::Clamp01(alpha));
  if (style == TransitionStyle::Fade) {
    canvas.ScreenFillRect(window.position, screen, c.WithAlpha(c.a * progress_));
    return;
  }
  if (progress_ >= 1) {
    canvas.ScreenFillRect(window.position, screen, c);
    return;
  }
  // A ring of quads from the shrinking hole out past the corners.
  Vec2 center = window.Center();
  float outer = (screen * 0.5f).Length() + 40;
  float eased = Evaluate(Ease::InOutSine, progress_);
  float inner = (1 - eased) * (outer - 10);
  constexpr int kSegments = 48;
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 2 * math::kPi * float(i) / kSegments, a1 = 2 * math::kPi * float(i + 1) / kSegments;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    quad_[0] = center + d0 * inner;
    quad_[1] = center + d0 * outer;
    quad_[2] = center + d1 * outer;
    quad_[3] = center + d1 * inner;
    canvas.ScreenFillPolygon(quad_, c);
  }
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::ScreenTransition)
