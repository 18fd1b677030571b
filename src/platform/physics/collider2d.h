// Collider shapes. A collider belongs to the nearest Rigidbody2D on its object or an ancestor;
// without one it is static. Shapes follow the object's scale, a negative scale mirrors them.
#pragma once
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_types.h"
#include "platform/registry.h"
#include "platform/tuned.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace vx {

class PhysicsWorld;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  // Colliders in existence, enabled or not: the world keeps room for all of them.
  static size_t liveCount() { return live_; }

  // Tuning fields; changes reach the simulation before the next step.
  Tuned<bool> isTrigger = false;
  Tuned<Vec2> offset;
  Tuned<float> friction = 0.4f;
  Tuned<float> bounciness = 0;
  Tuned<float> density = 1;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The body this collider moves with, nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const { return attachedRb_; }
  // True when the world point lies inside (or on) the shape.
  bool OverlapPoint(Vec2 worldPoint) const;

  // --- physics side ---
  // Takes the shapes one by one as they are made. Box2D copies a shape into its own memory when
  // it makes the fixture, so a shape can live on the stack.
  class ShapeSink {
   public:
    void Add(const b2Shape& shape) {
      ++count_;
      Take(shape);
    }
    int count() const { return count_; }

   protected:
    ~ShapeSink() = default;
    virtual void Take(const b2Shape& shape) = 0;

   private:
    int count_ = 0;
  };
  // Gives the shape as Box2D shapes in the frame given by toBody (collider-local point -> body frame).
  struct Frame {
    const Transform* collider;
    Vec2 bodyPos;
    float bodyRot;  // degrees
    Vec2 ToBody(Vec2 local) const;
    float RadiusScale() const;
  };
  virtual void BuildShapes(const Frame& frame, ShapeSink& out) const = 0;
  // True when a shape field differs from what the fixtures were built from.
  virtual bool ShapeFieldsChanged() const = 0;
  virtual void RememberShapeFields() = 0;
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

 private:
  // Polled every step for each collider, so it stays inline and cheap.
  bool FieldsAsBuilt(int layer) const {
    return isTrigger == builtTrigger_ && friction == builtFriction_ && bounciness == builtBounciness_ &&
           density == builtDensity_ && offset == builtOffset_ && layer == builtLayer_;
  }
  friend class PhysicsWorld;
  static inline size_t live_ = 0;
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  b2Body* body_ = nullptr;           // the body carrying the fixtures
  b2Body* ownStaticBody_ = nullptr;  // when static: a body of its own
  Rigidbody2D* attachedRb_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  unsigned long syncedVersion_ = 0;      // of this transform (static colliders)
  unsigned long relativeVersion_ = 0;    // this transform's version minus the body's
  Vec2 builtScale_;
  int builtLayer_ = -1;
  bool builtTrigger_ = false;
  float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;
  Vec2 builtOffset_;
};

class BoxCollider2D : public Collider2D {
 public:
  VX_TYPE_NAME("BoxCollider2D")
  Tuned<Vec2> size = Vec2{1, 1};
  Tuned<float> edgeRadius = 0;  // rounds the corners and grows the box by this much
  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Frame& frame, ShapeSink& out) const override;
  bool ShapeFieldsChanged() const override { return size != builtSize_ || edgeRadius != builtEdge_; }
  void RememberShapeFields() override { builtSize_ = size, builtEdge_ = edgeRadius; }

 private:
  Vec2 builtSize_;
  float builtEdge_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  VX_TYPE_NAME("CircleCollider2D")
  Tuned<float> radius = 0.5f;
  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Frame& frame, ShapeSink& out) const override;
  bool ShapeFieldsChanged() const override { return radius != builtRadius_; }
  void RememberShapeFields() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0;
};

// A closed polygon; a concave outline is split into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  VX_TYPE_NAME("PolygonCollider2D")
  Tuned<std::vector<Vec2>> points = std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Frame& frame, ShapeSink& out) const override;
  bool ShapeFieldsChanged() const override { return points != builtPoints_; }
  void RememberShapeFields() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> builtPoints_;
};

// An open chain of segments, solid from both sides.
class EdgeCollider2D : public Collider2D {
 public:
  VX_TYPE_NAME("EdgeCollider2D")
  Tuned<std::vector<Vec2>> points = std::vector<Vec2>{{-0.5f, 0}, {0.5f, 0}};
  Tuned<float> edgeRadius = 0;
  void Fields(FieldVisitor& f) override;
  void BuildShapes(const Frame& frame, ShapeSink& out) const override;
  bool ShapeFieldsChanged() const override { return points != builtPoints_ || edgeRadius != builtEdge_; }
  void RememberShapeFields() override { builtPoints_ = points, builtEdge_ = edgeRadius; }

 private:
  std::vector<Vec2> builtPoints_;
  float builtEdge_ = 0;
};

}  // namespace vx
