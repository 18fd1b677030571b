/*
 * Runs a component's enable hooks, routines and delayed calls. Starting a routine or a delayed
 * call adds a list entry, which the tick methods later advance, fire or erase. Stopping and
 * cancelling only mark entries, because they may be called from inside a routine or callback while
 * a tick is walking the list. Times come from the running engine's clock.
 */
#include "platform/component.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"

namespace vx {

namespace {
RoutineId g_nextRoutineId = 1;
}

Component::~Component() {
  MarkDead();
  routines_.clear();
  invokes_.clear();
}

const std::string& Component::tag() const { return gameObject_->tag; }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && IsAlive(); }

void Component::MarkDestroyed() {
  MarkDead();
  if (gameObject_) gameObject_->TouchStructure();
}

void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (gameObject_) gameObject_->TouchStructure(e);  // disabling only takes it out of play
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !IsAlive()) return;
  // enabledCalled pairs the hooks: OnDisable runs only after an OnEnable, and neither runs twice
  // in a row.
  if (e && !enabledCalled) {
    if (!awoken) {
      awoken = true;
      Awake();
    }
    enabledCalled = true;
    OnEnable();
  } else if (!e && enabledCalled) {
    enabledCalled = false;
    OnDisable();
  }
}

// Returns 0 when nothing was started. A routine that ends in its first tick still yields its id,
// though it is no longer running.
RoutineId Component::StartCoroutine(Routine routine) {
  if (!gameObject_->activeInHierarchy() || !IsAlive()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name + "' is inactive!");
    return 0;
  }
  RoutineId id = g_nextRoutineId++;
  // Must come before the push: it bumps the epoch only while both lists are still empty.
  NoteTimerAdded();
  routines_.push_back({id, std::move(routine)});
  // Runs up to its first wait at once, as callers expect.
  auto it = std::prev(routines_.end());
  if (!it->routine.Tick()) {
    // It may have stopped itself or every routine while running; find it again before erasing.
    for (auto r = routines_.begin(); r != routines_.end(); ++r)
      if (r->id == id) {
        routines_.erase(r);
        break;
      }
  }
  return id;
}

void Component::StopCoroutine(RoutineId id) {
  for (auto it = routines_.begin(); it != routines_.end(); ++it)
    if (it->id == id) {
      // Parked rather than erased: the routine may be the one running right now.
      it->id = -1;
      return;
    }
}

void Component::StopAllCoroutines() {
  for (auto& r : routines_) r.id = -1;
}

bool Component::IsRoutineRunning(RoutineId id) const {
  // Parked routines share the id -1, so the id > 0 test keeps a query for -1 from matching one.
  for (auto& r : routines_)
    if (r.id == id && id > 0) return !r.routine.Done();
  return false;
}

// A routine started by another during this walk is appended to the list, so it is ticked again in
// the same pass after its first run.
void Component::TickRoutines() {
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->id == -1 || !IsAlive()) {
      it = routines_.erase(it);
      continue;
    }
    bool alive = it->routine.Tick();
    if (!alive || it->id == -1) it = routines_.erase(it);
    else ++it;
  }
}

void Component::Invoke(std::string_view name, float delay, Callback<void()> fn, bool realtime) {
  // Realtime calls keep counting down while timeScale is 0; the others wait.
  float now = realtime ? Time::realtimeSinceStartup : Time::time;
  NoteTimerAdded();
  Delayed& d = invokes_.emplace_back();
  // Up to 39 characters fit inline with the closing zero; a 40-character name goes to longName.
  if (name.size() < sizeof d.shortName) {
    std::memcpy(d.shortName, name.data(), name.size());
    d.shortName[name.size()] = 0;
  } else {
    d.shortName[0] = 0;
    d.longName = name;
  }
  d.at = now + delay;
  d.realtime = realtime;
  d.fn = std::move(fn);
}

void Component::CancelInvoke(std::string_view name) {
  for (auto& d : invokes_)
    if (d.name() == name) d.cancelled = true;
}

void Component::CancelInvoke() {
  for (auto& d : invokes_) d.cancelled = true;
}

bool Component::IsInvoking(std::string_view name) const {
  for (auto& d : invokes_)
    if (!d.cancelled && d.name() == name) return true;
  return false;
}

void Component::TickInvokes() {
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (it->cancelled) {
      it = invokes_.erase(it);
      continue;
    }
    float now = it->realtime ? Time::realtimeSinceStartup : Time::time;
    if (now >= it->at - 1e-6f) {
      // The call is moved out and its entry erased before it runs, so fn can schedule the same
      // name again and IsInvoking no longer counts the finished one. The iterator already stands
      // on the next entry, which stays valid because cancelling erases nothing.
      auto fn = std::move(it->fn);
      it = invokes_.erase(it);
      if (fn) fn();
      // Once fn has destroyed this component, its remaining calls must not run.
      if (!IsAlive()) return;
    } else {
      ++it;
    }
  }
}

}  // namespace vx
