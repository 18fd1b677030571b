// Light beams: rays cast every frame that bounce off mirrors ("guong") and act on what they end
// on: a blue beam freezes water ("watter"), a red one melts snow ("snow"), and a light target
// ("pos") lit by a beam slides its gate open. Mirrors are turned by a pull lever or a slider.
#pragma once
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/physics/physics_types.h"
#include "platform/registry.h"

namespace vx {
class LineRenderer;
class SpriteRenderer;
}  // namespace vx

class RopeMove;

// A beam that bounces off mirrors; its effect lands on the first thing it hits and on what every
// reflected ray hits.
class ReflectRays : public vx::Component {
 public:
  VX_TYPE_NAME("ReflectRays")
  int maxReflections = 10;
  int currentReflections = 0;
  vx::Vec2 startPoint;  // the emitter's position when the level starts
  vx::Vec2 direction{1, 0};
  std::vector<vx::Vec2> Points;
  vx::LineRenderer* lr = nullptr;
  int defaultRayDistance = 100;
  bool tiaxanh = true;  // blue: freezes water; red: melts snow
  static constexpr float kFarPoint = 999;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  virtual void ProcessLogic(const vx::RaycastHit2D& hit);
  void ReflectFurther(vx::Vec2 origin, const vx::RaycastHit2D& hit);
  int raysCast() const { return raysCast_; }

 protected:
  virtual unsigned Mask() const { return vx::kAllLayers; }
  // Effects only on the ends of the beam (tia) or on every hit (ReflectRays).
  virtual bool EffectOnEveryRay() const { return true; }
  vx::RaycastHit2D Cast(vx::Vec2 origin, vx::Vec2 dir, const vx::Collider2D* leaving = nullptr);
  void ApplyElements(const vx::RaycastHit2D& hit);
  int raysCast_ = 0;
  std::vector<vx::RaycastHit2D> hits_;  // reused by every ray
};

// The beam of the puzzles: it tests only its layers and lights light targets.
class tia : public ReflectRays {
 public:
  VX_TYPE_NAME("tia")
  vx::LayerMask layerMask{vx::kAllLayers};
  vx::Ref<RopeMove> ropeMove;  // the light target lit last
  bool dongbang = false, tanbang = false;

  void Fields(vx::FieldVisitor& f) override;
  void ProcessLogic(const vx::RaycastHit2D& hit) override;

 protected:
  unsigned Mask() const override { return layerMask.bits; }
  bool EffectOnEveryRay() const override { return false; }
};

// A straight beam from pos2 towards pos1, drawn from the emitter to what it hits.
class tialv3 : public vx::Component {
 public:
  VX_TYPE_NAME("tialv3")
  vx::LineRenderer* lr = nullptr;
  vx::ObjectRef pos1, pos2;
  vx::Vec2 pos;
  bool tiado = false;  // red; otherwise blue

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
};

// A beam with one mirror and three gates: the first beam opens the first gate at a light
// target, or is reflected to open the second gate or, on the chain, the third.
class tia2 : public vx::Component {
 public:
  VX_TYPE_NAME("tia2")
  vx::ObjectRef lr, lr2;  // objects of the first and the reflected beam's LineRenderer
  vx::ObjectRef pos1, pos2, pos3, pos4;
  vx::ObjectRef Rope, posR1, posR2;
  vx::ObjectRef Rope2, posR3, posR4;
  vx::ObjectRef Rope3, posR5, posR6;
  bool move = false, move2 = false, move3 = false;
  bool ler2 = false;
  vx::Vec2 pos, pos02;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

 private:
  std::vector<vx::RaycastHit2D> hits_;  // kept across frames
};

// A slider whose sideways position turns one or two mirrors.
class TiaController : public vx::Component {
 public:
  VX_TYPE_NAME("TiaController")
  float x = 0;
  float angle = 30;  // degrees per unit of slide
  vx::ObjectRef guong, guong2;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
};

// A light target: while a beam lights it, its gate slides towards pos2, else back to pos1.
class RopeMove : public vx::Component {
 public:
  VX_TYPE_NAME("RopeMove")
  vx::ObjectRef Rope, pos1, pos2;
  float speed = 2;
  bool move = false;
  std::string lightActive, lighDeactive;  // the lit and unlit pictures
  vx::SpriteRenderer* spriteRenderer = nullptr;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
};

// Water that a blue beam freezes: its ice grows over it, then the water goes.
class dongBang : public vx::Component {
 public:
  VX_TYPE_NAME("dongBang")
  vx::ObjectRef snow;
  float snowScaleMax = 1;
  bool dongbang = false;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override { dongbang = false; }
  void Update() override;
  void Freeze(bool b) { dongbang = b; }
};

// Snow that a red beam melts: its water grows in, then the snow goes.
class tanBang : public vx::Component {
 public:
  VX_TYPE_NAME("tanBang")
  float waterSize = 0;
  vx::ObjectRef water;
  float snowScaleMax = 1;
  bool tanbang = false;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void tan(bool b) { tanbang = b; }
  float WaterWidth() const;

 private:
  void SetWaterWidth(float w);
};
