// The magnet power-up's seconds left in this level; the HUD counts it down.
#pragma once

struct MagnetClock {
  static float TimeLeft() { return timeLeft; }
  static inline float timeLeft = 0;
};
