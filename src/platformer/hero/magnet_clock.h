// The magnet power-up's seconds left in this level; the HUD counts it down.
#pragma once
#include "platform/per_engine.h"

struct MagnetClock {
  static float TimeLeft() { return timeLeft; }
  static inline vx::PerEngine<float> timeLeft{0.f};
};
