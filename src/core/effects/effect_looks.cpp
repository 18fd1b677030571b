/*
 * Draws the pooled effects as functions of age, with no stored state per piece: position, size and
 * colour are worked out again on every draw from seed, piece index and elapsed time. Update
 * advances age, and Progress relates it to duration. Puffs and bursts stop drawing once progress
 * reaches 1, while body parts and pickups ignore it. Polygon shapes share the points_ buffer, so
 * each must be drawn before the next one fills it.
 */
#include "core/effects/effect_looks.h"

#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/object.h"

VX_REGISTER_COMPONENT(PuffLook)
VX_REGISTER_COMPONENT(BurstLook)
VX_REGISTER_COMPONENT(BodyPartLook)
VX_REGISTER_COMPONENT(PickupLook)

namespace {
// A fixed pseudo-random value in 0..1 per piece, so every replay looks the same.
float Hash(int seed, int i, int salt) {
  // Unsigned products wrap by definition, so overflow is harmless here. The salt gives one piece
  // independent values: callers use 1 for placement, 2 for rise or speed, 3 for size and 4 for
  // spin.
  unsigned h = unsigned(seed) * 73856093u ^ unsigned(i) * 19349663u ^ unsigned(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Dividing 16 bits by 65535 makes both 0 and 1 reachable.
  return float(h & 0xffffu) / 65535.f;
}

// Fast at first, then slowing: 0.5 gives 0.75. Meant for 0..1, as the curve falls again beyond 1.
float EaseOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

// Scales the colour's own alpha instead of replacing it: 0.9 faded by 0.5 becomes 0.45.
vx::Color Faded(vx::Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

const vx::Color kOutline{0.12f, 0.1f, 0.14f, 1};
}  // namespace

void EffectLook::Fields(vx::FieldVisitor& f) {
  vx::Renderer::Fields(f);
  f("duration", duration);
  f("seed", seed);
  f("screenSpace", screenSpace);
}

// Age is not capped at duration; pickups have a default duration of 0 and keep bobbing on it.
void EffectLook::Update() { age += vx::Time::deltaTime; }

void PuffLook::Fields(vx::FieldVisitor& f) {
  EffectLook::Fields(f);
  f("color", color);
  f("count", count);
  f("radius", radius);
  f("spread", spread);
  f("rise", rise);
}

void PuffLook::Draw(vx::Canvas& canvas) {
  float t = Progress();
  if (t >= 1.f) return;
  vx::Vec2 c = transform().position();
  for (int i = 0; i < count; ++i) {
    // Spaces the puffs evenly from -1 to 1: five give -1, -0.5, 0, 0.5 and 1. A single puff takes
    // 0, which avoids dividing by zero.
    float side = count > 1 ? float(i) / float(count - 1) * 2.f - 1.f : 0.f;
    float jitter = Hash(seed, i, 1) * 0.4f - 0.2f;
    vx::Vec2 p = c + vx::Vec2{(side + jitter) * spread * EaseOut(t), rise * EaseOut(t) * (0.6f + Hash(seed, i, 2))};
    // Growth runs from 40% to full size, times a fixed factor of 0.7 to 1.2 per puff.
    float r = radius * (0.4f + 0.6f * EaseOut(t)) * (0.7f + 0.5f * Hash(seed, i, 3));
    float a = alpha * (1.f - t);
    // The darker, larger disc goes first, so only its rim shows around the puff.
    canvas.FillCircle(p, r * 1.12f, Faded(color.Darker(0.8f), a * 0.6f));
    canvas.FillCircle(p, r, Faded(color, a));
  }
}

void BurstLook::Fields(vx::FieldVisitor& f) {
  EffectLook::Fields(f);
  f("startColor", startColor);
  // The names stand in the order of BurstShape's values.
  f.Enum("shape", shape, {"Circle", "Star", "Shard", "Drop"});
  f("count", count);
  f("speed", speed);
  f("size", size);
  f("gravity", gravity);
  f("ring", ring);
}

void BurstLook::DrawScreen(vx::Canvas& canvas) {
  // Interface sparkles: reference pixels, y down, so pieces fly out and sink.
  float t = Progress();
  vx::Vec2 c = transform().position();
  float a = alpha * (1.f - t * t);
  if (ring) {
    float r = size * 2.f + speed * 0.3f * EaseOut(t);
    // Sixteen segments of 22.5 degrees close the circle.
    for (int k = 0; k < 16; ++k)
      canvas.ScreenDrawLine(c + vx::Vec2{r, 0}.Rotated(float(k) * 22.5f), c + vx::Vec2{r, 0}.Rotated(float(k + 1) * 22.5f),
                            size * 0.4f * (1.f - t), Faded(startColor, a * 0.8f));
  }
  for (int i = 0; i < count; ++i) {
    float angle = (float(i) + Hash(seed, i, 1) * 0.6f) / float(count) * 360.f;
    float v = speed * (0.55f + 0.45f * Hash(seed, i, 2));
    // Gravity is added here because y points down; Draw subtracts it in world space.
    vx::Vec2 p = c + vx::Vec2{1, 0}.Rotated(angle) * (v * age) + vx::Vec2{0, 0.5f * gravity * age * age};
    float s = size * (0.7f + 0.6f * Hash(seed, i, 3)) * (1.f - 0.5f * t);
    // Shards and drops are drawn as plain circles on screen.
    if (shape == BurstShape::Star) {
      std::vector<vx::Vec2>& star = points_;
      star.clear();
      for (int k = 0; k < 8; ++k) star.push_back(p + vx::Vec2{0, k % 2 ? s * 0.4f : s}.Rotated(float(k) * 45.f + age * 200.f));
      canvas.ScreenFillPolygon(star, Faded(startColor, a));
    } else {
      canvas.ScreenFillCircle(p, s, Faded(startColor, a));
    }
  }
}

void BurstLook::Draw(vx::Canvas& canvas) {
  float t = Progress();
  if (t >= 1.f) return;
  if (screenSpace) return DrawScreen(canvas);
  float time = age;
  vx::Vec2 c = transform().position();
  // The squared fade keeps pieces bright for longer: at half time 75% of the alpha remains.
  float a = alpha * (1.f - t * t);
  if (ring) {
    canvas.DrawCircle(c, size * 2.f + speed * 0.5f * EaseOut(t), size * 0.6f * (1.f - t), Faded(startColor, a * 0.8f));
  }
  for (int i = 0; i < count; ++i) {
    // Each piece has its own slot and strays over at most 60% of it. With ten pieces the slots are
    // 36 degrees wide and the stray at most 21.6, so pieces never swap order.
    float angle = (float(i) + Hash(seed, i, 1) * 0.6f) / float(count) * 360.f + transform().rotation();
    float v = speed * (0.55f + 0.45f * Hash(seed, i, 2));
    vx::Vec2 dir = vx::Vec2{1, 0}.Rotated(angle);
    // The closed formula of a throw, so the path doesn't depend on frame rate. With gravity 4, a
    // piece has dropped 0.5 units after half a second.
    vx::Vec2 p = c + dir * (v * time) + vx::Vec2{0, -0.5f * gravity * time * time};
    float s = size * (0.7f + 0.6f * Hash(seed, i, 3)) * (1.f - 0.5f * t);
    vx::Color col = Faded(startColor, a);
    switch (shape) {
      case BurstShape::Circle:
        canvas.FillCircle(p, s, col);
        break;
      case BurstShape::Star: {
        std::vector<vx::Vec2>& star = points_;
        star.clear();
        // Eight points 45 degrees apart alternate between full and 40% radius, which makes a star
        // with four tips.
        for (int k = 0; k < 8; ++k) star.push_back(p + vx::Vec2{0, k % 2 ? s * 0.4f : s}.Rotated(float(k) * 45.f + time * 200.f));
        canvas.FillPolygon(star, col);
        canvas.FillCircle(p, s * 0.3f, Faded({1, 1, 1, 1}, a));
        break;
      }
      case BurstShape::Shard: {
        // The centred hash gives each shard its own spin, up to 360 degrees per second either way.
        float spin = time * 360.f * (Hash(seed, i, 4) - 0.5f) * 2.f;
        std::vector<vx::Vec2>& shard = points_;
        shard.assign({p + vx::Vec2{-s, -s * 0.6f}.Rotated(spin), p + vx::Vec2{s, -s * 0.4f}.Rotated(spin),
                      p + vx::Vec2{s * 0.2f, s}.Rotated(spin)});
        canvas.FillPolygon(shard, col);
        canvas.DrawPolyline(shard, s * 0.15f, Faded(kOutline, a), true);
        break;
      }
      case BurstShape::Drop: {
        // A round drop with a short tail pointing back along its path.
        vx::Vec2 vel = dir * v + vx::Vec2{0, -gravity * time};
        // Normalizing keeps the tail at 2.2 times the drop's radius whatever its speed.
        canvas.DrawLine(p, p - vel.Normalized() * s * 2.2f, s * 1.1f, col);
        canvas.FillCircle(p, s, col);
        break;
      }
    }
  }
}

void BodyPartLook::Fields(vx::FieldVisitor& f) {
  EffectLook::Fields(f);
  f("sprite", sprite);
  f("size", size);
}

void BodyPartLook::Draw(vx::Canvas& canvas) {
  vx::Color body = vx::Color::Rgb(0xE8, 0x41, 0x2C);
  // Names without "ice" or "police" keep the red body; the later test wins if both occur.
  if (sprite.find("ice") != std::string::npos) body = vx::Color::Rgb(0x2D, 0x8C, 0xF0);
  if (sprite.find("police") != std::string::npos) body = vx::Color::Rgb(0x2B, 0x3A, 0x67);
  vx::Color blood = sprite.find("green") != std::string::npos ? vx::Color{0.454902f, 0.9921569f, 0.1019608f, 1}
                                                              : vx::Color{0.8392157f, 0, 0, 1};
  vx::Vec2 c = transform().position();
  float rot = transform().rotation();
  float px = canvas.PixelSize();
  // Five extra pixels in each dimension leave an outline of 2.5 pixels per side.
  canvas.FillRect(c, size + vx::Vec2{px * 5, px * 5}, rot, kOutline.WithAlpha(alpha));
  canvas.FillRect(c, size, rot, body.WithAlpha(alpha));
  // The stump sits at the middle of the part's local right edge and turns with it.
  vx::Vec2 stump = c + vx::Vec2{size.x * 0.5f, 0}.Rotated(rot);
  canvas.FillCircle(stump, size.y * 0.55f, kOutline.WithAlpha(alpha));
  canvas.FillCircle(stump, size.y * 0.45f, blood.WithAlpha(alpha));
}

void PickupLook::Fields(vx::FieldVisitor& f) {
  EffectLook::Fields(f);
  f.Enum("shape", shape, {"Coin", "Card"});
  f("size", size);
}

void PickupLook::Draw(vx::Canvas& canvas) {
  // Only the drawing bobs, by 0.05 units about every 2.1 seconds; the transform stays put.
  vx::Vec2 c = transform().position() + vx::Vec2{0, 0.05f * std::sin(age * 3.f)};
  float px = canvas.PixelSize();
  if (shape == PickupShape::Coin) {
    // Rgb takes alpha on the 0..255 scale, hence the conversion.
    canvas.FillCircle(c, size * 0.5f + px * 3, vx::Color::Rgb(0x8A, 0x5A, 0x00, int(255 * alpha)));
    canvas.FillCircle(c, size * 0.5f, vx::Color::Rgb(0xFF, 0xC8, 0x2E, int(255 * alpha)));
    canvas.FillCircle(c, size * 0.32f, vx::Color::Rgb(0xFF, 0xE0, 0x7A, int(255 * alpha)));
  } else {
    // The card is 70% as wide as it is tall: size 0.4 gives 0.28 by 0.4.
    vx::Vec2 s{size * 0.7f, size};
    canvas.FillRoundedRect(c, s + vx::Vec2{px * 5, px * 5}, size * 0.12f, kOutline.WithAlpha(alpha));
    canvas.FillRoundedRect(c, s, size * 0.1f, vx::Color::Rgb(0x9B, 0x59, 0xE6, int(255 * alpha)));
    canvas.FillCircle(c, size * 0.18f, vx::Color::Rgb(0xFF, 0xE0, 0x7A, int(255 * alpha)));
  }
}
