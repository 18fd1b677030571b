// Weak references that notice when an object or component is destroyed.
#pragma once
#include <memory>

namespace vx {

// Base of everything a Ref can point at: the token dies with the owner.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<bool>(true)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<bool>(true)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() { MarkDead(); }
  // False once destruction was requested, even before the memory goes. Kept on the object as well
  // as in the token: the frame asks it of every component, and the token lives elsewhere in memory.
  bool IsAlive() const { return alive_; }
  std::weak_ptr<bool> Token() const { return token_; }

 protected:
  void MarkDead() {
    alive_ = false;
    *token_ = false;
  }

 private:
  bool alive_ = true;
  std::shared_ptr<bool> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    life_ = p;
    token_ = p ? life_->Token() : std::weak_ptr<bool>();
  }
  // The target, or nullptr once it was destroyed. The target is its token's only owner, so a
  // token that has not expired means the target is still there and can be asked directly; no
  // share of the token is taken (refs are read on the main thread, where objects die).
  T* Get() const {
    if (!ptr_ || token_.expired()) return nullptr;
    return life_->IsAlive() ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  T* ptr_ = nullptr;
  const Lifetime* life_ = nullptr;  // the same object, kept so Get works where T is only declared
  std::weak_ptr<bool> token_;
};

}  // namespace vx
