#include <gtest/gtest.h>

#include "platform/engine.h"

TEST(Engine, Ticks) {
  vx::Engine e;
  e.Tick(1.f / 60);
}
