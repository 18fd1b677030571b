// The game's sounds, made in memory at start-up from small recipes (tones, sweeps and noise
// with envelopes; a few bars of notes for the music loops), so no sound file ships.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {
class AudioSystem;
}

namespace GameTool {

struct SynthClip {
  std::string name;
  bool music = false;
  std::shared_ptr<const std::vector<int16_t>> samples;  // mono at vx::AudioSystem::kSampleRate
};

class SynthClips {
 public:
  // Every clip, made once per process on first use.
  static const std::vector<SynthClip>& All();
  static std::vector<std::string> EffectNames();
  static std::vector<std::string> MusicNames();
  // Adds every clip that the audio system does not have yet.
  static void RegisterAll(vx::AudioSystem& audio);
};

}  // namespace GameTool
