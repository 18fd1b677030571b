/*
 * Turns the skeleton's current track into up to three sprites, keeping no state between frames.
 * Draw takes the animation name from pose() and the fraction played from progress(), derives
 * scale, sway, lift and alphas from them, then paints glow, body and lid in that order, so that
 * each covers the one before.
 */
#include "meta/rewards/prize_box_view.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/render/canvas.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(PrizeBoxView)

namespace {
vx::SkeletonAnimation* SkeletonOf(const vx::Component& c) { return c.gameObject().GetComponent<vx::SkeletonAnimation>(); }
}  // namespace

std::string PrizeBoxView::pose() const {
  auto* s = SkeletonOf(*this);
  return s ? s->CurrentAnimation(0) : "";
}

// With no entry, or one of zero length, the answer is 1, so the pose is drawn as already finished.
float PrizeBoxView::progress() const {
  auto* s = SkeletonOf(*this);
  vx::TrackEntry* e = s ? s->state().GetCurrent(0) : nullptr;
  if (!e || e->duration <= 0) return 1.f;
  return std::clamp(e->AnimationTime() / e->duration, 0.f, 1.f);
}

void PrizeBoxView::Draw(vx::Canvas& canvas) {
  vx::UIArea a = Area();
  float alpha = EffectiveAlpha() * color.a;
  if (a.size.x <= 0 || alpha <= 0) return;
  std::string name = pose();
  float t = progress();
  const float kPi = 3.14159265f;
  float w = a.size.x, h = a.size.y;
  // With lidShare 0.42 and a height of 100 the lid is 42 high and the body 69.76; the lid starts
  // 30.24 above the body, so the shut box exactly fills the area.
  float lidH = h * lidShare, bodyH = h - lidH * 0.72f;  // the lid overlaps the body's top edge
  vx::Vec2 base{a.position.x + w * 0.5f, a.position.y + h};  // bottom centre
  float scale = 1, bob = 0, lift = 0, lidAlpha = 1, bodyAlpha = 1, glow = 0, sway = 0;
  if (name == "appear") {
    scale = vx::Evaluate(vx::Ease::OutBack, t);
  } else if (name == "open") {
    // A shake, then the lid flies up and fades while the light bursts out.
    float shake = std::max(0.f, 1.f - t * 3.f);
    sway = std::sin(t * 40.f) * 5.f * shake;
    // The lid leaves at a quarter of the clip, while the shake only dies out at a third. At t =
    // 0.625 fly is 0.5 and the body's alpha 0.725.
    float fly = std::clamp((t - 0.25f) / 0.75f, 0.f, 1.f);
    lift = vx::Evaluate(vx::Ease::OutCubic, fly) * h * 0.55f;
    lidAlpha = 1.f - fly;
    glow = fly;
    // The emptied box steps back so the prize over it reads first.
    bodyAlpha = 1.f - 0.55f * fly;
  } else {
    // One whole sine wave per pass, so a looping clip joins without a jump.
    bob = std::sin(t * 2.f * kPi) * h * 0.02f;
  }
  if (glow > 0) {
    float g = w * (0.9f + 0.5f * glow);
    vx::Vec2 c{base.x, base.y - bodyH * 0.8f};
    canvas.ScreenDrawSprite(glowSprite, {c.x - g * 0.5f, c.y - g * 0.5f}, {g, g}, vx::Color{1, 1, 1, alpha * glow});
  }
  vx::Vec2 bodySize{w * scale, bodyH * scale};
  vx::Vec2 bodyAt{base.x - bodySize.x * 0.5f + sway, base.y - bodySize.y + bob};
  canvas.ScreenDrawSprite(bodySprite, bodyAt, bodySize, vx::Color{1, 1, 1, alpha * bodyAlpha});
  if (lidAlpha > 0) {
    vx::Vec2 lidSize{w * scale, lidH * scale};
    vx::Vec2 lidAt{base.x - lidSize.x * 0.5f + sway * 1.5f, bodyAt.y - lidSize.y * 0.72f - lift + bob * 1.4f};
    canvas.ScreenDrawSprite(lidSprite, lidAt, lidSize, vx::Color{1, 1, 1, alpha * lidAlpha});
  }
}
