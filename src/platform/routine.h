// Timed routines as C++20 coroutines. A routine belongs to a component and ends with it.
//
//   vx::Routine Blink() { co_await vx::WaitForSeconds(1); ... }
//   StartCoroutine(Blink());
#pragma once
#include <coroutine>
#include <cstddef>
#include <memory>

#include "platform/callback.h"

namespace vx {

enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  float until = 0;  // game or real time at which the wait ends
  long frame = 0;   // frame after which the wait ends
  Callback<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    bool finished = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
    // Frames come from the block pool: effects and enemies start routines all level long.
    static void* operator new(std::size_t n) { return blocks::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { blocks::Give(p, n); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !handle_ || handle_.promise().finished; }
  // Resumes the routine if its wait is over; returns false once it has finished.
  bool Tick();
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Awaitables. Each records what the routine waits for; the runner checks it every frame.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Waits until the next frame's update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  Callback<bool()> condition;
  explicit WaitUntil(Callback<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped.
using RoutineId = long;

}  // namespace vx
