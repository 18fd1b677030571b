// The game clock: scaled and real frame time, the fixed physics step and the frame cap.
#pragma once

namespace vx {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  static float timeScale;               // 0 pauses game time; real time goes on
  static float deltaTime;               // scaled seconds of this frame (fixed step inside FixedUpdate)
  static float unscaledDeltaTime;       // real seconds of this frame
  static float time;                    // scaled seconds since start
  static float realtimeSinceStartup;    // real seconds since start
  static float fixedDeltaTime;          // always kFixedDeltaTime
  static long frameCount;
  static bool inFixedStep;

  static void Reset();
  // Advances the clock by one frame of realDelta seconds; returns how many physics steps are due.
  static int BeginFrame(float realDelta);
  static float FrameDeltaTime() { return frameDelta_; }
  static void EnterFixedStep();
  static void LeaveFixedStep();

 private:
  static float accumulator_;
  static float frameDelta_;
};

}  // namespace vx
