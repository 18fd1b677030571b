// A value that belongs to the running engine although it is named like a static: each engine
// starts from the initial value, so two engines one after another share nothing. Read and assign
// it like the plain value; with no engine running it keeps a value of its own.
#pragma once
#include "platform/engine.h"

namespace vx {

template <class T>
class PerEngine {
 public:
  PerEngine(T initial = T{}) : initial_(initial), fallback_(initial) {}
  PerEngine(const PerEngine&) = delete;
  PerEngine& operator=(const PerEngine&) = delete;

  T& get() { return Engine::HasCurrent() ? Engine::Current().Slot<T>(this, initial_) : fallback_; }
  const T& get() const { return const_cast<PerEngine*>(this)->get(); }
  operator const T&() const { return get(); }
  T* operator->() { return &get(); }

  PerEngine& operator=(const T& v) {
    get() = v;
    return *this;
  }
  PerEngine& operator+=(const T& v) {
    get() += v;
    return *this;
  }
  PerEngine& operator-=(const T& v) {
    get() -= v;
    return *this;
  }
  T operator++(int) { return get()++; }
  T& operator++() { return ++get(); }

 private:
  T initial_;
  T fallback_;
};

}  // namespace vx
