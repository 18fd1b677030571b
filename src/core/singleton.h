// Scene singletons: the one manager of a kind, found in the loaded scenes or made on demand.
#pragma once
#include <string>

#include "platform/engine.h"
#include "platform/log.h"

// A scene manager. T declares its name with VX_TYPE_NAME; Instance() finds it or makes an empty one.
// Base lets a family of managers share a component base (both heroes share one).
template <class T, class Base = vx::Component>
class SingletonComponent : public Base {
 public:
  static T* Instance() {
    if (T* t = instance.Get()) return t;
    instance.Reset(vx::Engine::Current().template FindObjectOfType<T>());
    if (!instance) {
      vx::Log::Error(std::string(T::kTypeName) + "is nothing");
      vx::GameObject* o = vx::Engine::Current().CreateObject(std::string(T::kTypeName));
      T* made = o->AddComponent<T>();
      instance.Reset(made);
    }
    return instance.Get();
  }
  // True when a manager of this kind exists without making one.
  static bool Exists() { return instance.Get() || vx::Engine::Current().template FindObjectOfType<T>(); }

  // The creation hook: a duplicate removes its own component.
  void Awake() override { CheckInstance(); }

  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    vx::Engine::Current().Destroy(this);
    return false;
  }

 protected:
  static inline vx::Ref<T> instance;
};

// A manager made from the template named path + its type name; it survives scene changes.
template <class T>
class SingletonResource : public vx::Component {
 public:
  static inline std::string path;
  static T* Instance() {
    if (T* t = instance.Get()) return t;
    instance.Reset(vx::Engine::Current().template FindObjectOfType<T>());
    if (!instance) {
      auto& e = vx::Engine::Current();
      if (vx::GameObject* o = e.Instantiate(path + std::string(T::kTypeName), {0, 0})) {
        instance.Reset(o->GetComponent<T>());
        e.DontDestroyOnLoad(o);
      }
    }
    return instance.Get();
  }
  void Awake() override { CheckInstance(); }
  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    vx::Engine::Current().Destroy(this);
    return false;
  }

 protected:
  static inline vx::Ref<T> instance;
};

namespace Corvane {
// The in-house framework's variant: quiet, and its object is named "[@Type]".
template <class T>
class SingletonMono : public vx::Component {
 public:
  static T* instance() {
    if (T* t = singleton.Get()) return t;
    singleton.Reset(vx::Engine::Current().template FindObjectOfType<T>());
    if (!singleton) {
      vx::GameObject* o = vx::Engine::Current().CreateObject("[@" + std::string(T::kTypeName) + "]");
      singleton.Reset(o->AddComponent<T>());
    }
    return singleton.Get();
  }
  static T* I() { return instance(); }

 protected:
  static inline vx::Ref<T> singleton;
};
}  // namespace Corvane
