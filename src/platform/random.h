// The one random source of the game; every engine has its own generator, seeded 1 when the
// engine starts, so that runs (and tests) can be replayed whatever ran before them.
#pragma once
#include <cstdint>
#include <random>

namespace vx {

class Random {
 public:
  // The running engine's generator; there must be one.
  static void Seed(uint64_t seed);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform int in [min, max) like the engine's integer range.
  static int Range(int min, int max);
  static float Value() { return Range(0.f, 1.f); }
  static std::mt19937_64& Generator();
};

}  // namespace vx
