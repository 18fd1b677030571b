/*
 * Keeps the object tree: where each object sits, whether it is in play and which components it
 * holds. World placement is worked out on demand through the parent links, while child lists and
 * physics counts are adjusted when links change. A change of activity follows a fixed order: read
 * the effective state, change the flag or parent, touch the hierarchy, then let PropagateActive
 * run the hooks if the state flipped. Components can be marked dead before they are freed, so
 * loops that run hooks skip dead ones.
 */
#include "platform/object.h"

#include <algorithm>
#include <cassert>

#include "platform/engine.h"
#include "platform/log.h"

namespace vx {

// ---------------- Transform ----------------

void Transform::AddPhysicsUsers(int n) {
  if (physicsGone_) return;
  // Ancestors are counted too, so each transform's number covers its whole subtree.
  for (Transform* t = this; t; t = t->parent_) t->physicsUsers_ += n;
}


void Transform::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float d) {
  localRotation_ = d;
  Touch();
}
void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  Touch();
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  // Scale comes first, then rotation, then offset, then the parent's own mapping. With scale 2,
  // rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = p.Rotated(localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  // Undoes TransformPoint in reverse, outermost parent first. An axis scaled by 0 cannot be undone
  // and yields 0.
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = (p - localPosition_).Rotated(-localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0.f, localScale_.y != 0 ? p.y / localScale_.y : 0.f};
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec2 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float d) {
  localRotation_ = d - (parent_ ? parent_->rotation() : 0.f);
  Touch();
}

Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y};
  return s;
}

bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A parent taken from this transform's own subtree would close a loop, and the walks up the
  // parent links would not end.
  assert(!newParent || !newParent->IsChildOf(this));
  // World values and activity depend on the parent link, so they are read before it changes.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    owner_->TouchHierarchy(false);  // the old parents' side
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    version_ += parent_->version();  // keep version() growing when the parent's share drops out
    for (Transform* t = parent_; t; t = t->parent_) t->physicsUsers_ -= physicsUsers_;
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    for (Transform* t = parent_; t; t = t->parent_) t->physicsUsers_ += physicsUsers_;
  }
  owner_->TouchHierarchy(false);
  if (!wasActive && owner_->activeInHierarchy()) owner_->TouchStructure();  // it came into play
  if (worldPositionStays) {
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 keeps the world
    // value instead of dividing.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  Touch();
  owner_->PropagateActive(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Each path segment matches direct children only, and the first live match decides: a later
  // sibling of the same name is not tried if the rest of the path fails.
  for (Transform* c : children_)
    if (c->owner_->name == head && c->owner_->IsAlive())
      return slash == std::string_view::npos ? c : c->Find(path.substr(slash + 1));
  return nullptr;
}

// ---------------- GameObject ----------------

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), transform_(this), scene_(scene) {}

GameObject::~GameObject() {
  MarkDead();
  TouchHierarchy();
  // The bodies and colliders below leave the parents' counts now; their components, destroyed
  // after this, find the links already cut.
  for (Transform* t = transform_.parent_; t; t = t->parent_) t->physicsUsers_ -= transform_.physicsUsers_;
  transform_.physicsGone_ = true;
  // Children are detached, not destroyed, so none keeps a pointer to this freed parent.
  for (Transform* c : transform_.children_) c->parent_ = nullptr;
  if (transform_.parent_) {
    auto& sib = transform_.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
  }
}

bool GameObject::ComputeActive() const {
  activeCached_ = activeSelf_ && (!transform_.parent_ || transform_.parent_->owner_->activeInHierarchy());
  activeEpoch_ = hierarchyEpoch_;
  return activeCached_;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  TouchHierarchy(active);  // switching off only takes components out of play
  PropagateActive(was);
}

// Runs OnEnable/OnDisable below this object when its effective activity changed.
void GameObject::PropagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || !IsAlive()) return;
  if (Engine::HasCurrent() && Engine::Current().inSceneLoad()) return;  // Activate() runs after the load
  // One shared stack, so pooled objects switching on and off allocate nothing; a nested call
  // from a hook works above its caller's part of the stack.
  static thread_local std::vector<GameObject*> stack;
  // If a caller still has 3 entries waiting, a nested call starts at base 3 and stops when the
  // size is back to 3.
  const size_t base = stack.size();
  stack.push_back(this);
  while (stack.size() > base) {
    GameObject* o = stack.back();
    stack.pop_back();
    // This object is exempt because its own flag may be the one just switched off.
    if (!o->activeSelf_ && o != this) continue;  // its own flag keeps that subtree as it was
    // Hooks may attach components and so reallocate the list; an index and a fresh size survive
    // that, an iterator would not.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->IsAlive()) continue;
      if (now) {
        if (!c->awoken) {
          // Set before the call, so a nested pass started inside Awake does not run it again.
          c->awoken = true;
          c->Awake();
        }
        // Activity is asked again because Awake may have switched the object off. enabledCalled
        // pairs the hooks: OnDisable runs only after an OnEnable.
        if (c->enabled() && !c->enabledCalled && o->activeInHierarchy()) {
          c->enabledCalled = true;
          c->OnEnable();
        }
      } else {
        c->StopAllCoroutines();
        if (c->enabledCalled) {
          c->enabledCalled = false;
          c->OnDisable();
        }
      }
    }
    // Pushed after this object's hooks, so parents go before children; siblings are taken last
    // first.
    for (Transform* child : o->transform_.children_) stack.push_back(child->owner_);
  }
}

// Handles this object's components only, not its children. The per-component flags make a repeated
// call harmless.
void GameObject::Activate() {
  if (!activeInHierarchy() || !IsAlive()) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (!c->awoken) {
      c->awoken = true;
      c->Awake();
    }
    if (c->IsAlive() && c->enabled() && !c->enabledCalled && activeInHierarchy()) {
      c->enabledCalled = true;
      c->OnEnable();
    }
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ClearSlots();
  TouchStructure();
  if (Engine::HasCurrent()) Engine::Current().NotifyComponentAdded(raw);
  return raw;
}

void GameObject::RemoveDeadComponents() {
  // Live components keep their order but move to lower indexes, so this must not run while a loop
  // above is walking the same list.
  auto dead = std::remove_if(components_.begin(), components_.end(), [](auto& c) { return !c->IsAlive(); });
  if (dead == components_.end()) return;
  components_.erase(dead, components_.end());
  ClearSlots();  // it may point at the ones just freed
  TouchStructure();
}

}  // namespace vx
