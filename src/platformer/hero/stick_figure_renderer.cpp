/*
 * Draws a hero as a stick figure from the state of the SkeletonAnimation on the same object. The
 * current track entry gives an animation name and phase, which HeroPoses turns into a pose and
 * stick::Solve into joints. The skin's part names give the skin and sword numbers, which
 * StickFigureLooks turns into colours and shapes. Draw then paints everything back to front,
 * working in figure units and converting to world points at the last moment. Its helpers share the
 * points_ buffer, so a filled buffer must be drawn before the next helper runs.
 */
#include "platformer/hero/stick_figure_renderer.h"

#include <cmath>
#include <string_view>

#include "platform/animation/skeleton_animation.h"
#include "platformer/hero/stick_figure_looks.h"
#include "platform/render/screen_as_world_canvas.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platformer/hero/hero_poses.h"

using vx::Canvas;
using vx::Color;
using vx::SkeletonAnimation;
using vx::Skin;
using vx::StickJoints;
using vx::StickPose;
using vx::Transform;
using vx::TrackEntry;
using vx::Vec2;
namespace stick = vx::stick;
using vx::LookShape;
using vx::ScreenAsWorldCanvas;
using vx::SkinLook;
using vx::StickFigureLooks;
using vx::SwordLook;

VX_REGISTER_COMPONENT(StickFigureRenderer)

namespace {
constexpr Color kFire = Color::Rgb(0xE8, 0x41, 0x2C);
constexpr Color kIce = Color::Rgb(0x2D, 0x8C, 0xF0);
constexpr Color kFlameOuter = Color::Rgb(0xFF, 0x8A, 0x1E);
constexpr Color kFlameInner = Color::Rgb(0xFF, 0xD2, 0x3F);
constexpr Color kEye = Color::Rgb(0x1E, 0x1A, 0x24);
constexpr Color kHilt = Color::Rgb(0x6B, 0x44, 0x23);
// Outline thickness in screen pixels, so it looks the same at different zooms.
constexpr float kOutlinePixels = 2.5f;

// Number after a skin-part prefix ("Char/B12" -> 12), or -1.
int PartNumber(const Skin& skin, std::string_view prefixA, std::string_view prefixB = {}) {
  for (const auto& part : skin.parts) {
    std::string_view p = part;
    for (std::string_view prefix : {prefixA, prefixB}) {
      // An empty prefix has to be skipped, since every string starts with it; a part that is only
      // the prefix has no number to read.
      if (prefix.empty() || !p.starts_with(prefix) || p.size() == prefix.size()) continue;
      int n = 0;
      bool digits = true;
      for (char c : p.substr(prefix.size())) {
        if (c < '0' || c > '9') {
          digits = false;
          break;
        }
        // For "Char/B12" n goes 0, 1, 12. Any other character after the prefix rejects the part,
        // and the search moves on to the next prefix or part.
        n = n * 10 + (c - '0');
      }
      if (digits) return n;
    }
  }
  return -1;
}
}  // namespace

Color StickFigureRenderer::AccentColor(int n) { return StickFigureLooks::Get().Skin(n).accent; }

Color StickFigureRenderer::SwordColor(int n) { return StickFigureLooks::Get().Sword(n).blade; }

// Any style but "girl" draws as the boy. An unknown style is logged once per component, since Draw
// asks on each call.
bool StickFigureRenderer::IsGirl() {
  if (style != "boy" && style != "girl" && !warnedStyle_) {
    warnedStyle_ = true;
    vx::Log::Error("StickFigureRenderer on '" + gameObject().name + "': style: expected \"boy\" or \"girl\", found \"" +
               style + "\"");
  }
  return style == "girl";
}

// Without a skeleton or a numbered body part this is skin 0, whereas SwordNumber keeps -1 to mean
// no sword.
int StickFigureRenderer::SkinNumber() {
  auto* anim = GetComponent<SkeletonAnimation>();
  int n = anim ? PartNumber(anim->skin(), "Char/B", "Char/G") : -1;
  return n < 0 ? 0 : n;
}

int StickFigureRenderer::SwordNumber() {
  auto* anim = GetComponent<SkeletonAnimation>();
  return anim ? PartNumber(anim->skin(), "Sword/S") : -1;
}

StickJoints StickFigureRenderer::CurrentJoints() {
  auto* anim = GetComponent<SkeletonAnimation>();
  // The setup pose, a missing skeleton and an empty track all show the rest pose.
  if (!anim || anim->inSetupPose()) return stick::Solve(StickPose{});
  TrackEntry* entry = anim->state().GetCurrent(0);
  if (!entry) return stick::Solve(StickPose{});
  // Turns the entry's time into the 0..1 phase Sample expects: 0.3 s into a 1.2 s animation is
  // 0.25. A zero duration stays at phase 0 rather than dividing by zero.
  float phase = entry->duration > 0 ? entry->AnimationTime() / entry->duration : 0.f;
  return stick::Solve(HeroPoses::Sample(entry->animationName, phase));
}

// The order of the calls is the depth order: far limbs, ponytail, near leg and torso, scarf tail,
// head, flame tuft, head parts, eyes, parts over the face, scarf band, sword, near arm. Moving a
// step changes what covers what.
void StickFigureRenderer::Draw(Canvas& target) {
  // On the interface the figure is placed in pixels, y up (see ScreenAsWorldCanvas).
  ScreenAsWorldCanvas onScreen(target);
  Canvas& canvas = screenSpace ? static_cast<Canvas&>(onScreen) : target;
  const bool girl = IsGirl();
  const StickJoints j = CurrentJoints();
  auto* anim = GetComponent<SkeletonAnimation>();
  const Color tint = anim ? anim->color : Color{};
  // Renderer alpha, skeleton tint and the pose's own alpha multiply, so any one of them can fade
  // out the whole figure.
  const float opacity = alpha * tint.a * j.alpha;
  if (opacity <= 0.001f) return;
  auto paint = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * opacity}; };

  Transform& t = transform();
  Vec2 scale = t.lossyScale();
  // Widths and radii need one factor where points go through the full transform. The absolute
  // values keep it positive when the hero is mirrored: a scale of (-0.5, 0.5) gives 0.5.
  const float s = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
  auto W = [&](Vec2 local) { return t.TransformPoint(local); };
  // The second term keeps the outline in proportion to the figure when pixels are very small in
  // world units.
  const float outline = std::max(canvas.PixelSize() * kOutlinePixels, 0.004f * s);

  const Color body = girl ? kIce : kFire;
  const Color fill = paint(body);
  const Color backFill = paint(body.Darker(0.8f));
  const Color edge = paint(body.Darker(0.45f));
  const SkinLook& look = StickFigureLooks::Get().Skin(SkinNumber());
  const Color accent = look.accent;
  const float limb = stick::kLimbWidth * s;

  // Draws the border as a wider line under the fill; adding twice the outline leaves one outline's
  // width showing on each side.
  auto outlined = [&](std::initializer_list<Vec2> local, float width, Color inside, Color border) {
    points_.clear();
    for (Vec2 p : local) points_.push_back(W(p));
    canvas.DrawPolyline(points_, width + 2 * outline, border);
    canvas.DrawPolyline(points_, width, inside);
  };
  auto disc = [&](Vec2 local, float radius, Color inside, Color border) {
    canvas.FillCircle(W(local), radius * s + outline, border);
    canvas.FillCircle(W(local), radius * s, inside);
  };
  auto polygon = [&](const Vec2* local, size_t n, Color c) {
    points_.clear();
    for (size_t i = 0; i < n; ++i) points_.push_back(W(local[i]));
    canvas.FillPolygon(points_, c);
  };

  const Vec2 up = j.headUp, front = j.headFront;
  const Vec2 torsoUp = (j.neck - j.hip).Normalized();
  // The torso's up direction turned a quarter clockwise: upright (0, 1) gives (1, 0), the side the
  // figure faces before any mirroring.
  const Vec2 torsoFront{torsoUp.y, -torsoUp.x};
  // Swings by 0.012 figure units either way, a little over twice a second; the ponytail, scarf
  // tail and flames share it.
  const float flicker = std::sin(vx::Time::time * 14.f) * 0.012f;

  // Far limbs first, a shade darker so the near ones read in front.
  outlined({j.neck, j.elbowB, j.handB}, limb, backFill, edge);
  outlined({j.hip, j.kneeB, j.footB}, limb, backFill, edge);

  if (girl) {
    // Ponytail: from the back of the head, swinging behind with the body's lean.
    Vec2 root = j.headCenter - front * (j.headRadius * 0.75f) + up * 0.05f;
    Vec2 mid = root - front * 0.1f + up * (0.01f + flicker * 0.5f);
    Vec2 low = mid - front * 0.06f - up * 0.08f;
    Vec2 tip = low - front * 0.01f - up * 0.07f;
    outlined({root, mid, low, tip}, limb * 1.1f, fill, edge);
    disc(root, 0.028f, paint(accent), paint(accent.Darker(0.5f)));
  }

  outlined({j.hip, j.kneeF, j.footF}, limb, fill, edge);
  outlined({j.hip, j.neck}, limb * 1.25f, fill, edge);

  // Scarf tail trails behind the neck in the accent colour of the worn skin.
  Vec2 knot = j.neck - torsoUp * 0.015f - torsoFront * 0.03f;
  Vec2 tailEnd = knot - torsoFront * 0.11f - torsoUp * (0.05f + flicker);
  outlined({knot, tailEnd}, limb * 0.55f, paint(accent), paint(accent.Darker(0.5f)));

  disc(j.headCenter, j.headRadius, fill, edge);
  if (!girl) {
    // Flame tuft: three tongues leaning back, flickering with time.
    Vec2 base = j.headCenter + up * (j.headRadius * 0.55f);
    auto tongue = [&](float along, float height, float lean) {
      return base + front * along + up * (j.headRadius * 0.45f + height) - front * lean;
    };
    const Vec2 outer[] = {base + front * 0.075f,
                          tongue(0.05f, 0.07f + flicker, 0.02f),
                          tongue(0.01f, 0.05f, 0.0f),
                          tongue(-0.02f, 0.12f - flicker, 0.05f),
                          tongue(-0.055f, 0.05f, 0.02f),
                          tongue(-0.08f, 0.09f + flicker, 0.07f),
                          base - front * 0.085f};
    constexpr size_t kOuter = sizeof(outer) / sizeof(outer[0]);
    Vec2 border[kOuter];
    // Pushes each point away from the base to make the dark rim. The outline is in world units and
    // these points are in figure units, hence the division by s, with a floor against a zero
    // scale.
    for (size_t i = 0; i < kOuter; ++i) border[i] = outer[i] + (outer[i] - base).Normalized() * outline / std::max(s, 1e-3f);
    polygon(border, kOuter, paint(kFire.Darker(0.45f)));
    polygon(outer, kOuter, paint(kFlameOuter));
    const Vec2 inner[] = {base + front * 0.04f, tongue(-0.02f, 0.06f - flicker, 0.03f), base - front * 0.05f};
    polygon(inner, 3, paint(kFlameInner));
  }
  // What the skin wears on the head (hats, ears, masks), in head radii from the head's centre.
  auto head = [&](Vec2 p) { return j.headCenter + front * (p.x * j.headRadius) + up * (p.y * j.headRadius); };
  // Runs twice, before and after the eyes, and each part is drawn in just one of the two passes.
  auto drawParts = [&](bool overFace) {
    for (const LookShape& part : look.parts) {
      if (part.overFace != overFace) continue;
      Color inside = paint(part.color), border = paint(part.color.Darker(0.45f));
      if (part.kind == LookShape::Circle) {
        float r = part.radius * j.headRadius;
        if (part.outline) canvas.FillCircle(W(head(part.center)), r * s + outline, border);
        canvas.FillCircle(W(head(part.center)), r * s, inside);
      } else if (part.kind == LookShape::Line) {
        // Borrows the shared buffer; the border and the fill both use it before the next part
        // clears it.
        std::vector<Vec2>& pts = points_;
        pts.clear();
        for (Vec2 p : part.points) pts.push_back(W(head(p)));
        float w = part.width * j.headRadius * s;
        if (part.outline) canvas.DrawPolyline(pts, w + 2 * outline, border);
        canvas.DrawPolyline(pts, w, inside);
      } else {
        std::vector<Vec2>& pts = points_;
        pts.clear();
        for (Vec2 p : part.points) pts.push_back(W(head(p)));
        // Fewer than three points enclose no area, so such a polygon is skipped, border included.
        if (pts.size() < 3) continue;
        // Closed and centred on the edge, so the fill painted next hides the inner half and one
        // outline's width stays visible outside.
        if (part.outline) canvas.DrawPolyline(pts, 2 * outline, border, true);
        canvas.FillPolygon(pts, inside);
      }
    }
  };
  drawParts(false);
  // The pose switches the face on or off at 0.5, and likewise chooses between shut eyes, drawn as
  // short lines, and open ones, drawn as dots.
  if (j.face > 0.5f) {
    if (j.eyesShut > 0.5f) {
      Vec2 side = front * 0.016f;
      for (Vec2 e : {j.eyeA, j.eyeB}) canvas.DrawLine(W(e - side), W(e + side), 0.012f * s, paint(kEye));
    } else {
      for (Vec2 e : {j.eyeA, j.eyeB}) canvas.FillCircle(W(e), 0.02f * s, paint(kEye));
    }
  }
  drawParts(true);
  // Scarf band round the neck.
  outlined({j.neck - torsoUp * 0.015f - torsoFront * 0.045f, j.neck - torsoUp * 0.015f + torsoFront * 0.045f},
           limb * 0.8f, paint(accent), paint(accent.Darker(0.5f)));

  // Number 0 is a real sword; only a skin with no numbered sword part leaves the hand empty.
  if (int sword = SwordNumber(); sword >= 0) {
    // Held in the near hand along the forearm; drawn before the arm so the fist covers the grip.
    Vec2 along = (j.handF - j.elbowF).Normalized();
    // At right angles to the blade: a forearm pointing along (1, 0) gives (0, -1).
    Vec2 across{along.y, -along.x};
    Vec2 guard = j.handF + along * 0.04f;
    const SwordLook& sl = StickFigureLooks::Get().Sword(sword);
    Color blade = sl.blade;
    outlined({j.handF - along * 0.03f, guard}, limb * 0.45f, paint(kHilt), paint(kHilt.Darker(0.5f)));
    // A sword with an outline of its own is filled as a polygon; with fewer than three points it
    // falls back to a straight bar of the same length.
    if (sl.shape.size() >= 3) {
      std::vector<Vec2>& pts = points_;
      pts.clear();
      // Both axes scale with the blade length: at length 0.3 the point (1, 0) lies 0.3 beyond the
      // guard, and (0, 0.1) lies 0.03 to the side.
      for (Vec2 p : sl.shape) pts.push_back(W(guard + along * (p.x * sl.length) + across * (p.y * sl.length)));
      canvas.DrawPolyline(pts, 2 * outline, paint(blade.Darker(0.45f)), true);
      canvas.FillPolygon(pts, paint(blade));
    } else {
      outlined({guard, guard + along * sl.length}, limb * 0.5f, paint(blade), paint(blade.Darker(0.45f)));
    }
    outlined({guard - across * 0.05f, guard + across * 0.05f}, limb * 0.4f, paint(sl.guard),
             paint(sl.guard.Darker(0.5f)));
  }
  outlined({j.neck, j.elbowF, j.handF}, limb, fill, edge);
}
