/*
 * Draws each number from the current engine's generator, so the order of calls decides the
 * results.
 */
#include "platform/random.h"

#include "platform/engine.h"

namespace vx {
std::mt19937_64& Random::Generator() { return Engine::Current().random(); }
void Random::Seed(uint64_t seed) { Generator().seed(seed); }
float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Generator());
}
int Random::Range(int min, int max) {
  // Range(3, 4) returns 3 without drawing, leaving the sequence untouched.
  if (max <= min + 1) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}
}  // namespace vx
