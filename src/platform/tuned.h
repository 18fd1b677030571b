// A field that the physics reads (a body's mass, a collider's size, an object's layer): read and
// assigned like a plain value, but every write is counted on one clock, so that a physics step
// in which nothing was written need not look at every body and collider.
#pragma once
#include <cstddef>
#include <utility>

namespace vx {

class TuningClock {
 public:
  static unsigned long now() { return now_; }
  static void Tick() { ++now_; }

 private:
  static inline unsigned long now_ = 1;
};

template <class T>
class Tuned {
 public:
  Tuned() = default;
  Tuned(T v) : value_(std::move(v)) {}  // NOLINT: assigned and read as the plain value
  Tuned(const Tuned& o) : value_(o.value_) {}
  Tuned& operator=(const Tuned& o) { return *this = o.value_; }
  Tuned& operator=(T v) {
    value_ = std::move(v);
    TuningClock::Tick();
    return *this;
  }
  template <class U>
  Tuned& operator+=(const U& u) {
    return *this = T(value_ + u);
  }
  template <class U>
  Tuned& operator-=(const U& u) {
    return *this = T(value_ - u);
  }
  template <class U>
  Tuned& operator*=(const U& u) {
    return *this = T(value_ * u);
  }

  operator const T&() const { return value_; }  // NOLINT: read as the plain value
  friend bool operator==(const Tuned& a, const T& b) { return a.value_ == b; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }
  // Read access for list fields (the points of a shape).
  auto begin() const requires requires(const T& v) { v.begin(); } { return value_.begin(); }
  auto end() const requires requires(const T& v) { v.end(); } { return value_.end(); }
  auto size() const requires requires(const T& v) { v.size(); } { return value_.size(); }
  decltype(auto) operator[](size_t i) const requires requires(const T& v) { v[i]; } { return value_[i]; }
  // Read and written in place (the field visitors of loaders and editors): counts as a write.
  T& edit() {
    TuningClock::Tick();
    return value_;
  }

 private:
  T value_{};
};

}  // namespace vx
