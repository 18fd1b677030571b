// What the pickups ask of the gameplay HUD: flying pictures to its counters and releasing the
// on-screen controls. The HUD installs the three calls when it starts; without a HUD the
// pickups still credit everything and nothing flies.
#pragma once
#include <functional>

#include "platform/math.h"

struct PickupHud {
  static inline std::function<void(vx::Vec2 worldPos, int slot)> setPosKeyChest;
  static inline std::function<void(vx::Vec2 worldPos)> setPosMagnet;
  static inline std::function<void()> resetControl;

  static void SetPosKeyChest(vx::Vec2 worldPos, int slot) {
    if (setPosKeyChest) setPosKeyChest(worldPos, slot);
  }
  static void SetPosMagnet(vx::Vec2 worldPos) {
    if (setPosMagnet) setPosMagnet(worldPos);
  }
  static void ResetControl() {
    if (resetControl) resetControl();
  }
};
