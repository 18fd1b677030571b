/*
 * Draws each hazard either from its picture or, when there is none, from simple shapes chosen by
 * kind. Draw first works out the size, position and rotation in the world, then builds the shapes
 * in the hazard's own space and turns them through the local helper. The moving kinds take their
 * motion from age, which Update advances, so Draw keeps no animation state of its own. The point
 * lists are members that each kind refills before use.
 */
#include "level_objects/hazards/hazard_looks.h"

#include <cmath>

#include "level_objects/doors/door_looks.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/render/canvas.h"

VX_REGISTER_COMPONENT(HazardLook)

using vx::Color;
using vx::Vec2;

namespace {
constexpr float kPi = 3.14159265f;
const Color kOutline = Color::Rgb(0x22, 0x1C, 0x1A);
const Color kMetal = Color::Rgb(0xA9, 0xB1, 0xBA), kMetalDark = Color::Rgb(0x6E, 0x76, 0x80);
const Color kRedEdge = Color::Rgb(0xD8, 0x2A, 0x2A);
}  // namespace

float HazardLook::dt() { return vx::Time::deltaTime; }

void HazardLook::Fields(vx::FieldVisitor& f) {
  Renderer::Fields(f);
  // The names follow the order of HazardKind's values, from 0 for Saw to 8 for Black, so a new
  // kind belongs at the same place in both lists.
  f.Enum("kind", kind, {"Saw", "Spikes", "Rock", "Bomb", "Spring", "Box", "Water", "Fire", "Black"});
  f("size", size);
  f("count", count);
  f("sprite", sprite);
}

void HazardLook::Draw(vx::Canvas& c) {
  const vx::Transform& t = transform();
  Vec2 scale = t.lossyScale();
  // The absolute value keeps a mirrored object from getting a negative size: size.x 2 at scale
  // -1.5 gives a width of 3.
  Vec2 s{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
  Vec2 p = t.position();
  float rot = t.rotation();
  if (LookHasPicture(sprite)) {
    c.DrawSprite(sprite, p, s, rot, false, false, Color{1, 1, 1, alpha});
    return;
  }
  // Outline and line widths are multiples of px, so they keep their thickness on screen whatever
  // the hazard's size.
  float px = c.PixelSize();
  // Multiplies the renderer's alpha into a colour's own, so half-transparent parts fade along with
  // the rest.
  auto A = [&](Color col) { return col.WithAlpha(col.a * alpha); };
  // Takes an offset from the hazard's centre, turns it with the object and gives the world point.
  auto local = [&](Vec2 v) { return p + v.Rotated(rot); };
  switch (kind) {
    case HazardKind::Saw: {
      float r = s.x * 0.5f;
      // At least six teeth are drawn, so the default count of 3 still looks like a saw.
      int teeth = std::max(6, count);
      pts_.clear();
      for (int i = 0; i < teeth * 2; ++i) {
        // Two points per tooth go once round the circle: 6 teeth give 12 points, 30 degrees apart.
        // Even points are tips at r, odd ones the notches at 0.8 r.
        float a = kPi * float(i) / float(teeth);
        float rr = i % 2 == 0 ? r : r * 0.8f;
        pts_.push_back(local({std::cos(a) * rr, std::sin(a) * rr}));
      }
      c.FillPolygon(pts_, A(kRedEdge));
      // This disc reaches exactly to the notches, which leaves the red polygon visible only in the
      // teeth.
      c.FillCircle(p, r * 0.8f, A(kOutline));
      c.FillCircle(p, r * 0.8f - px * 2.5f, A(kMetal));
      c.FillCircle(p, r * 0.3f, A(kMetalDark));
      // Discs look the same at any angle; this bar helps to show the blade turning.
      c.DrawLine(local({-r * 0.55f, 0}), local({r * 0.55f, 0}), px * 3, A(kMetalDark));
      c.FillCircle(p, r * 0.1f, A(kOutline));
      break;
    }
    case HazardKind::Spikes: {
      int n = std::max(1, count);
      // The row shares the width: 3 spikes over a width of 3 get 1 each, the first from -1.5 to
      // -0.5 with its tip at -1.
      float w = s.x / float(n);
      for (int i = 0; i < n; ++i) {
        float x0 = -s.x * 0.5f + w * float(i);
        c.FillPolygon({local({x0 - px, -s.y * 0.5f - px}), local({x0 + w + px, -s.y * 0.5f - px}),
                       local({x0 + w * 0.5f, s.y * 0.5f + px * 2})},
                      A(kOutline));
        c.FillPolygon({local({x0, -s.y * 0.5f}), local({x0 + w, -s.y * 0.5f}), local({x0 + w * 0.5f, s.y * 0.5f})},
                      A(kMetal));
        // The red stroke lies on the right-hand slope: 0.4 of the height below the tip, that slope
        // is at 0.7 of the spike's width.
        c.DrawLine(local({x0 + w * 0.5f, s.y * 0.5f}), local({x0 + w * 0.7f, s.y * 0.1f}), px * 3, A(kRedEdge));
      }
      c.FillRect(local({0, -s.y * 0.5f}), {s.x, px * 5}, rot, A(kMetalDark));
      break;
    }
    case HazardKind::Rock: {
      pts_.clear();
      for (int i = 0; i < 9; ++i) {
        float a = 2 * kPi * float(i) / 9.f;
        // The roughness comes from the point's index rather than a random number, so the rock
        // keeps its shape from frame to frame. The factor stays between 0.35 and 0.5 of the size.
        float rr = 0.5f * (0.85f + 0.15f * std::sin(float(i) * 2.7f));
        pts_.push_back(local({std::cos(a) * rr * s.x, std::sin(a) * rr * s.y}));
      }
      c.FillPolygon(pts_, A(kOutline));
      // Shrinks the same points towards the centre; the outer 8 percent stays dark as the outline.
      for (auto& q : pts_) q = p + (q - p) * 0.92f;
      c.FillPolygon(pts_, A(Color::Rgb(0x8C, 0x7A, 0x6B)));
      c.FillCircle(local({-s.x * 0.15f, s.y * 0.15f}), s.x * 0.1f, A(Color::Rgb(0xA8, 0x98, 0x88)));
      break;
    }
    case HazardKind::Bomb: {
      float r = s.x * 0.4f;
      c.FillCircle(p, r + px * 2.5f, A(kOutline));
      c.FillCircle(p, r, A(Color::Rgb(0x2E, 0x2E, 0x36)));
      c.FillCircle(p + Vec2{-r * 0.35f, r * 0.35f}, r * 0.22f, A(Color::Rgb(0x6A, 0x6A, 0x78)));
      Vec2 cap = p + Vec2{r * 0.5f, r * 0.75f};
      c.FillRect(cap, {r * 0.4f, r * 0.3f}, 35, A(kMetalDark));
      // The spark at the fuse flickers.
      float flick = 0.75f + 0.25f * std::sin(age * 25.f);
      // flick runs between 0.5 and 1, about four times a second, so the spark's radius goes from
      // 0.09 r to 0.18 r.
      c.FillCircle(cap + Vec2{r * 0.25f, r * 0.3f}, r * 0.18f * flick, A(Color::Rgb(0xFF, 0xA8, 0x2A)));
      break;
    }
    case HazardKind::Spring: {
      Color green = Color::Rgb(0x3C, 0xC8, 0x5A);
      pts_.clear();
      int coils = 4;
      // Four coils make nine points that zigzag from -0.4 to 0.3 of the height. The base plate
      // ends at -0.4 and the top plate starts at 0.27, so both ends of the wire meet a plate.
      for (int i = 0; i <= coils * 2; ++i) {
        float y = -s.y * 0.4f + s.y * 0.7f * float(i) / float(coils * 2);
        pts_.push_back(local({(i % 2 ? 0.3f : -0.3f) * s.x, y}));
      }
      c.DrawPolyline(pts_, px * 7, A(kOutline));
      c.DrawPolyline(pts_, px * 4, A(kMetal));
      c.FillRoundedRect(local({0, s.y * 0.38f}), {s.x + px * 5, s.y * 0.22f + px * 5}, s.y * 0.08f, A(kOutline));
      c.FillRoundedRect(local({0, s.y * 0.38f}), {s.x, s.y * 0.22f}, s.y * 0.07f, A(green));
      c.FillRect(local({0, -s.y * 0.45f}), {s.x * 0.8f, s.y * 0.1f}, rot, A(kMetalDark));
      break;
    }
    case HazardKind::Box: {
      Color wood = Color::Rgb(0xC8, 0x8A, 0x4A), woodDark = Color::Rgb(0x8E, 0x5A, 0x2C);
      c.FillRoundedRect(p, s + Vec2{px * 5, px * 5}, s.x * 0.08f, rot, A(kOutline));
      c.FillRoundedRect(p, s, s.x * 0.07f, rot, A(wood));
      c.DrawLine(local({-s.x * 0.4f, -s.y * 0.4f}), local({s.x * 0.4f, s.y * 0.4f}), px * 5, A(woodDark));
      c.DrawLine(local({-s.x * 0.4f, s.y * 0.4f}), local({s.x * 0.4f, -s.y * 0.4f}), px * 5, A(woodDark));
      break;
    }
    case HazardKind::Black: {
      // A mound of tar: it slopes down to the floor at both ends, wobbles slowly, shines and
      // bubbles, so it reads as something liquid and deadly rather than a block.
      int n = 24;
      pts_.clear();
      // Surface height at x, with u going from 0 in the middle to 1 at the ends. For a height of 2
      // the surface is near 0.8 in the middle and at -0.7 at the ends. The wobble is scaled by
      // mound, so it dies out at the ends.
      auto top = [&](float x) {
        float u = std::min(1.f, std::fabs(2.f * x / s.x));
        float mound = std::sqrt(std::max(0.f, 1.f - u * u * u));
        return -s.y * 0.5f + s.y * (0.15f + 0.75f * mound) + 0.04f * std::sin(x * 4.f + age * 1.5f) * mound;
      };
      pts_.push_back(local({-s.x * 0.5f, -s.y * 0.5f}));
      for (int i = 0; i <= n; ++i) {
        float x = -s.x * 0.5f + s.x * float(i) / float(n);
        pts_.push_back(local({x, top(x)}));
      }
      pts_.push_back(local({s.x * 0.5f, -s.y * 0.5f}));
      c.FillPolygon(pts_, A(Color::Rgb(0x1A, 0x14, 0x24)));
      // Drops the floor corner and the outermost surface point at each side: of 27 points, 23 make
      // the rim.
      rim_.assign(pts_.begin() + 2, pts_.end() - 2);
      c.DrawPolyline(rim_, px * 3, A(Color::Rgb(0x4B, 0x3B, 0x66)));
      // The sheen glides along the goo.
      float u = std::fmod(age * 0.3f, 1.f);
      // The sheen crosses from -0.3 to 0.3 of the width in about 3.3 seconds, then starts again at
      // the left.
      float x = -s.x * 0.3f + s.x * 0.6f * u;
      c.DrawLine(local({x - s.x * 0.07f, top(x - s.x * 0.07f) - 0.08f}),
                 local({x + s.x * 0.07f, top(x + s.x * 0.07f) - 0.08f}), px * 4, A(Color::Rgb(0x8E, 0x7C, 0xB8, 0xC0)));
      // Bubbles swell out of the top and pop.
      for (int i = 0; i < 3; ++i) {
        // ph is the bubble's life from 0 to 1, lasting about 1.8 seconds; the 0.37 offset keeps
        // the three out of step. Over that life the radius grows from 0.07 to 0.19 of the height.
        float ph = std::fmod(age * 0.55f + 0.37f * float(i), 1.f);
        float bx = s.x * (-0.28f + 0.28f * float(i)) + 0.05f * std::sin(float(i) * 7.f);
        float r = s.y * (0.07f + 0.12f * ph);
        Vec2 at = local({bx, top(bx) + r * 0.4f});
        Color film = Color::Rgb(0x2A, 0x20, 0x3A);
        c.FillCircle(at, r, A(film.WithAlpha(1.f - ph * 0.6f)));
        // The ring fades out completely while the film only drops to 0.4, so the outline is gone
        // when the bubble restarts small.
        c.DrawCircle(at, r, px * 2, A(Color::Rgb(0x6A, 0x58, 0x8E).WithAlpha(1.f - ph)));
      }
      break;
    }
    case HazardKind::Water:
    case HazardKind::Fire: {
      // A body with a moving top edge.
      int n = 16;
      pts_.clear();
      pts_.push_back(local({-s.x * 0.5f, -s.y * 0.5f}));
      for (int i = 0; i <= n; ++i) {
        float x = -s.x * 0.5f + s.x * float(i) / float(n);
        float wave;
        // The wave is in world units and not scaled by the height, so a deep pool ripples no
        // higher than a shallow one.
        if (kind == HazardKind::Water) wave = 0.06f * std::sin(x * 5.f + age * 3.f);
        else wave = (i % 2 ? 0.18f : 0.02f) * (0.7f + 0.3f * std::sin(age * 17.f + float(i) * 1.9f));
        pts_.push_back(local({x, s.y * 0.5f + wave}));
      }
      pts_.push_back(local({s.x * 0.5f, -s.y * 0.5f}));
      Color body = kind == HazardKind::Water ? Color::Rgb(0x2D, 0x8C, 0xF0, 0xD8) : Color::Rgb(0xFF, 0x7A, 0x1C);
      c.FillPolygon(pts_, A(body));
      if (kind == HazardKind::Water) {
        // Leaves out the two floor corners, so the bright line follows only the surface.
        rim_.assign(pts_.begin() + 1, pts_.end() - 1);
        c.DrawPolyline(rim_, px * 3, A(Color::Rgb(0xBF, 0xE4, 0xFF)));
      } else {
        // The inner glow's height pulses between 0.3 and 0.5 of the fire's height.
        float f = 0.8f + 0.2f * std::sin(age * 23.f);
        c.FillRect(local({0, -s.y * 0.15f}), {s.x * 0.9f, s.y * 0.5f * f}, rot, A(Color::Rgb(0xFF, 0xC8, 0x3A)));
      }
      break;
    }
  }
}
