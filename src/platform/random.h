// The one random source of the game; seeded once so that runs can be replayed.
#pragma once
#include <cstdint>
#include <random>

namespace vx {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform int in [min, max) like the engine's integer range.
  static int Range(int min, int max);
  static float Value() { return Range(0.f, 1.f); }
  static std::mt19937_64& Engine();
};

}  // namespace vx
