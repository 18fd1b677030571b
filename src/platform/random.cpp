#include "platform/random.h"

namespace vx {
std::mt19937_64& Random::Engine() {
  static std::mt19937_64 rng(1);
  return rng;
}
void Random::Seed(uint64_t seed) { Engine().seed(seed); }
float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Engine());
}
int Random::Range(int min, int max) {
  if (max <= min + 1) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}
}  // namespace vx
