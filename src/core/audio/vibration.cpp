/*
 * Turns a haptic preset into a controller rumble of fixed strength and length, and notes it in a
 * process-wide list. Vibrate drops the request when the player's switch is off or the preset is
 * None, then records it, and only after that looks for an engine and a controller. The list can
 * therefore hold presets that no device played.
 */
#include "core/audio/vibration.h"

#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace {
std::vector<HapticTypes>& PlayedList() {
  // Room for a long session's buzzes, made before the game starts rather than at a pickup.
  static std::vector<HapticTypes> played = [] {
    std::vector<HapticTypes> v;
    // This is room, not a limit: entry 1025 without a clear makes the vector reallocate.
    v.reserve(1024);
    return v;
  }();
  return played;
}
// Made at program start, so the room exists before the first frame.
[[maybe_unused]] const bool kPlayedReady = PlayedList().capacity() > 0;
}  // namespace

float Vibration::Strength(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return 0.2f;
    case HapticTypes::Success: return 0.5f;
    case HapticTypes::Warning: return 0.6f;
    case HapticTypes::Failure: return 0.8f;
    case HapticTypes::LightImpact: return 0.3f;
    case HapticTypes::MediumImpact: return 0.55f;
    case HapticTypes::HeavyImpact: return 0.9f;
    case HapticTypes::RigidImpact: return 1.f;
    case HapticTypes::SoftImpact: return 0.25f;
    case HapticTypes::None: return 0.f;
  }
  // Reached only by a value outside the enum, since the switch names every preset.
  return 0.f;
}

int Vibration::Milliseconds(HapticTypes type) {
  switch (type) {
    case HapticTypes::Success: return 120;
    case HapticTypes::Failure: return 300;
    case HapticTypes::Warning: return 200;
    case HapticTypes::HeavyImpact: return 90;
    case HapticTypes::None: return 0;
    // Selection and the light, medium, rigid and soft impacts share this length.
    default: return 60;
  }
}

void Vibration::Vibrate(HapticTypes type) {
  if (!GameConfig::UseVibrate() || type == HapticTypes::None) return;
  PlayedList().push_back(type);
  if (!vx::Engine::HasCurrent()) return;
  vx::Input& input = vx::Engine::Current().input();
  if (input.hasController()) input.Rumble(Strength(type), Milliseconds(type));
}

const std::vector<HapticTypes>& Vibration::Played() { return PlayedList(); }
// The reserved capacity survives the clear, and a reference from Played then reads empty.
void Vibration::ClearPlayed() { PlayedList().clear(); }
