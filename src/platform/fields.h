// Fields that a component declares for scene files: the component that owns a field says how it loads.
//
//   void Fields(vx::FieldVisitor& f) override { f("radius", radius); f("glow", glow); }
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/lifetime.h"
#include "platform/math.h"

namespace vx {

class GameObject;

// A reference to another object of the scene, written in scene files as its path ("Lamp/Glow").
struct ObjectRef {
  std::string path;
  Ref<GameObject> object;
  GameObject* Get() const { return object.Get(); }
  GameObject* operator->() const { return object.Get(); }
  explicit operator bool() const { return object.Get() != nullptr; }
  void Set(GameObject* o);  // defined in object.h
};

// A set of physics layers, written in scene files as a list of layer numbers or names, or as a bit mask.
struct LayerMask {
  unsigned bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

// An enum field: the names are what scene files write.
struct EnumSlot {
  int* value;
  const std::vector<const char*>* names;  // lives as long as the Fields call
};

using FieldSlot = std::variant<bool*, int*, float*, std::string*, Vec2*, Color*, std::vector<float>*,
                               std::vector<int>*, std::vector<std::string>*, std::vector<Vec2>*, ObjectRef*,
                               std::vector<ObjectRef>*, LayerMask*, EnumSlot>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void operator()(const char* name, T& value) {
    Visit(name, FieldSlot(&value));
  }
  template <class E>
  void Enum(const char* name, E& value, const std::vector<const char*>& names) {
    static_assert(sizeof(E) == sizeof(int));
    Visit(name, FieldSlot(EnumSlot{reinterpret_cast<int*>(&value), &names}));
  }
  virtual void Visit(const char* name, FieldSlot slot) = 0;
};

}  // namespace vx
