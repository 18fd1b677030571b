// A step of at most maxDelta from cur towards target, landing exactly on it when close enough.
#pragma once
#include "platform/math.h"

inline vx::Vec2 MoveTowards(vx::Vec2 cur, vx::Vec2 target, float maxDelta) {
  vx::Vec2 d = target - cur;
  float len = d.Length();
  if (len <= maxDelta || len == 0) return target;
  return cur + d * (maxDelta / len);
}
