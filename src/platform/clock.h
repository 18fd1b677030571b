// The game clock: scaled and real frame time, the fixed physics step and the frame cap. Every
// engine owns its clock; the names under Time read and write the running engine's one.
#pragma once

namespace vx {

class Engine;

// One engine's clock.
struct GameClock {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  float timeScale = 1.f;             // 0 pauses game time; real time goes on
  float deltaTime = 0.f;             // scaled seconds of this frame (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0.f;     // real seconds of this frame
  float time = 0.f;                  // scaled seconds since start
  float realtimeSinceStartup = 0.f;  // real seconds since start
  float fixedDeltaTime = kFixedDeltaTime;
  long frameCount = 0;
  bool inFixedStep = false;
  float accumulator = 0.f;
  float frameDelta = 0.f;

  // Advances the clock by one frame of realDelta seconds; returns how many physics steps are due.
  int BeginFrame(float realDelta);
  void EnterFixedStep();
  void LeaveFixedStep();
};

class Time {
 public:
  // The running engine's clock, or null. Without an engine the clock stands still: reads see
  // a fresh clock and writes are dropped (the next engine starts on a fresh clock anyway).
  static GameClock* Find() { return running_; }

  // One field of the running engine's clock, read and written like a plain variable.
  template <class T>
  struct Value {
    T GameClock::*field;
    operator T() const {
      const GameClock* c = Find();
      return c ? c->*field : GameClock{}.*field;
    }
    // The plain value, where a template wants one (std::min, json).
    T get() const { return *this; }
    const Value& operator=(T v) const {
      if (GameClock* c = Find()) c->*field = v;
      return *this;
    }
  };

  static constexpr float kFixedDeltaTime = GameClock::kFixedDeltaTime;
  static constexpr float kMaximumDeltaTime = GameClock::kMaximumDeltaTime;

  static constexpr Value<float> timeScale{&GameClock::timeScale};
  static constexpr Value<float> deltaTime{&GameClock::deltaTime};
  static constexpr Value<float> unscaledDeltaTime{&GameClock::unscaledDeltaTime};
  static constexpr Value<float> time{&GameClock::time};
  static constexpr Value<float> realtimeSinceStartup{&GameClock::realtimeSinceStartup};
  static constexpr Value<float> fixedDeltaTime{&GameClock::fixedDeltaTime};  // kFixedDeltaTime unless slowed
  static constexpr Value<long> frameCount{&GameClock::frameCount};
  static constexpr Value<bool> inFixedStep{&GameClock::inFixedStep};

 private:
  friend class Engine;
  static inline GameClock* running_ = nullptr;  // set by the running engine, read many times a frame
};

}  // namespace vx
