// A stored call, like std::function, that keeps its capture inline up to kInline bytes (a few
// pointers, a Ref and a std::function fit) and in a pooled block past that: the timers and
// animation listeners that the frame sets and clears all the time then cost no allocation.
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/block_pool.h"

namespace vx {

template <class Sig>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  static constexpr std::size_t kInline = 64;

  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
  Callback(F&& f) {
    // A null function pointer or an empty std::function leaves ops_ null, so the callback tests
    // false instead of holding something that cannot be called.
    if constexpr (std::is_same_v<D, std::function<R(Args...)>> || std::is_pointer_v<D> ||
                  std::is_member_pointer_v<D>) {
      if (!f) return;
    }
    Emplace<D>(std::forward<F>(f));
  }
  Callback(Callback&& o) noexcept { MoveFrom(o); }
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  ~Callback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Needs a non-empty callback: ops_ is read without a check, so test the callback first.
  R operator()(Args... args) const { return ops_->call(Target(), std::forward<Args>(args)...); }

 private:
  // The operations for one stored type, shared by its callbacks. A null ops_ is the sole mark of
  // an empty callback.
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*move)(void* from, void* to);  // into inline storage of another callback
    void (*destroy)(void*);
    bool inlined;
    std::size_t size;
  };

  // Inline storage also demands a move that cannot throw, since MoveFrom is noexcept. An 80-byte
  // capture, or a small one whose move may throw, goes to a block.
  template <class D>
  static constexpr bool Fits = sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                               std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static const Ops* OpsFor() {
    static const Ops ops{
        [](void* p, Args&&... a) -> R { return std::invoke(*static_cast<D*>(p), std::forward<Args>(a)...); },
        [](void* from, void* to) {
          ::new (to) D(std::move(*static_cast<D*>(from)));
          static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); }, Fits<D>, sizeof(D)};
    return &ops;
  }

  // ops_ is set last, so if the constructor throws the callback stays empty and Reset will not
  // destroy an object that was never built.
  template <class D, class F>
  void Emplace(F&& f) {
    if constexpr (Fits<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
    } else {
      void* p = blocks::Take(sizeof(D));
      try {
        ::new (p) D(std::forward<F>(f));
      } catch (...) {
        blocks::Give(p, sizeof(D));
        throw;
      }
      heap_ = p;
    }
    ops_ = OpsFor<D>();
  }

  void* Target() const { return ops_->inlined ? const_cast<unsigned char*>(buffer_) : heap_; }

  // Expects this callback to be empty, as anything held would be overwritten without being
  // destroyed. A pooled target stays where it is and just its pointer changes hands; the source
  // ends up empty.
  void MoveFrom(Callback& o) noexcept {
    if (!o.ops_) return;
    if (o.ops_->inlined) o.ops_->move(o.buffer_, buffer_);
    else heap_ = o.heap_;
    ops_ = o.ops_;
    o.ops_ = nullptr;
    o.heap_ = nullptr;
  }

  void Reset() {
    if (!ops_) return;
    // Emptied before the target is destroyed, so a destructor that reaches back to this callback
    // finds it empty and cannot destroy the target twice.
    const Ops* ops = ops_;
    ops_ = nullptr;
    if (ops->inlined) {
      ops->destroy(buffer_);
    } else {
      ops->destroy(heap_);
      // The pool needs the size the block was taken with, which only ops still knows here.
      blocks::Give(heap_, ops->size);
      heap_ = nullptr;
    }
  }

  const Ops* ops_ = nullptr;
  void* heap_ = nullptr;
  alignas(std::max_align_t) unsigned char buffer_[kInline];
};

}  // namespace vx
