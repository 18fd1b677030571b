/*
 * Ages with the game clock and draws the magnet field round the object's position as a disc, a rim
 * and two inward rings, keeping nothing between frames but the age.
 */
#include "platformer/hero/magnet_field_look.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/canvas.h"

VX_REGISTER_COMPONENT(MagnetFieldLook)

void MagnetFieldLook::Update() { age += vx::Time::deltaTime; }

void MagnetFieldLook::Draw(vx::Canvas& canvas) {
  float r = radius;
  if (r <= 0)
    if (auto* circle = GetComponent<vx::CircleCollider2D>()) r = circle->radius;
  // Without a positive radius here or on a circle collider there is nothing to draw.
  if (r <= 0) return;
  vx::Vec2 c = transform().position();
  auto tone = [&](float a) { return vx::Color{color.r, color.g, color.b, color.a * a * alpha}; };
  canvas.FillCircle(c, r, tone(0.12f));
  canvas.DrawCircle(c, r, 0.07f, tone(0.55f));
  // Two rings half a period apart, shrinking and brightening as they near the hero.
  float p = period > 0 ? period : 1.f;
  for (int i = 0; i < 2; ++i) {
    // With period 1.2 and age 0.3, ring 0 has t 0.25 and radius 0.75 r, while ring 1 has t 0.75
    // and radius 0.25 r.
    float t = std::fmod(age / p + 0.5f * float(i), 1.f);
    float ring = r * (1.f - t);
    if (ring < 0.3f) continue;
    canvas.DrawCircle(c, ring, 0.05f, tone(0.15f + 0.35f * t));
  }
}
