/*
 * Draws the magnet from its picture file when there is one, and otherwise from plain shapes.
 * Update only advances age; Draw turns it into a vertical offset in p, and every shape is placed
 * from p so that the whole magnet moves together.
 */
#include "level_objects/collectibles/magnet_look.h"

#include <cmath>

#include "level_objects/collectibles/magnet_item.h"
#include "level_objects/doors/door_looks.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/render/canvas.h"

VX_REGISTER_COMPONENT(MagnetLook)

using vx::Color;
using vx::Vec2;

void MagnetLook::Fields(vx::FieldVisitor& f) {
  Renderer::Fields(f);
  f("size", size);
  f("sprite", sprite);
}

void MagnetLook::Update() { age += vx::Time::deltaTime; }

void MagnetLook::Draw(vx::Canvas& c) {
  // Swings 0.06 units either way, one full cycle in about 2.1 seconds.
  Vec2 p = transform().position() + Vec2{0, 0.06f * std::sin(age * 3.f)};
  if (LookHasPicture(sprite)) {
    c.DrawSprite(sprite, p, {size, size}, 0, false, false, Color{1, 1, 1, alpha});
    return;
  }
  float px = c.PixelSize();
  Color edge = Color::Rgb(0x2A, 0x1E, 0x16, int(255 * alpha));
  Color red = Color::Rgb(0xE0, 0x2F, 0x3A, int(255 * alpha));
  Color metal = Color::Rgb(0xD8, 0xDE, 0xE6, int(255 * alpha));
  float r = size * 0.32f, w = size * 0.16f;
  std::vector<Vec2>& shoe = shoe_;
  // Clearing keeps the vector's capacity, so later frames need no new allocation.
  shoe.clear();
  shoe.push_back(p + Vec2{-r, size * 0.3f});
  for (int i = 0; i <= 12; ++i) {
    // Runs from pi to two pi, where the sine is negative, so the bend lies below the prongs. At
    // size 0.6 the radius is 0.192 and the lowest point is 0.162 under p.
    float a = 3.14159f + 3.14159f * float(i) / 12.f;
    shoe.push_back(p + Vec2{std::cos(a) * r, std::sin(a) * r + size * 0.05f});
  }
  shoe.push_back(p + Vec2{r, size * 0.3f});
  // The wider dark line goes first and leaves a rim of 2.5 pixels on each side of the red one.
  c.DrawPolyline(shoe, w + px * 5, edge);
  c.DrawPolyline(shoe, w, red);
  c.FillRect(p + Vec2{-r, size * 0.3f}, {w, size * 0.14f}, 0, metal);
  c.FillRect(p + Vec2{r, size * 0.3f}, {w, size * 0.14f}, 0, metal);
  if (auto* item = GetComponent<MagnetItem>(); item && item->isAds) {
    Vec2 badge = p + Vec2{size * 0.38f, -size * 0.3f};
    c.FillRoundedRect(badge, {size * 0.44f + px * 4, size * 0.24f + px * 4}, size * 0.08f, edge);
    c.FillRoundedRect(badge, {size * 0.44f, size * 0.24f}, size * 0.07f, Color::Rgb(0x3C, 0xC8, 0x5A, int(255 * alpha)));
    c.DrawText("AD", badge, size * 0.18f, Color::Rgb(255, 255, 255, int(255 * alpha)));
  }
}
