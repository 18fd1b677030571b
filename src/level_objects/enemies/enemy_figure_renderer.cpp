/*
 * Draws the enemies, their props, bubbles, lock buttons and cages from plain shapes, with the
 * animation on track 0 of the object's skeleton deciding what is shown. For a stick figure, the
 * animation name and phase pick two neighbouring key poses from a table built once; their blend is
 * solved into joints, and the joints are painted from back to front. The other renderers need no
 * poses and read the start and end of the name, such as "red" or "_press". Shapes are mostly
 * painted twice, first larger in a dark edge colour and then at true size, which leaves the
 * outline.
 */
#include "level_objects/enemies/enemy_figure_renderer.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/render/canvas.h"

VX_REGISTER_COMPONENT(EnemyFigureRenderer)
VX_REGISTER_COMPONENT(EnemyPropRenderer)
VX_REGISTER_COMPONENT(EnemyBubbleRenderer)
VX_REGISTER_COMPONENT(EnemyButtonRenderer)
VX_REGISTER_COMPONENT(CageRenderer)

using vx::Color;
using vx::StickPose;
using vx::StickPoseKey;
using vx::Vec2;

namespace {
// The fire and water colours are shared by the figures, bubbles, buttons and the cage's padlock,
// so a change here recolours all of them together.
constexpr Color kFireEnemy = Color::Rgb(0xD9, 0x3A, 0x22);
constexpr Color kWaterEnemy = Color::Rgb(0x1E, 0x6F, 0xD9);
constexpr Color kPolice = Color::Rgb(0x2A, 0x3B, 0x66);
constexpr Color kGold = Color::Rgb(0xF2, 0xC2, 0x30);
constexpr Color kMask = Color::Rgb(0x1E, 0x1A, 0x24);
constexpr Color kMetal = Color::Rgb(0x8C, 0x96, 0xA3);
constexpr Color kPorcelain = Color::Rgb(0xF4, 0xF6, 0xF8);
constexpr Color kFuel = Color::Rgb(0xC8, 0x2A, 0x2A);
constexpr Color kSpark = Color::Rgb(0xFF, 0xE1, 0x4D);
constexpr float kOutlinePixels = 2.5f;

using Keys = std::vector<StickPoseKey>;

// Nothing repeats in here: a list loops smoothly because its first and last poses are equal.
Keys Loop(std::initializer_list<StickPoseKey> keys) { return Keys(keys); }

// The poses by animation name, built on the first call and constant afterwards. std::less<> lets a
// string_view be looked up without making a std::string. Key times in a list must rise from 0 to
// 1, because Sample takes the first key at or after the phase.
const std::map<std::string, Keys, std::less<>>& Table() {
  static const std::map<std::string, Keys, std::less<>> table = [] {
    std::map<std::string, Keys, std::less<>> t;
    StickPose rest{};
    StickPose breathe{.squash = 0.97f, .head = 4};
    // The idle loops: leaning on the prop, a slow breath.
    for (const char* n : {"electric1", "fuel1", "toilet1", "idle", "idle_key"}) t[n] = Loop({{0, rest}, {0.5f, breathe}, {1, rest}});
    // Toilet scenes sit down.
    StickPose sit{.lift = -0.15f, .lean = -5, .legF1 = 80, .legF2 = -85, .legB1 = 75, .legB2 = -80};
    StickPose sitRead = sit;
    sitRead.armF1 = 70, sitRead.armF2 = 60, sitRead.head = 15;
    t["toilet1"] = Loop({{0, sit}, {0.5f, sitRead}, {1, sit}});
    // Two equal poses in a row hold the figure still, here from 0.6 to the end.
    t["toilet2"] = Loop({{0, sit}, {0.3f, sitRead}, {0.6f, sit}, {1, sit}});
    // The switchboard: poking at wires, a jolt.
    StickPose poke{.lean = 10, .armF1 = 85, .armF2 = 10, .armB1 = 60, .armB2 = 30};
    StickPose jolt{.lift = 0.06f, .lean = -8, .armF1 = 150, .armF2 = 0, .armB1 = -150, .armB2 = 0, .eyesShut = 1};
    t["electric2"] = Loop({{0, rest}, {0.3f, poke}, {0.6f, jolt}, {1, rest}});
    // The fuel can: lifting and pouring.
    StickPose lift{.lean = 5, .armF1 = 40, .armF2 = 40, .armB1 = 30, .armB2 = 40};
    StickPose pour{.lean = 15, .head = 10, .armF1 = 95, .armF2 = 20, .armB1 = 80, .armB2 = 30};
    t["fuel2"] = Loop({{0, rest}, {0.3f, lift}, {0.7f, pour}, {1, rest}});
    // Fright: arms up, knees shaking.
    StickPose scaredA{.lean = -8, .armF1 = 160, .armF2 = 20, .armB1 = -160, .armB2 = 20, .legF1 = 10, .legF2 = -20,
                      .legB1 = -10, .legB2 = -20};
    // The second pose differs only by a small shift and squash. Swapping the two at every quarter
    // gives two shakes per pass.
    StickPose scaredB = scaredA;
    scaredB.shift = 0.02f, scaredB.squash = 0.96f;
    t["scary"] = Loop({{0, scaredA}, {0.25f, scaredB}, {0.5f, scaredA}, {0.75f, scaredB}, {1, scaredA}});
    StickPose crouch{.lift = -0.08f, .lean = 25, .head = 20, .armF1 = 120, .armF2 = 110, .armB1 = 110, .armB2 = 110,
                     .legF1 = 40, .legF2 = -70, .legB1 = 30, .legB2 = -70, .eyesShut = 1};
    StickPose crouchB = crouch;
    crouchB.shift = -0.02f;
    t["scary2"] = Loop({{0, crouch}, {0.5f, crouchB}, {1, crouch}});
    // Runs and walks.
    auto stride = [](float lean, float arms, float legs) {
      // One step is built from three poses: a and c are the two wide ends with arms and legs
      // swapped, and b is the raised pass between them. Arms swing against the legs: with arms 40
      // and legs 35, the front upper arm goes from -40 to 40 while the front thigh goes from 35 to
      // -35.
      StickPose a{.lean = lean, .armF1 = -arms, .armF2 = 50, .armB1 = arms, .armB2 = 50,
                  .legF1 = legs, .legF2 = -10, .legB1 = -legs, .legB2 = -50};
      StickPose b{.lift = 0.03f, .lean = lean, .armF1 = 0, .armF2 = 60, .armB1 = 0, .armB2 = 60,
                  .legF1 = 0, .legF2 = -20, .legB1 = 10, .legB2 = -80};
      StickPose c{.lean = lean, .armF1 = arms, .armF2 = 50, .armB1 = -arms, .armB2 = 50,
                  .legF1 = -legs, .legF2 = -50, .legB1 = legs, .legB2 = -10};
      // The pass b is used in both halves, and a closes the cycle, so the end joins the start
      // without a jump.
      return Keys{{0, a}, {0.25f, b}, {0.5f, c}, {0.75f, b}, {1, a}};
    };
    t["run"] = stride(15, 40, 35);
    Keys panic = stride(5, 40, 35);
    // Only the upper arms are overridden, and in every key, so they stay raised for the whole run
    // while the forearms keep the bend from stride.
    for (auto& k : panic) k.pose.armF1 = 165, k.pose.armB1 = -165;
    t["run2"] = panic;
    Keys back = stride(-10, 30, 30);
    for (auto& k : back) k.pose.head = -20;
    t["run3"] = back;
    t["walk"] = stride(3, 20, 20);
    t["walk_key"] = stride(3, 20, 20);
    StickPose wave{.armF1 = 170, .armF2 = 10};
    t["shot_key"] = Loop({{0, rest}, {0.4f, wave}, {0.8f, wave}, {1, rest}});
    // Deaths: knocked over backwards, then lying still.
    StickPose hit{.lean = -25, .armF1 = 120, .armB1 = -120, .eyesShut = 1};
    StickPose down{.lift = 0.02f, .shift = -0.35f, .spin = 90, .armF1 = 150, .armF2 = 20, .armB1 = -150,
                   .legF1 = 20, .legF2 = -20, .legB1 = -20, .face = 1, .eyesShut = 1};
    // The last two keys are the same pose, so the body lies still from 0.7 on and a phase held at
    // 1 keeps it down.
    Keys die{{0, rest}, {0.25f, hit}, {0.7f, down}, {1, down}};
    // Four scenes times two blood endings give eight names, such as "fuel_die_blood_green", which
    // share one fall.
    for (const char* scene : {"electric_die", "fuel_die", "toilet_die", "die"})
      for (const char* blood : {"_blood", "_blood_green"}) t[std::string(scene) + blood] = die;
    t["die"] = die;  // the flood run's fall without blood
    return t;
  }();
  return table;
}

// Built at program start, not when the first enemy is drawn in play.
[[maybe_unused]] const bool kTableReady = !Table().empty();

// The size test must come first: with a tail longer than s, the unsigned subtraction would wrap
// round to a huge offset.
bool EndsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

// Animation, phase 0..1 and the entry on track 0 of a skeleton ("" without one); the name is
// the entry's own, so drawing copies no string.
std::string_view Playing(vx::SkeletonAnimation* anim, float& phase) {
  // Set before the early returns, so a caller has a defined phase even when nothing plays.
  phase = 0;
  if (!anim) return "";
  vx::TrackEntry* e = anim->state().GetCurrent(0);
  if (!e) return "";
  // An entry without length would divide by zero, so it counts as being at its start.
  phase = e->duration > 0 ? e->AnimationTime() / e->duration : 0.f;
  return e->animationName;
}

// Outline width in world units.
float Outline(vx::Canvas& canvas, float s) { return std::max(canvas.PixelSize() * kOutlinePixels, 0.004f * s); }
}  // namespace

namespace enemy_pose {
StickPose Sample(std::string_view animation, float phase) {
  auto it = Table().find(animation);
  if (it == Table().end() || it->second.empty()) return StickPose{};
  const Keys& keys = it->second;
  // A phase below 0 would otherwise blend with a negative weight, beyond the first pose.
  phase = std::clamp(phase, 0.f, 1.f);
  for (size_t i = 1; i < keys.size(); ++i)
    if (phase <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      // Two keys at the same time leave no span to divide by; the later one is taken whole.
      return StickPose::Lerp(keys[i - 1].pose, keys[i].pose, span > 0 ? (phase - keys[i - 1].t) / span : 1.f);
    }
  return keys.back().pose;
}
}  // namespace enemy_pose

// The setup pose is tested before the track, so a skeleton in that state stands in the default
// pose whatever entry it holds.
vx::StickJoints EnemyFigureRenderer::CurrentJoints() {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  if (!anim || anim->inSetupPose()) return vx::stick::Solve(StickPose{});
  float phase = 0;
  std::string_view name = Playing(anim, phase);
  return vx::stick::Solve(enemy_pose::Sample(name, phase));
}

// The style is asked before the skin, so officers and gold figures ignore what they wear. An enemy
// is red with the skin that MixSkinEnemy gives for "Fire" and blue in all other cases, also
// without a skeleton.
Color EnemyFigureRenderer::BodyColor() {
  if (style == "police") return kPolice;
  if (style == "gold") return kGold;
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  return anim && anim->skin().Has("Enemies/B0") ? kFireEnemy : kWaterEnemy;
}

// Later shapes cover earlier ones, so the order is the depth: back arm and leg, front leg, torso,
// head and headgear, face, then the front arm and what it holds.
void EnemyFigureRenderer::Draw(vx::Canvas& canvas) {
  const vx::StickJoints j = CurrentJoints();
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  const Color tint = anim ? anim->color : Color{};
  // The three alphas multiply: a renderer at 0.5 on a skeleton tinted to 0.5 gives 0.25 when the
  // pose is opaque. A figure that is practically invisible skips all drawing.
  const float opacity = alpha * tint.a * j.alpha;
  if (opacity <= 0.001f) return;
  auto paint = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * opacity}; };
  vx::Transform& t = transform();
  Vec2 scale = t.lossyScale();
  // Widths and radii use the mean of the absolute scales, so a figure mirrored with x = -1 still
  // gets a size of 1, not 0. The mirroring itself comes from TransformPoint.
  const float s = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
  auto W = [&](Vec2 local) { return t.TransformPoint(local); };
  const float outline = Outline(canvas, s);
  const Color body = BodyColor();
  const Color fill = paint(body), backFill = paint(body.Darker(0.8f)), edge = paint(body.Darker(0.45f));
  const float limb = vx::stick::kLimbWidth * s;
  // Takes local points but a width in world units. The edge line is wider by one outline on each
  // side, and the fill on top leaves just that rim. The shared buffer is refilled on every call,
  // so its points don't last beyond one limb.
  auto outlined = [&](std::initializer_list<Vec2> local, float width, Color inside, Color border) {
    points_.clear();
    for (Vec2 p : local) points_.push_back(W(p));
    canvas.DrawPolyline(points_, width + 2 * outline, border);
    canvas.DrawPolyline(points_, width, inside);
  };
  // Unlike the width in outlined, the radius is local and is scaled here; the outline is already
  // in world units.
  auto disc = [&](Vec2 local, float radius, Color inside, Color border) {
    canvas.FillCircle(W(local), radius * s + outline, border);
    canvas.FillCircle(W(local), radius * s, inside);
  };
  const Vec2 up = j.headUp, front = j.headFront;

  outlined({j.neck, j.elbowB, j.handB}, limb, backFill, edge);
  outlined({j.hip, j.kneeB, j.footB}, limb, backFill, edge);
  outlined({j.hip, j.kneeF, j.footF}, limb, fill, edge);
  outlined({j.hip, j.neck}, limb * 1.35f, fill, edge);
  disc(j.headCenter, j.headRadius * 1.05f, fill, edge);
  if (style == "police") {
    // Peaked cap with a gold badge.
    Vec2 brim = j.headCenter + up * (j.headRadius * 0.7f);
    // The brim reaches 0.2 to the front but only 0.06 to the back, which makes it a visor that
    // turns with the head.
    outlined({brim - front * 0.06f, brim + front * 0.2f}, limb * 0.6f, paint(kMask), paint(kMask));
    canvas.FillRoundedRect(W(brim + up * 0.06f), Vec2{0.28f, 0.12f} * s, 0.03f * s, t.rotation(), paint(kPolice.Darker(0.7f)));
    canvas.FillCircle(W(brim + up * 0.06f + front * 0.02f), 0.025f * s, paint(kGold));
  } else if (style == "gold") {
    // A shiny knot on top: the piñata's hanger.
    disc(j.headCenter + up * (j.headRadius + 0.03f), 0.03f, paint(kGold.Darker(0.8f)), edge);
  } else {
    // Horn nubs: the baddie's mark, in a darker shade of its colour.
    for (float side : {-0.6f, 0.6f}) {
      // The horns stand on both sides of the head, and multiplying by side also leans the tips
      // outwards, by 0.018 each.
      Vec2 root = j.headCenter + up * (j.headRadius * 0.8f) + front * (j.headRadius * side);
      outlined({root, root + up * 0.07f + front * (0.03f * side)}, limb * 0.6f, paint(body.Darker(0.6f)), edge);
    }
  }
  // Blended poses can carry values between 0 and 1; the face and the eyelids switch at the half
  // mark instead of fading.
  if (j.face > 0.5f) {
    // This style is tested first, so eyesShut only changes the eyes of the other styles.
    if (style == "enemy") {
      // Bandit mask across the eyes.
      Vec2 c = (j.eyeA + j.eyeB) * 0.5f;
      outlined({c - front * 0.08f, c + front * 0.08f}, limb * 0.9f, paint(kMask), paint(kMask));
      for (Vec2 e : {j.eyeA, j.eyeB}) canvas.FillCircle(W(e), 0.016f * s, paint(Color::Rgb(255, 255, 255)));
    } else if (j.eyesShut > 0.5f) {
      for (Vec2 e : {j.eyeA, j.eyeB}) canvas.DrawLine(W(e - front * 0.016f), W(e + front * 0.016f), 0.012f * s, paint(kMask));
    } else {
      for (Vec2 e : {j.eyeA, j.eyeB}) canvas.FillCircle(W(e), 0.02f * s, paint(kMask));
    }
  }
  // Drawn after the torso and face so that a raised hand passes in front of them.
  outlined({j.neck, j.elbowF, j.handF}, limb, fill, edge);
  float phase = 0;
  std::string_view name = Playing(anim, phase);
  // The ending of the name carries the state: PoliceControl plays "idle_key" and "walk_key" only
  // while the chest key is not yet taken.
  if (style == "police" && EndsWith(name, "_key")) {
    // The chest key in the officer's hand.
    canvas.FillCircle(W(j.handF), 0.05f * s + outline, paint(kGold.Darker(0.5f)));
    canvas.FillCircle(W(j.handF), 0.05f * s, paint(kGold));
  }
}

void EnemyPropRenderer::Draw(vx::Canvas& canvas) {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  float phase = 0;
  std::string_view name = Playing(anim, phase);
  if (name.empty()) return;
  vx::Transform& t = transform();
  auto W = [&](Vec2 p) { return t.TransformPoint(p); };
  float s = std::fabs(t.lossyScale().y);
  float o = Outline(canvas, s);
  // Takes the centre and size in local units. The outline is added in world units, one width on
  // each side, so it is not scaled again.
  auto box = [&](Vec2 c, Vec2 size, Color col) {
    canvas.FillRoundedRect(W(c), size * s + Vec2{2 * o, 2 * o}, 0.04f * s, t.rotation(), col.Darker(0.45f).WithAlpha(alpha));
    canvas.FillRoundedRect(W(c), size * s, 0.04f * s, t.rotation(), col.WithAlpha(alpha));
  };
  const bool shaking = EndsWith(name, "_run") || name == "scary";
  // At 30 radians a second the prop shakes nearly five times a second, by 0.02 local units either
  // way.
  const float wobble = shaking ? std::sin(vx::Time::time * 30.f) * 0.02f : 0.f;
  if (name.starts_with("electric")) {
    box({wobble, 0.45f}, {0.45f, 0.8f}, kMetal);
    box({wobble, 0.55f}, {0.3f, 0.35f}, kMetal.Darker(0.7f));
    if (name == "electric2" || shaking)
      canvas.DrawPolyline({W({-0.1f, 0.9f}), W({0.02f, 1.0f}), W({-0.04f, 1.05f}), W({0.1f, 1.15f})}, 0.03f * s,
                          kSpark.WithAlpha(alpha));
  } else if (name.starts_with("fuel")) {
    box({wobble, 0.22f}, {0.34f, 0.44f}, kFuel);
    box({0.1f + wobble, 0.5f}, {0.08f, 0.12f}, kFuel.Darker(0.7f));
  } else if (name.starts_with("toilet")) {
    box({-0.05f + wobble, 0.2f}, {0.36f, 0.4f}, kPorcelain);
    box({-0.18f + wobble, 0.55f}, {0.14f, 0.45f}, kPorcelain);
  }
}

void EnemyBubbleRenderer::Draw(vx::Canvas& canvas) {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  float phase = 0;
  std::string_view name = Playing(anim, phase);
  if (name.empty() || EndsWith(name, "_off")) return;
  const bool red = name.starts_with("red");
  // The bubble reaches full size after two thirds of the "_on" animation: phase 0.4 gives 0.6, and
  // from about 0.67 on it stays at 1.
  float pop = EndsWith(name, "_on") ? std::min(1.f, phase * 1.5f) : 1.f;
  vx::Transform& t = transform();
  // The pop is folded into the scale, so the tail and the symbol grow along with the circle.
  float s = std::fabs(t.lossyScale().y) * pop;
  // The bubble hangs on the position alone, so it stays upright if the object turns. The bobbing
  // is in world units and does not grow with the scale.
  Vec2 c = t.position() + Vec2{0, std::sin(vx::Time::time * 4.f) * 0.03f};
  float o = Outline(canvas, s);
  const Color ring = red ? kFireEnemy : kWaterEnemy;
  canvas.FillCircle(c, 0.3f * s + o, ring.Darker(0.45f).WithAlpha(alpha));
  canvas.FillCircle(c, 0.3f * s, Color::Rgb(255, 255, 255).WithAlpha(alpha));
  // The tail's upper corners lie inside the circle's radius of 0.3 and its tip at -0.4 lies
  // outside, so the two white shapes join without a gap.
  canvas.FillPolygon({c + Vec2{-0.08f, -0.26f} * s, c + Vec2{0.06f, -0.26f} * s, c + Vec2{-0.12f, -0.4f} * s},
                     Color::Rgb(255, 255, 255).WithAlpha(alpha));
  if (red) {
    // A flame: the hero who can win here.
    canvas.FillPolygon({c + Vec2{-0.12f, -0.12f} * s, c + Vec2{0.12f, -0.12f} * s, c + Vec2{0.08f, 0.08f} * s,
                        c + Vec2{0.0f, 0.2f} * s, c + Vec2{-0.08f, 0.06f} * s},
                       kFireEnemy.WithAlpha(alpha));
  } else {
    canvas.FillCircle(c + Vec2{0, -0.05f} * s, 0.1f * s, kWaterEnemy.WithAlpha(alpha));
    canvas.FillPolygon({c + Vec2{-0.09f, -0.01f} * s, c + Vec2{0.09f, -0.01f} * s, c + Vec2{0, 0.18f} * s},
                       kWaterEnemy.WithAlpha(alpha));
  }
}

// There is no early return for an empty name here: a button without an animation is drawn blue and
// not pressed.
void EnemyButtonRenderer::Draw(vx::Canvas& canvas) {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  float phase = 0;
  std::string_view name = Playing(anim, phase);
  const bool red = name.starts_with("red");
  const bool pressed = EndsWith(name, "_press");
  vx::Transform& t = transform();
  float s = std::fabs(t.lossyScale().y);
  float o = Outline(canvas, s);
  Vec2 c = t.position();
  const Color col = red ? kFireEnemy : kWaterEnemy;
  canvas.FillRoundedRect(c, Vec2{0.36f, 0.1f} * s + Vec2{2 * o, 2 * o}, 0.03f * s, kMetal.Darker(0.45f).WithAlpha(alpha));
  canvas.FillRoundedRect(c, Vec2{0.36f, 0.1f} * s, 0.03f * s, kMetal.WithAlpha(alpha));
  float h = pressed ? 0.04f : 0.1f;
  // The cap's centre moves with its height so that its lower edge stays on the plate's top at
  // 0.05. Its top is at 0.15 when released and at 0.09 when pressed.
  Vec2 cap = c + Vec2{0, 0.05f + h * 0.5f} * s;
  canvas.FillRoundedRect(cap, Vec2{0.24f, h} * s + Vec2{2 * o, 2 * o}, 0.04f * s, col.Darker(0.45f).WithAlpha(alpha));
  canvas.FillRoundedRect(cap, Vec2{0.24f, h} * s, 0.04f * s, col.WithAlpha(alpha));
}

// The object's position is the middle of the cage's floor. Without an animation the cage is drawn
// closed.
void CageRenderer::Draw(vx::Canvas& canvas) {
  auto* anim = GetComponent<vx::SkeletonAnimation>();
  float phase = 0;
  std::string_view name = Playing(anim, phase);
  vx::Transform& t = transform();
  float s = std::fabs(t.lossyScale().y);
  float o = Outline(canvas, s);
  Vec2 base = t.position();
  const float w = size.x * s, h = size.y * s;
  const bool opening = name.starts_with("open");
  const float lift = opening ? std::min(1.f, phase) * h : 0.f;  // the bars rise out of the way
  const Color bar = kMetal.WithAlpha(alpha), barEdge = kMetal.Darker(0.45f).WithAlpha(alpha);
  canvas.FillRoundedRect(base + Vec2{0, 0.04f * s}, Vec2{w + 0.1f * s, 0.08f * s}, 0.03f * s, barEdge);
  canvas.FillRoundedRect(base + Vec2{0, h + 0.04f * s}, Vec2{w + 0.1f * s, 0.08f * s}, 0.03f * s, barEdge);
  for (int i = 0; i <= 6; ++i) {
    // Seven bars with six equal gaps: for a width of 1.6 they run from -0.8 to 0.8, about 0.27
    // apart.
    float x = -w * 0.5f + w * float(i) / 6.f;
    // Only the lower end rises while the upper end stays at the top rail, so an opening bar
    // shortens upwards.
    Vec2 a = base + Vec2{x, 0.08f * s + lift}, b = base + Vec2{x, h};
    // Stops just before the lower end, which starts at 0.08, would pass the upper one and turn the
    // bar upside down. With a height of 1.4 at scale 1, the bars vanish at a lift of 1.3.
    if (lift >= h - 0.1f * s) continue;
    canvas.DrawLine(a, b, 0.05f * s + 2 * o, barEdge);
    canvas.DrawLine(a, b, 0.05f * s, bar);
  }
  // The padlock: red and blue halves, lit one by one as the presses come.
  const bool loosened = name.starts_with("scan") || name.starts_with("idle2") || opening;
  // The padlock is gone as soon as the opening starts; only the rails and the rising bars remain.
  if (opening) return;
  Vec2 lock = base + Vec2{0, h * 0.45f};
  canvas.FillRoundedRect(lock, Vec2{0.3f, 0.26f} * s + Vec2{2 * o, 2 * o}, 0.05f * s, Color::Rgb(0x5A, 0x40, 0x10).WithAlpha(alpha));
  canvas.FillRoundedRect(lock, Vec2{0.3f, 0.26f} * s, 0.05f * s, kGold.WithAlpha(alpha));
  canvas.FillCircle(lock + Vec2{-0.06f, 0} * s, 0.04f * s, (loosened ? kFireEnemy : kFireEnemy.Darker(0.4f)).WithAlpha(alpha));
  canvas.FillCircle(lock + Vec2{0.06f, 0} * s, 0.04f * s, kWaterEnemy.Darker(0.4f).WithAlpha(alpha));
}
