/*
 * Runs coroutines that pause for time, frames or a condition. An awaitable's await_suspend writes
 * what to wait for into the promise; Tick, called repeatedly by the owner, checks that wait and
 * resumes the body when it is over. The Routine owns the coroutine frame and destroys it.
 */
#include "platform/routine.h"

#include <exception>
#include <string>

#include "platform/clock.h"
#include "platform/log.h"

namespace vx {

void Routine::promise_type::unhandled_exception() {
  finished = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Error in routine: ") + e.what());
  } catch (...) {
    Log::Error("Error in routine");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Tick() {
  if (Done()) return false;
  auto& w = handle_.promise().wait;
  bool ready = true;
  switch (w.kind) {
    case WaitKind::None: break;
    case WaitKind::GameSeconds: ready = Time::time >= w.until - 1e-6f; break;
    case WaitKind::RealSeconds: ready = Time::realtimeSinceStartup >= w.until - 1e-6f; break;
    // A wait begun in frame 10 ends at frame 11, so repeated ticks within a frame don't resume it.
    case WaitKind::Frames: ready = Time::frameCount > w.frame; break;
    case WaitKind::Until: ready = !w.condition || w.condition(); break;
  }
  if (!ready) return true;
  // Cleared before resume, because the body may run to its next co_await and write a new wait
  // here.
  w.kind = WaitKind::None;
  w.condition = nullptr;
  handle_.resume();
  return !Done();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = WaitKind::GameSeconds;
  w.until = Time::time + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = WaitKind::RealSeconds;
  w.until = Time::realtimeSinceStartup + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = WaitKind::Frames;
  w.frame = Time::frameCount;
}
void WaitUntil::await_suspend(Routine::Handle h) {
  auto& w = h.promise().wait;
  w.kind = WaitKind::Until;
  w.condition = std::move(condition);
}

}  // namespace vx
