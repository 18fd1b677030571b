// The drawn looks of pooled effects: dust puffs, bursts of pieces (sparkles, shards, blood
// drops), the flying body part and the small dropped pickups. Each look replays from its start
// whenever its object is activated, so a pooled copy looks fresh on every use.
#pragma once
#include <vector>
#include <string>

#include "platform/registry.h"
#include "platform/render/renderer.h"

using vx::SpriteMaskInteraction;

class EffectLook : public vx::Renderer {
 public:
  // Made with room for the largest shape (a star's eight points): pooled effects are made with
  // the level and first drawn in play.
  EffectLook() { points_.reserve(16); }
  float duration = 0.6f;   // seconds the look plays; it stays invisible afterwards
  float age = 0;           // seconds since activation
  int seed = 1;

  void Fields(vx::FieldVisitor& f) override;
  void OnEnable() override { age = 0; }
  void Update() override;
  float Progress() const { return duration > 0 ? age / duration : 1.f; }

 protected:
  std::vector<vx::Vec2> points_;  // reused by every shape drawn, so drawing allocates nothing
};

// Soft round puffs that swell, drift and fade: running dust, take-off and landing dust, smoke.
class PuffLook : public EffectLook {
 public:
  VX_TYPE_NAME("PuffLook")
  vx::Color color{0.93f, 0.9f, 0.82f, 0.9f};
  int count = 5;
  float radius = 0.18f;   // puff size at its largest
  float spread = 0.5f;    // how far the puffs drift sideways
  float rise = 0.25f;     // how far they drift up
  void Fields(vx::FieldVisitor& f) override;
  void Draw(vx::Canvas& canvas) override;
};

enum class BurstShape : int { Circle = 0, Star = 1, Shard = 2, Drop = 3 };

// Pieces thrown out from the centre under a little gravity: sparkles, shards, blood drops.
// Blood effects recolour it through startColor, like a particle system's start colour.
class BurstLook : public EffectLook {
 public:
  VX_TYPE_NAME("BurstLook")
  vx::Color startColor{1, 0.85f, 0.2f, 1};
  BurstShape shape = BurstShape::Circle;
  int count = 10;
  float speed = 3.f;       // units per second at the start
  float size = 0.12f;
  float gravity = 4.f;
  bool ring = false;       // an expanding ring behind the pieces
  void Fields(vx::FieldVisitor& f) override;
  void Draw(vx::Canvas& canvas) override;

 private:
  void DrawScreen(vx::Canvas& canvas);
};

// The flying body part: a limb or head in its owner's colour with a blood stump. The picture
// name says whose part ("fire", "ice", "police") and the stump colour ("green" or "red").
class BodyPartLook : public EffectLook {
 public:
  VX_TYPE_NAME("BodyPartLook")
  std::string sprite = "fire_red";
  vx::Vec2 size{0.35f, 0.22f};
  BodyPartLook() { duration = 0; }
  void Fields(vx::FieldVisitor& f) override;
  void Draw(vx::Canvas& canvas) override;
};

enum class PickupShape : int { Coin = 0, Card = 1 };

// A dropped pickup with a gentle bob: the piñata coin and the officer's card.
class PickupLook : public EffectLook {
 public:
  VX_TYPE_NAME("PickupLook")
  PickupShape shape = PickupShape::Coin;
  float size = 0.4f;
  PickupLook() { duration = 0; }
  void Fields(vx::FieldVisitor& f) override;
  void Draw(vx::Canvas& canvas) override;
};
