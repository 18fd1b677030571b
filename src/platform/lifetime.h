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
  virtual ~Lifetime() { *token_ = false; }
  // False once destruction was requested, even before the memory goes.
  bool IsAlive() const { return *token_; }
  std::weak_ptr<bool> Token() const { return token_; }

 protected:
  void MarkDead() { *token_ = false; }

 private:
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
    token_ = p ? static_cast<const Lifetime*>(p)->Token() : std::weak_ptr<bool>();
  }
  // The target, or nullptr once it was destroyed.
  T* Get() const {
    if (!ptr_) return nullptr;
    auto t = token_.lock();
    return t && *t ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<bool> token_;
};

}  // namespace vx
