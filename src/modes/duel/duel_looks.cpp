/*
 * Draws the duel's fighters, its box and the round portraits from plain shapes, with no pictures.
 * The skeleton animation beside each one is used as a source of data: the skin's number picks a
 * body colour, and the fighter and the box also read the clip playing on track 0. A fighter's clip
 * name and time are turned into a stick pose, while the box takes only how far its lid has swung.
 * Portraits take their enemy colours from the fighter's functions, so both show the same colour
 * for the same skin. Shapes are painted back to front, each border before its fill, so the order
 * of the calls decides what covers what.
 */
#include "modes/duel/duel_looks.h"

#include <cctype>
#include <cmath>

#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platformer/hero/hero_poses.h"

VX_REGISTER_COMPONENT(DuelFighterRenderer)
VX_REGISTER_COMPONENT(StickClashBoxRenderer)
VX_REGISTER_COMPONENT(StickClashPortrait)

namespace {
constexpr vx::Color kEye = vx::Color::Rgb(0x1E, 0x1A, 0x24);
constexpr vx::Color kBlade = vx::Color::Rgb(0xD8, 0xDE, 0xE6);
constexpr vx::Color kHilt = vx::Color::Rgb(0x6B, 0x44, 0x23);
constexpr vx::Color kHorn = vx::Color::Rgb(0xF4, 0xE6, 0xC8);
constexpr vx::Color kGold = vx::Color::Rgb(0xFF, 0xC8, 0x2E);
constexpr vx::Color kWood = vx::Color::Rgb(0xB5, 0x6A, 0x2E);

// Away from the heroes' red and blue, so a creep never reads as a hero.
vx::Color CreepLook(int n) {
  static constexpr vx::Color palette[] = {vx::Color::Rgb(0x7A, 0x4C, 0xC9), vx::Color::Rgb(0x3B, 0xA5, 0x5C),
                                          vx::Color::Rgb(0x8A, 0x8F, 0x99), vx::Color::Rgb(0xC9, 0x8A, 0x2B)};
  // The double remainder keeps the index in range for negative numbers too: 6 gives 2 and -1 gives
  // 3.
  return palette[((n % 4) + 4) % 4];
}
vx::Color BossLook(int n) {
  static constexpr vx::Color palette[] = {vx::Color::Rgb(0x3A, 0x2A, 0x4F), vx::Color::Rgb(0x2F, 0x4A, 0x2A),
                                          vx::Color::Rgb(0x5A, 0x23, 0x23), vx::Color::Rgb(0x23, 0x3A, 0x55),
                                          vx::Color::Rgb(0x4A, 0x3A, 0x23), vx::Color::Rgb(0x2A, 0x2A, 0x2A),
                                          vx::Color::Rgb(0x55, 0x23, 0x4A)};
  return palette[((n % 7) + 7) % 7];
}
// The number at the end of the first skin part ("C2" -> 2, "Char/B12" -> 12), 0 without one.
int TrailingNumber(const vx::SkeletonAnimation* anim) {
  // Without an animation or skin parts the number is 0, which still picks a valid colour.
  if (!anim || anim->skin().parts.empty()) return 0;
  const std::string& s = anim->skin().parts.front();
  size_t i = s.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
  // At most five digits are converted, so std::stoi can't overflow; a longer run counts as no
  // number.
  return i < s.size() && s.size() - i < 6 ? std::stoi(s.substr(i)) : 0;
}
}  // namespace

vx::Color DuelFighterRenderer::CreepColor(int skin) { return CreepLook(skin); }
// Boss skins count from 1 and the table from 0: skin 1 takes the first colour, skin 8 wraps back
// to it, and skin 0 lands on the last.
vx::Color DuelFighterRenderer::BossColor(int skin) { return BossLook(skin - 1); }

int DuelFighterRenderer::SkinNumber() { return TrailingNumber(GetComponent<vx::SkeletonAnimation>()); }

// Every style other than "boss" uses the creep colours here; the portrait also knows "boy" and
// "girl".
vx::Color DuelFighterRenderer::BodyColor() { return style == "boss" ? BossColor(SkinNumber()) : CreepColor(SkinNumber()); }

int StickClashPortrait::SkinNumber() const { return TrailingNumber(GetComponent<vx::SkeletonAnimation>()); }

void StickClashPortrait::Draw(vx::Canvas& canvas) {
  vx::UIArea area = Area();
  float a = EffectiveAlpha() * color.a;
  if (a <= 0.001f || area.size.x <= 0) return;
  // Fades each colour by the portrait's overall alpha while keeping the colour's own transparency.
  auto col = [&](vx::Color k) { return k.WithAlpha(k.a * a); };
  const vx::Vec2 c = area.Center();
  // Half the shorter side, so the disc stays round and inside an area that isn't square.
  const float r = std::min(area.size.x, area.size.y) * 0.5f;
  // Offsets along x that are multiplied by this mirror with the facing.
  const float dir = faceLeft ? -1.f : 1.f;
  vx::Color body;
  if (style == "boy") body = vx::Color::Rgb(0xE8, 0x41, 0x2C);
  else if (style == "girl") body = vx::Color::Rgb(0x2D, 0x8C, 0xF0);
  else if (style == "boss") body = DuelFighterRenderer::BossColor(SkinNumber());
  else body = DuelFighterRenderer::CreepColor(SkinNumber());
  const vx::Color edge = body.Darker(0.45f);
  // The frame: a pale disc with a dark rim.
  canvas.ScreenFillCircle(c, r, col(vx::Color::Rgb(0x3A, 0x2A, 0x1A)));
  // Three pixels smaller than the disc beneath it, which leaves that much rim.
  canvas.ScreenFillCircle(c, r - 3, col(vx::Color::Rgb(0xFF, 0xF6, 0xE4)));
  // Screen y runs down, so the head sits a little below the middle. The tallest flame point, 1.55
  // head radii up, then ends about 0.73 r above the centre, still inside the frame.
  const vx::Vec2 head = c + vx::Vec2{0, r * 0.12f};
  const float hr = r * 0.55f;
  if (style == "girl") {
    // Ponytail out behind the head.
    canvas.ScreenDrawLine(head + vx::Vec2{-dir * hr * 0.7f, -hr * 0.3f}, head + vx::Vec2{-dir * hr * 1.35f, hr * 0.35f}, hr * 0.5f + 5,
                          col(edge));
    // The same stroke again, 5 pixels thinner, leaves a border of 2.5 on each side. The head is
    // painted later and covers the root.
    canvas.ScreenDrawLine(head + vx::Vec2{-dir * hr * 0.7f, -hr * 0.3f}, head + vx::Vec2{-dir * hr * 1.35f, hr * 0.35f}, hr * 0.5f,
                          col(body));
  }
  if (style == "boss")
    for (float side : {-1.f, 1.f}) {
      // The horn starts about 0.89 head radii from the head's centre, so the head disc drawn
      // afterwards hides its root.
      vx::Vec2 root = head + vx::Vec2{side * hr * 0.55f, -hr * 0.7f};
      vx::Vec2 tip = root + vx::Vec2{side * hr * 0.25f, -hr * 0.7f};
      canvas.ScreenDrawLine(root, tip, hr * 0.3f + 4, col(vx::Color::Rgb(0x8A, 0x7A, 0x60)));
      canvas.ScreenDrawLine(root, tip, hr * 0.3f, col(kHorn));
    }
  if (style == "boy") {
    // Flame tuft on top.
    std::vector<vx::Vec2> flame = {head + vx::Vec2{-hr * 0.6f, -hr * 0.6f}, head + vx::Vec2{-hr * 0.45f, -hr * 1.35f},
                                   head + vx::Vec2{-hr * 0.1f, -hr * 0.95f}, head + vx::Vec2{hr * 0.15f, -hr * 1.55f},
                                   head + vx::Vec2{hr * 0.35f, -hr * 0.95f}, head + vx::Vec2{hr * 0.65f, -hr * 1.2f},
                                   head + vx::Vec2{hr * 0.6f, -hr * 0.6f}};
    // The lower corners lie within the head's radius, so the head covers the base and only the
    // tips show. The shape doesn't turn with the facing.
    canvas.ScreenFillPolygon(flame, col(vx::Color::Rgb(0xFF, 0x8A, 0x1E)));
  }
  canvas.ScreenFillCircle(head, hr + 3, col(edge));
  canvas.ScreenFillCircle(head, hr, col(body));
  if (style == "creep") {
    vx::Color band = vx::Color::Lerp(body, vx::Color{1, 1, 1, 1}, 0.45f);
    canvas.ScreenFillRect(head + vx::Vec2{-hr, -hr * 0.55f}, {2 * hr, hr * 0.28f}, col(band));
  }
  // Eyes looking the way the fighter faces; the enemies' are slanted and angry.
  vx::Color eye = style == "boss" ? vx::Color::Rgb(0xFF, 0x4A, 0x3A) : kEye;
  // Both eyes are shifted towards the facing side, at 5% and 45% of the head's radius, which makes
  // the face look that way.
  for (float k : {0.05f, 0.45f}) canvas.ScreenFillCircle(head + vx::Vec2{dir * hr * k, -hr * 0.05f}, hr * 0.13f, col(eye));
  if (style == "creep" || style == "boss")
    canvas.ScreenDrawLine(head + vx::Vec2{dir * hr * -0.1f, -hr * 0.32f}, head + vx::Vec2{dir * hr * 0.6f, -hr * 0.22f}, 3,
                          col(kEye));
  // Shoulders at the bottom of the frame.
  canvas.ScreenFillRect(c + vx::Vec2{-r * 0.45f, r * 0.6f}, {r * 0.9f, r * 0.22f}, col(body));
}

vx::StickJoints DuelFighterRenderer::CurrentJoints() {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  vx::TrackEntry* e = anim && !anim->inSetupPose() ? anim->state().GetCurrent(0) : nullptr;
  // With no clip playing, or in the setup pose, the fighter stands in the default pose instead of
  // vanishing.
  if (!e) return vx::stick::Solve(vx::StickPose{});
  std::string name = e->animationName;
  // Only these two prefixes are cut, so "creep_run" is sampled as "run"; a name with an underscore
  // elsewhere stays whole.
  if (size_t us = name.find('_'); us != std::string::npos && (name.rfind("creep_", 0) == 0 || name.rfind("boss_", 0) == 0))
    name = name.substr(us + 1);
  // The pose is sampled by the fraction of the clip played: 0.3 s into 1.2 s gives 0.25. A clip of
  // no length stays at its start instead of dividing by zero.
  float phase = e->duration > 0 ? e->AnimationTime() / e->duration : 0.f;
  return vx::stick::Solve(HeroPoses::Sample(name, phase));
}

void DuelFighterRenderer::Draw(vx::Canvas& canvas) {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  const vx::Color tint = anim ? anim->color : vx::Color{};
  const vx::StickJoints j = CurrentJoints();
  // The renderer, the animation's tint and the pose can each fade the fighter, and any of them at
  // 0 hides it.
  const float opacity = alpha * tint.a * j.alpha;
  if (opacity <= 0.001f) return;
  // Opacity already holds the tint's alpha, so only red, green and blue are multiplied by the tint
  // here.
  auto paint = [&](vx::Color c) { return vx::Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * opacity}; };
  vx::Transform& t = transform();
  vx::Vec2 scale = t.lossyScale();
  // Widths and radii need one positive scale, so a mirrored x of -1 counts as 1; the mirroring
  // itself comes from TransformPoint.
  const float s = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
  auto W = [&](vx::Vec2 local) { return t.TransformPoint(local); };
  // At least 2.5 pixels, so the border doesn't vanish when the fighter is small on the screen.
  const float outline = std::max(canvas.PixelSize() * 2.5f, 0.004f * s);
  const bool boss = style == "boss";
  const vx::Color body = BodyColor();
  const vx::Color fill = paint(body), back = paint(body.Darker(0.8f)), edge = paint(body.Darker(0.45f));
  const float limb = vx::stick::kLimbWidth * s * (boss ? 1.35f : 1.f);
  // Takes its points by value because it moves them from local to world space in place.
  auto line = [&](std::vector<vx::Vec2> pts, float width, vx::Color inside, vx::Color border) {
    for (auto& p : pts) p = W(p);
    canvas.DrawPolyline(pts, width + 2 * outline, border);
    canvas.DrawPolyline(pts, width, inside);
  };
  auto disc = [&](vx::Vec2 c, float r, vx::Color inside, vx::Color border) {
    canvas.FillCircle(W(c), r * s + outline, border);
    canvas.FillCircle(W(c), r * s, inside);
  };
  // The far arm and leg come first and in a darker shade, so the body overlaps them and they read
  // as further away.
  line({j.neck, j.elbowB, j.handB}, limb, back, edge);
  line({j.hip, j.kneeB, j.footB}, limb, back, edge);
  line({j.hip, j.kneeF, j.footF}, limb, fill, edge);
  line({j.hip, j.neck}, limb * 1.3f, fill, edge);
  disc(j.headCenter, j.headRadius * (boss ? 1.15f : 1.f), fill, edge);
  const vx::Vec2 up = j.headUp, front = j.headFront;
  if (boss) {
    // Two horns curving up and back.
    for (float side : {1.f, -1.f}) {
      vx::Vec2 root = j.headCenter + up * (j.headRadius * 0.8f) + front * (side * j.headRadius * 0.5f);
      // Along the facing axis the front horn's lean and spread cancel to 0, while the rear one
      // ends 0.1 further back.
      vx::Vec2 tip = root + up * 0.14f - front * 0.05f + front * (side * 0.05f);
      line({root, tip}, limb * 0.6f, paint(kHorn), paint(kHorn.Darker(0.5f)));
    }
  } else {
    // A headband in a lighter shade of the creep's colour.
    vx::Color band = vx::Color::Lerp(body, vx::Color{1, 1, 1, 1}, 0.45f);
    line({j.headCenter + up * 0.06f - front * 0.12f, j.headCenter + up * 0.06f + front * 0.12f}, limb * 0.6f, paint(band),
         paint(band.Darker(0.5f)));
  }
  // Poses with a low face value show no eyes or brow.
  if (j.face > 0.5f) {
    // Angry slanted eyes, red on the boss.
    vx::Color eye = boss ? vx::Color::Rgb(0xFF, 0x4A, 0x3A) : kEye;
    for (vx::Vec2 e : {j.eyeA, j.eyeB}) canvas.FillCircle(W(e), 0.022f * s, paint(eye));
    canvas.DrawLine(W(j.eyeA + up * 0.035f - front * 0.02f), W(j.eyeB + up * 0.025f + front * 0.02f), 0.012f * s, paint(kEye));
  }
  // The sword carries on the line of the forearm, so it follows each pose without an angle of its
  // own.
  vx::Vec2 along = (j.handF - j.elbowF).Normalized();
  // A quarter turn from the blade; its sign doesn't matter, as the crossguard reaches equally far
  // both ways.
  vx::Vec2 across{along.y, -along.x};
  vx::Vec2 guard = j.handF + along * 0.04f;
  // Counted from the guard, 0.04 beyond the hand, so the tip is 0.46 from a boss's hand and 0.34
  // from a creep's.
  float blade = boss ? 0.42f : 0.3f;
  line({j.handF - along * 0.03f, guard}, limb * 0.45f, paint(kHilt), paint(kHilt.Darker(0.5f)));
  line({guard, guard + along * blade}, limb * (boss ? 0.7f : 0.5f), paint(kBlade), paint(kBlade.Darker(0.45f)));
  line({guard - across * 0.05f, guard + across * 0.05f}, limb * 0.4f, paint(kHilt), paint(kHilt.Darker(0.5f)));
  // The near arm comes last so the hand closes over the hilt.
  line({j.neck, j.elbowF, j.handF}, limb, fill, edge);
}

float StickClashBoxRenderer::LidOpen() {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  vx::TrackEntry* e = anim ? anim->state().GetCurrent(0) : nullptr;
  // Any other clip, or none, counts as shut.
  if (!e || e->animationName != "open") return 0;
  // Capped at 1, so the lid stays open once the clip is over; a clip of no length is open at once.
  float p = e->duration > 0 ? std::min(1.f, e->AnimationTime() / e->duration) : 1.f;
  // Fast at first, then slowing: halfway through the clip the lid is already 0.75 open.
  return 1.f - (1.f - p) * (1.f - p);
}

void StickClashBoxRenderer::Draw(vx::Canvas& canvas) {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  float a = alpha * (anim ? anim->color.a : 1.f);
  if (a <= 0.001f) return;
  vx::Transform& t = transform();
  vx::Vec2 sc = t.lossyScale();
  vx::Vec2 sz{size.x * std::fabs(sc.x), size.y * std::fabs(sc.y)};
  float open = LidOpen();
  // A closed box trembles a little, as if something inside wants out.
  float shake = open <= 0 ? std::sin(vx::Time::time * 30.f) * 0.02f * sz.x : 0.f;
  // Every part is placed from this point, so the tremble moves the box as one piece.
  vx::Vec2 c = t.position() + vx::Vec2{shake, 0};
  auto col = [&](vx::Color k) { return k.WithAlpha(k.a * a); };
  float px = canvas.PixelSize() * 3.f;
  // The body fills the lower 70% of the height, from -0.5 to 0.2 around the centre, and the lid
  // takes the 0.3 above it.
  vx::Vec2 bodyC = c + vx::Vec2{0, -sz.y * 0.15f};
  vx::Vec2 bodyS{sz.x, sz.y * 0.7f};
  if (open > 0) {
    // Light and coins rising out of the open box.
    canvas.FillCircle(bodyC + vx::Vec2{0, sz.y * 0.45f}, sz.x * (0.35f + 0.35f * open), col(kGold.WithAlpha(0.35f)));
    // Painted before the body, which hides whatever is still inside.
    for (int i = 0; i < 5; ++i) {
      float x = (float(i) - 2.f) * sz.x * 0.16f;
      // The middle coin climbs highest: fully open it stands at 0.8 of the box height above the
      // body's centre, the outer two at 0.6.
      float y = sz.y * (0.3f + 0.5f * open * (1.f - std::fabs(float(i) - 2.f) * 0.2f));
      canvas.FillCircle(bodyC + vx::Vec2{x, y}, sz.x * 0.07f + px * 0.5f, col(kGold.Darker(0.6f)));
      canvas.FillCircle(bodyC + vx::Vec2{x, y}, sz.x * 0.07f, col(kGold));
    }
  }
  canvas.FillRoundedRect(bodyC, bodyS + vx::Vec2{px * 2, px * 2}, 0.08f, col(kWood.Darker(0.45f)));
  canvas.FillRoundedRect(bodyC, bodyS, 0.06f, col(kWood));
  canvas.FillRect(bodyC, {bodyS.x * 0.14f, bodyS.y}, 0, col(kGold));
  canvas.FillRect(bodyC + vx::Vec2{0, bodyS.y * 0.28f}, {bodyS.x, bodyS.y * 0.08f}, 0, col(kWood.Darker(0.7f)));
  // The lid swings up about its back edge.
  vx::Vec2 hinge = bodyC + vx::Vec2{-bodyS.x * 0.5f, bodyS.y * 0.5f};
  float angle = open * 110.f;
  vx::Vec2 lidS{sz.x, sz.y * 0.3f};
  // The lid's centre turns about the hinge by the same angle as its rectangle, so the hinged
  // corner stays put. At angle 0 the lid lies flat on the body.
  vx::Vec2 lidC = hinge + vx::Vec2{lidS.x * 0.5f, lidS.y * 0.5f}.Rotated(angle);
  canvas.FillRoundedRect(lidC, lidS + vx::Vec2{px * 2, px * 2}, 0.1f, angle, col(kWood.Darker(0.45f)));
  canvas.FillRoundedRect(lidC, lidS, 0.08f, angle, col(kWood.Darker(0.85f)));
  canvas.FillRect(lidC, {lidS.x * 0.14f, lidS.y}, angle, col(kGold));
  // The lock shows only while the box is shut, and is drawn last to lie over the gold band.
  if (open <= 0) canvas.FillCircle(bodyC + vx::Vec2{0, bodyS.y * 0.32f}, sz.x * 0.07f, col(kGold.Darker(0.7f)));
}
