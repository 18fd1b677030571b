#include "platform/clock.h"

#include <algorithm>

namespace vx {
float Time::timeScale = 1.f;
float Time::deltaTime = 0.f;
float Time::unscaledDeltaTime = 0.f;
float Time::time = 0.f;
float Time::realtimeSinceStartup = 0.f;
float Time::fixedDeltaTime = Time::kFixedDeltaTime;
long Time::frameCount = 0;
bool Time::inFixedStep = false;
float Time::accumulator_ = 0.f;
float Time::frameDelta_ = 0.f;

void Time::Reset() {
  timeScale = 1.f;
  deltaTime = unscaledDeltaTime = time = realtimeSinceStartup = 0.f;
  frameCount = 0;
  accumulator_ = frameDelta_ = 0.f;
  inFixedStep = false;
}

int Time::BeginFrame(float realDelta) {
  realDelta = std::clamp(realDelta, 0.f, kMaximumDeltaTime);
  unscaledDeltaTime = realDelta;
  realtimeSinceStartup += realDelta;
  frameDelta_ = realDelta * std::max(0.f, timeScale);
  deltaTime = frameDelta_;
  time += frameDelta_;
  ++frameCount;
  accumulator_ += frameDelta_;
  int steps = 0;
  // Float sums drift; a tiny tolerance keeps 60 fps from skipping a due step.
  while (accumulator_ >= kFixedDeltaTime - 1e-5f && steps < 8) {
    accumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  if (steps == 8) accumulator_ = 0.f;
  return steps;
}

void Time::EnterFixedStep() {
  inFixedStep = true;
  deltaTime = kFixedDeltaTime;
}
void Time::LeaveFixedStep() {
  inFixedStep = false;
  deltaTime = frameDelta_;
}
}  // namespace vx
