// The base of every behaviour. The engine calls the hooks below in this order for each component:
// Awake, OnEnable, Start, then every frame Update / FixedUpdate / LateUpdate, contacts as they
// happen, and OnDisable, OnDestroy at the end.
#pragma once
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/block_pool.h"
#include "platform/callback.h"
#include "platform/fields.h"
#include "platform/lifetime.h"
#include "platform/routine.h"

namespace vx {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Lifetime {
 public:
  virtual ~Component();

  // The registered type name, namespace included ("GameTool.AudioManager").
  virtual std::string_view TypeName() const = 0;
  // Declares the fields that scene files may set.
  virtual void Fields(FieldVisitor&) {}

  // --- hooks ---
  virtual void Awake() {}        // once, when the component is created on an active object
  virtual void OnEnable() {}     // whenever it becomes enabled and its object active
  virtual void Start() {}        // once, before its first Update
  // The base versions of these three do nothing and tell the engine so, which then stops calling
  // them; an override never calls them.
  virtual void Update() { unusedPhases |= kUpdatePhase; }            // every frame
  virtual void FixedUpdate() { unusedPhases |= kFixedUpdatePhase; }  // every physics step (0.02 s of game time), before the world steps
  virtual void LateUpdate() { unusedPhases |= kLateUpdatePhase; }    // every frame, after every Update, routine and tween
  virtual void OnCollisionEnter2D(const Collision2D&) {}  // a contact of a collider of this object began
  virtual void OnCollisionStay2D(const Collision2D&) { unusedPhases |= kCollisionStayHook; }  // ... persisted through a physics step
  virtual void OnCollisionExit2D(const Collision2D&) {}   // ... ended
  virtual void OnTriggerEnter2D(Collider2D&) {}  // another collider entered a trigger of this object (or the reverse)
  virtual void OnTriggerStay2D(Collider2D&) { unusedPhases |= kTriggerStayHook; }  // ... stayed through a physics step
  virtual void OnTriggerExit2D(Collider2D&) {}   // ... left
  virtual void OnDisable() {}    // when it stops being enabled and active
  virtual void OnDestroy() {}    // once, before it goes

  GameObject& gameObject() const { return *gameObject_; }
  // False between construction and being added to an object.
  bool hasGameObject() const { return gameObject_ != nullptr; }
  inline Transform& transform() const;  // defined in object.h
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;
  const std::string& tag() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;

  // Routines: started routines run until they end, are stopped, or the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Delayed calls by name: Invoke("Blink", 0.5f, [this]{ ... }).
  void Invoke(std::string_view name, float delay, Callback<void()> fn, bool realtime = false);
  void Invoke(float delay, Callback<void()> fn, bool realtime = false) { Invoke("", delay, std::move(fn), realtime); }
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // --- engine side ---
  static constexpr unsigned kUpdatePhase = 1, kFixedUpdatePhase = 2, kLateUpdatePhase = 4;
  static constexpr unsigned kCollisionStayHook = 8, kTriggerStayHook = 16;
  unsigned unusedPhases = 0;  // frame and stay hooks this component's class leaves as they are
  void TickRoutines();
  void TickInvokes();
  // Whether it has routines or delayed calls to tick.
  bool hasTimers() const { return !routines_.empty() || !invokes_.empty(); }
  // Bumped whenever a component without routines or delayed calls gets one, so the engine can
  // tick only the components that have any.
  static unsigned long timersEpoch() { return timersEpoch_; }
  bool started = false;
  bool awoken = false;
  bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
  void MarkDestroyed();

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  struct RunningRoutine {
    RoutineId id;
    Routine routine;
  };
  // Nodes from the block pool: routines and timers come and go all level long.
  std::list<RunningRoutine, blocks::Allocator<RunningRoutine>> routines_;
  struct Delayed {
    // The name inline when it is short, as nearly all are.
    char shortName[40];
    std::string longName;
    float at;
    bool realtime;
    Callback<void()> fn;
    bool cancelled = false;
    std::string_view name() const { return longName.empty() ? std::string_view(shortName) : longName; }
  };
  std::list<Delayed, blocks::Allocator<Delayed>> invokes_;
  void NoteTimerAdded() {
    if (routines_.empty() && invokes_.empty()) ++timersEpoch_;
  }
  static inline unsigned long timersEpoch_ = 1;
};

}  // namespace vx
