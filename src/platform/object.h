// Scene objects: name, tag, layer, active flag, a transform in a hierarchy, and their components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/tuned.h"

namespace vx {

class GameObject;
class Scene;

// Position, z rotation (degrees) and scale relative to the parent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject& gameObject() const { return *owner_; }

  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);

  Vec2 position() const;
  void SetPosition(Vec2 p);
  float rotation() const;
  void SetRotation(float degrees);
  Vec2 lossyScale() const;
  // Local point to world and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }
  Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  // Finds a descendant by a "A/B/C" path of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* t) const;

  // Bumped on every change of this transform or an ancestor's: physics uses it to spot moves.
  unsigned long version() const {
    unsigned long v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->version_;
    return v;
  }
  // Bumped on every change of a transform that carries a body or collider or has one below it:
  // nothing the physics sees moved while it stays the same (a limb of an animated figure
  // moving leaves it alone).
  static unsigned long moveEpoch() { return moveEpoch_; }
  // The physics counts here the bodies and colliders registered on this object and below it.
  void AddPhysicsUsers(int n);
  int physicsUsers() const { return physicsUsers_; }
  // The move epoch of the last move of this transform or an ancestor, on transforms that carry a
  // body or collider or have one below: a sync looks only at what moved since it last looked.
  unsigned long movedAt() const { return movedAt_; }

 private:
  friend class GameObject;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  unsigned long version_ = 0;
  int physicsUsers_ = 0;
  bool physicsGone_ = false;  // its object is being destroyed: its count left the parents already
  static inline unsigned long moveEpoch_ = 1;
  unsigned long movedAt_ = 0;
  void MarkMoved(unsigned long epoch) {
    movedAt_ = epoch;
    for (Transform* c : children_)
      if (c->physicsUsers_ > 0) c->MarkMoved(epoch);
  }
  void Touch() {
    ++version_;
    if (physicsUsers_ > 0) MarkMoved(++moveEpoch_);
  }
};

class GameObject : public Lifetime {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  Tuned<int> layer = 0;  // the physics refilters colliders when it changes

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Active and every ancestor active. Asked for every component in every phase, so the cached
  // answer is read inline.
  bool activeInHierarchy() const { return activeEpoch_ == hierarchyEpoch_ ? activeCached_ : ComputeActive(); }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component; Awake and OnEnable run at once when the object is active in a running scene.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
  template <class T>
  T* GetComponent() const {
    const void* key = TypeKey<T>();
    if (TypeSlot* slot = FindSlot(key)) {
      if (!slot->owner) return nullptr;
      if (slot->owner->IsAlive()) return static_cast<T*>(slot->cast);
      // The one found before is gone: look again and remember the next one.
      auto [owner, cast] = FindComponent<T>();
      slot->owner = owner;
      slot->cast = cast;
      return static_cast<T*>(cast);
    }
    auto [owner, cast] = FindComponent<T>();
    AddSlot({key, owner, cast});
    return static_cast<T*>(cast);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- engine side ---
  bool dontDestroyOnLoad = false;
  bool destroyRequested = false;
  // Runs Awake/OnEnable for components that have not had them yet (after the scene finished loading).
  void Activate();
  void PropagateActive(bool wasActive);
  void RemoveDeadComponents();
  void MoveToScene(Scene* s) { scene_ = s; }
  void MarkDestroyed() {
    MarkDead();
    TouchStructure();
  }
  // Bumped whenever any object's activity or parent changes (activeInHierarchy is cached on it).
  static unsigned long hierarchyEpoch() { return hierarchyEpoch_; }
  // Bumped on those and whenever a component is added, enabled, disabled or destroyed anywhere:
  // what is built from the whole tree (the frame's component lists) is rebuilt only then.
  static unsigned long structureEpoch() { return structureEpoch_; }
  // Bumped by the changes of those that can bring a component into play or free one. What only
  // takes components out of play (an object switched off, a component disabled, a new parent that
  // leaves activity as it was) leaves the frame's lists standing: the frame skips those anyway.
  static unsigned long playEpoch() { return playEpoch_; }
  // An object that watches its subtree (an interface canvas) has its own epoch bumped only by the
  // changes below it, so a pooled effect switching on in the level leaves the interface alone.
  // Epoch values come from one clock, so an object made where a destroyed one was never repeats
  // the value its predecessor was last seen with.
  void WatchSubtree() {
    if (!watchesSubtree_) subtreeEpoch_ = ++subtreeClock_;
    watchesSubtree_ = true;
  }
  unsigned long subtreeEpoch() const { return subtreeEpoch_; }
  // This object's activity or parent changed; intoPlay is false when nothing can have come into play.
  void TouchHierarchy(bool intoPlay = true) {
    ++hierarchyEpoch_;
    TouchStructure(intoPlay);
  }
  // A component of this object came, went, or was switched on or off.
  void TouchStructure(bool intoPlay = true) {
    ++structureEpoch_;
    if (intoPlay) ++playEpoch_;
    for (Transform* t = &transform_; t; t = t->parent_)
      if (t->owner_->watchesSubtree_) t->owner_->subtreeEpoch_ = ++subtreeClock_;
  }

 private:
  Component* Attach(std::unique_ptr<Component> c);
  bool ComputeActive() const;
  // The first live component that is a T, and the same pointer as a T.
  template <class T>
  std::pair<Component*, void*> FindComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return {c.get(), t};
    return {nullptr, nullptr};
  }
  // One key per component type, without RTTI in the lookup.
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  // GetComponent's answers by type: cleared when a component is added or removed; a slot whose
  // component died is looked up again.
  struct TypeSlot {
    const void* key;
    Component* owner;
    void* cast;
  };
  // The first few answers live in the object itself, so an object first looked at in the middle
  // of a level (a pooled effect, an interface piece) allocates nothing; the rest spill over.
  static constexpr size_t kInlineSlots = 4;
  TypeSlot* FindSlot(const void* key) const {
    for (size_t i = 0; i < inlineSlots_; ++i)
      if (inlineCache_[i].key == key) return &inlineCache_[i];
    for (TypeSlot& slot : typeCache_)
      if (slot.key == key) return &slot;
    return nullptr;
  }
  void AddSlot(const TypeSlot& slot) const {
    if (inlineSlots_ < kInlineSlots) {
      inlineCache_[inlineSlots_++] = slot;
      return;
    }
    if (typeCache_.capacity() == 0) typeCache_.reserve(8);
    typeCache_.push_back(slot);
  }
  void ClearSlots() {
    inlineSlots_ = 0;
    typeCache_.clear();
  }
  mutable TypeSlot inlineCache_[kInlineSlots];
  mutable unsigned char inlineSlots_ = 0;
  mutable std::vector<TypeSlot> typeCache_;
  Transform transform_;
  Scene* scene_;
  bool activeSelf_ = true;
  mutable bool activeCached_ = true;
  mutable unsigned long activeEpoch_ = 0;  // 0: never computed (the epochs start at 1)
  bool watchesSubtree_ = false;
  unsigned long subtreeEpoch_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  static inline unsigned long hierarchyEpoch_ = 1;
  static inline unsigned long structureEpoch_ = 1;
  static inline unsigned long playEpoch_ = 1;
  static inline unsigned long subtreeClock_ = 1;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto* child : transform_.children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  // One list for the whole subtree instead of one per level.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (o != this && !includeInactive && !o->activeSelf_) continue;
    for (auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    const auto& kids = o->transform_.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace vx

namespace vx {
inline void ObjectRef::Set(GameObject* o) { object.Reset(o); }
}  // namespace vx
