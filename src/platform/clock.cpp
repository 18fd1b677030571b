/*
 * Turns real frame time into clamped, scaled game time and counts the fixed steps due, carrying
 * the remainder over: 0.05 s at scale 1 gives two steps and leaves 0.01 s.
 */
#include "platform/clock.h"

#include <algorithm>

#include "platform/engine.h"

namespace vx {


int GameClock::BeginFrame(float realDelta) {
  realDelta = std::clamp(realDelta, 0.f, kMaximumDeltaTime);
  unscaledDeltaTime = realDelta;
  realtimeSinceStartup += realDelta;
  frameDelta = realDelta * std::max(0.f, timeScale);
  deltaTime = frameDelta;
  time += frameDelta;
  ++frameCount;
  accumulator += frameDelta;
  int steps = 0;
  // Float sums drift; a tiny tolerance keeps 60 fps from skipping a due step.
  while (accumulator >= kFixedDeltaTime - 1e-5f && steps < 8) {
    accumulator -= kFixedDeltaTime;
    ++steps;
  }
  // At the cap the backlog is dropped, so a slow frame does not burden later ones.
  if (steps == 8) accumulator = 0.f;
  return steps;
}

void GameClock::EnterFixedStep() {
  inFixedStep = true;
  deltaTime = kFixedDeltaTime;
}
void GameClock::LeaveFixedStep() {
  inFixedStep = false;
  deltaTime = frameDelta;
}
}  // namespace vx
