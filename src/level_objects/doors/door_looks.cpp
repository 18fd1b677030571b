/*
 * Draws hero doors and keys, from picture files where they exist and from simple shapes otherwise.
 * Both looks ask LookHasPicture, which caches its answers, and DoorLook::Start asks early so that
 * the disk is not touched during play. DoorLook::Update eases the open value towards the state of
 * the HeroDoor it belongs to, and Draw uses that value to pick the picture or to size the leaf.
 */
#include "level_objects/doors/door_looks.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "level_objects/doors/object_animator.h"
#include "level_objects/doors/open_door.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/canvas.h"

VX_REGISTER_COMPONENT(DoorLook)
VX_REGISTER_COMPONENT(KeyLook)

using vx::Color;
using vx::Vec2;

namespace {
const Color kFire = Color::Rgb(0xE8, 0x41, 0x2C), kIce = Color::Rgb(0x2D, 0x8C, 0xF0);
const Color kGold = Color::Rgb(0xFF, 0xC8, 0x2E), kOutline = Color::Rgb(0x2A, 0x1E, 0x16);

// Centred near the given point: the tip is s above it and the base 0.55 s below, with a yellow
// core in the lower half.
void Flame(vx::Canvas& c, Vec2 at, float s, Color fill) {
  c.FillPolygon({at + Vec2{0, s}, at + Vec2{s * 0.45f, -s * 0.1f}, at + Vec2{s * 0.25f, -s * 0.55f},
                 at + Vec2{-s * 0.25f, -s * 0.55f}, at + Vec2{-s * 0.45f, -s * 0.1f}},
                fill);
  c.FillCircle(at + Vec2{0, -s * 0.25f}, s * 0.22f, Color::Rgb(0xFF, 0xD2, 0x4A));
}
void Drop(vx::Canvas& c, Vec2 at, float s, Color fill) {
  c.FillCircle(at + Vec2{0, -s * 0.2f}, s * 0.42f, fill);
  // The triangle's base corners lie inside the circle (half-width 0.36 s against about 0.39 s at
  // that height), so the two shapes join without a gap.
  c.FillPolygon({at + Vec2{0, s * 0.75f}, at + Vec2{s * 0.36f, -s * 0.05f}, at + Vec2{-s * 0.36f, -s * 0.05f}}, fill);
  c.FillCircle(at + Vec2{-s * 0.14f, -s * 0.1f}, s * 0.1f, Color::Rgb(0xDD, 0xF0, 0xFF));
}
}  // namespace

bool LookHasPicture(const std::string& sprite) {
  if (sprite.empty()) return false;
  // Asked every frame: remember the answer per path for the life of the program.
  static std::map<std::string, bool> known;
  auto it = known.find(sprite);
  // A missing file is remembered too, so a picture added while the program runs goes unnoticed if
  // its path was asked for before.
  if (it == known.end()) it = known.emplace(sprite, std::filesystem::exists(vx::Engine::Current().AssetPath(sprite))).first;
  return it->second;
}

void DoorLook::Fields(vx::FieldVisitor& f) {
  Renderer::Fields(f);
  f("isFire", isFire);
  f("size", size);
  f("sprite", sprite);
}

const std::string& DoorLook::OpenPicture() {
  // Rebuilt only when sprite has changed since the last call, which spares string work in every
  // Draw. The returned reference is to a member, so its text changes with the next rebuild.
  if (openSprite_.empty() || openFor_ != sprite) {
    openFor_ = sprite;
    size_t dot = sprite.rfind('.');
    // The suffix goes before the last dot; a name without a dot gets it at the end, so "door"
    // becomes "door_open".
    openSprite_ = dot == std::string::npos ? sprite + "_open" : sprite.substr(0, dot) + "_open" + sprite.substr(dot);
  }
  return openSprite_;
}

void DoorLook::Start() {
  // The open picture's name and whether it exists are settled with the level, not at the first
  // opening in play.
  if (LookHasPicture(sprite)) LookHasPicture(OpenPicture());
}

void DoorLook::Update() {
  bool isOpen = false;
  // Climbs from this object through its parents and stops at the nearest HeroDoor, so the look may
  // sit on a child of the door. With no door found it counts as closed.
  for (const vx::Transform* t = &transform(); t; t = t->parent())
    if (auto* door = t->gameObject().GetComponent<HeroDoor>()) {
      isOpen = door->isOpen;
      break;
    }
  float target = isOpen ? 1.f : 0.f;
  // Covers a share of the remaining gap each frame. At 60 frames a second that is a sixth: 0,
  // 0.17, 0.31, 0.42, 0.52, so the open picture appears on the fourth frame. The cap at 1 stops a
  // frame longer than 0.1 seconds from overshooting.
  open += (target - open) * std::min(1.f, vx::Time::deltaTime * 10.f);
}

void DoorLook::Draw(vx::Canvas& c) {
  Vec2 p = transform().position();
  Vec2 s{size.x * transform().lossyScale().x, size.y * transform().lossyScale().y};
  if (LookHasPicture(sprite)) {
    // An open door shows its open picture ("door_fire.svg" -> "door_fire_open.svg") when there is one.
    const std::string& shown = open > 0.5f && LookHasPicture(OpenPicture()) ? OpenPicture() : sprite;
    c.DrawSprite(shown, p, s, transform().rotation(), false, false, Color{1, 1, 1, alpha});
    return;
  }
  Color hero = isFire ? kFire : kIce;
  float px = c.PixelSize();
  // Frame, dark opening, and the leaf that swings aside as the door opens.
  c.FillRoundedRect(p, s + Vec2{px * 5, px * 5}, s.x * 0.2f, kOutline.WithAlpha(alpha));
  c.FillRoundedRect(p, s, s.x * 0.18f, hero.Darker(0.8f).WithAlpha(alpha));
  Vec2 inner{s.x * 0.72f, s.y * 0.82f};
  Vec2 innerAt = p + Vec2{0, -s.y * 0.06f};
  c.FillRoundedRect(innerAt, inner, s.x * 0.12f, Color::Rgb(0x1A, 0x12, 0x10, int(255 * alpha)));
  // The leaf narrows from the full opening to a fifth of it.
  float leafW = inner.x * (1.f - 0.8f * open);
  // Moving the centre by half the lost width keeps the left edge fixed. With an opening 1 wide and
  // open at 0.5, the leaf is 0.6 wide and its centre moves 0.2 left.
  Vec2 leafAt = innerAt + Vec2{-(inner.x - leafW) * 0.5f, 0};
  c.FillRoundedRect(leafAt, {leafW, inner.y}, s.x * 0.1f, hero.WithAlpha(alpha));
  // Placed from the door's centre, not the leaf's, so the symbol stays put while the leaf slides.
  Vec2 sym = p + Vec2{0, s.y * 0.12f};
  if (isFire) Flame(c, sym, s.x * 0.26f, Color::Rgb(0xFF, 0x8A, 0x2A, int(255 * alpha)));
  else Drop(c, sym, s.x * 0.26f, Color::Rgb(0x9C, 0xD4, 0xFF, int(255 * alpha)));
  // The knob is placed from the leaf's centre and width, so it travels with the leaf.
  c.FillCircle(leafAt + Vec2{leafW * 0.32f, -inner.y * 0.12f}, s.x * 0.05f, kGold.WithAlpha(alpha));
}

void KeyLook::Fields(vx::FieldVisitor& f) {
  Renderer::Fields(f);
  f.Enum("kind", kind, {"Fire", "Ice", "Chest"});
  f("size", size);
  f("sprite", sprite);
}

void KeyLook::Update() { age += vx::Time::deltaTime; }

void KeyLook::Draw(vx::Canvas& c) {
  Vec2 p = transform().position() + Vec2{0, 0.06f * std::sin(age * 3.f)};
  if (LookHasPicture(sprite)) {
    c.DrawSprite(sprite, p, {size, size}, 0, false, false, Color{1, 1, 1, alpha});
    return;
  }
  // Any kind other than Fire or Ice is gold.
  Color fill = kind == KeyKind::Fire ? kFire : kind == KeyKind::Ice ? kIce : kGold;
  float px = c.PixelSize();
  Color edge = kOutline.WithAlpha(alpha);
  Vec2 ring = p + Vec2{-size * 0.25f, 0};
  Vec2 shaft = p + Vec2{size * 0.12f, 0};
  // All the dark shapes are drawn before any fill; outlining part by part would leave dark lines
  // across the joints. Adding 2.5 pixels to a radius and 5 to a width gives the same rim.
  c.FillCircle(ring, size * 0.24f + px * 2.5f, edge);
  c.FillRect(shaft, {size * 0.55f + px * 5, size * 0.12f + px * 5}, 0, edge);
  c.FillRect(shaft + Vec2{size * 0.2f, -size * 0.1f}, {size * 0.08f + px * 5, size * 0.16f + px * 5}, 0, edge);
  c.FillCircle(ring, size * 0.24f, fill.WithAlpha(alpha));
  c.FillCircle(ring, size * 0.1f, edge);
  c.FillRect(shaft, {size * 0.55f, size * 0.12f}, 0, fill.WithAlpha(alpha));
  c.FillRect(shaft + Vec2{size * 0.2f, -size * 0.1f}, {size * 0.08f, size * 0.16f}, 0, fill.WithAlpha(alpha));
}
