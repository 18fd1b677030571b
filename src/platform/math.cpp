/*
 * Parses hex colours and eases values towards a target. A colour is written out only after all its
 * digits pass, so a failed parse leaves the caller's value alone. The spring's only memory is the
 * caller's velocity, which must be passed back on the next call, one per axis in 2D.
 */
#include "platform/math.h"

#include <cstdio>
#include <cstring>

namespace vx {

bool Color::FromHex(const char* hex, Color& out) {
  if (!hex || hex[0] != '#') return false;
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts opaque for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    char part[3] = {hex[1 + i * 2], hex[2 + i * 2], 0};
    char* end = nullptr;
    unsigned long x = std::strtoul(part, &end, 16);
    if (end != part + 2) return false;
    v[i] = static_cast<unsigned>(x);
  }
  out = Rgb(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
  return true;
}

namespace math {

// The usual game-engine formulation (Game Programming Gems 4, ch. 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Speed is limited by pulling the target closer: smoothTime 0.5 and maxSpeed 10 allow a distance
  // of 5.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Equal answers mean the step crossed the target: going from 0 to 10, an output of 10.2 becomes
  // 10.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace math
}  // namespace vx
