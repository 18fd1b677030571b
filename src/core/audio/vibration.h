// Haptics behind the player's vibration switch. On this platform a preset becomes a rumble of
// the plugged-in game controllers.
#pragma once
#include <vector>

enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact, None };

class Vibration {
 public:
  Vibration() = delete;
  // Plays the preset when the player allows vibration; otherwise nothing.
  static void Vibrate(HapticTypes type);
  // Strength 0..1 and length in milliseconds of a preset's rumble.
  static float Strength(HapticTypes type);
  static int Milliseconds(HapticTypes type);
  // Presets handed to the haptics layer since the last clear (tests and the report read it).
  static const std::vector<HapticTypes>& Played();
  static void ClearPlayed();
};
