// Audio output: named clips played on voices, with per-voice volume, pause and loop, a listener
// pause and volume over everything, and a record of every play for tests and the report.
// Window runs mix through SDL2_mixer; headless runs (or a machine without an audio device) use a
// silent backend that keeps the same bookkeeping.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace vx {

// Mono 16-bit samples at AudioSystem::kSampleRate.
struct AudioClip {
  std::string name;
  std::shared_ptr<const std::vector<int16_t>> samples;
  float length() const;
};

class AudioSystem {
 public:
  static constexpr int kSampleRate = 22050;
  // A playing sound; 0 is never a voice.
  using Voice = long;

  explicit AudioSystem(bool headless);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;

  // True when nothing reaches the speakers (headless, or the device could not be opened).
  bool silent() const { return !mixerOpen_; }

  // --- clips ---
  // Adds or replaces a clip.
  void AddClip(const std::string& name, std::shared_ptr<const std::vector<int16_t>> samples);
  bool HasClip(const std::string& name) const;
  // Seconds, or 0 for an unknown clip.
  float ClipLength(const std::string& name) const;
  std::vector<std::string> ClipNames() const;

  // --- voices ---
  // Starts the clip; 0 (nothing played, nothing recorded) for an unknown clip.
  Voice Play(const std::string& clip, float volume, bool loop);
  void SetVolume(Voice v, float volume);
  void Pause(Voice v);
  void Resume(Voice v);
  void Stop(Voice v);
  // Started, not stopped, not finished (a paused voice still counts).
  bool IsPlaying(Voice v) const;
  bool IsPaused(Voice v) const;

  // --- the listener ---
  // Pauses or resumes every voice at once; voices paused on their own stay paused.
  void SetListenerPaused(bool paused);
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  // --- the record ---
  struct PlayRecord {
    std::string_view clip;  // the clip's own name, kept by the system
    float volume;
    bool loop;
    long frame;
  };
  const std::vector<PlayRecord>& plays() const { return plays_; }
  int PlayCount(const std::string& clip) const;
  void ClearPlays() { plays_.clear(); }

 private:
  struct VoiceState {
    Voice id = 0;
    std::string_view clip;  // the key in clips_
    float volume = 1;
    bool loop = false;
    bool paused = false;
    float startedAt = 0;  // real time, for the silent backend's end of a one-shot
    float length = 0;
    int channel = -1;
  };
  VoiceState* Find(Voice v);
  const VoiceState* Find(Voice v) const;
  void ApplyVolume(const VoiceState& s);
  void Prune();

  bool mixerOpen_ = false;
  bool listenerPaused_ = false;
  float listenerVolume_ = 1;
  Voice nextVoice_ = 1;
  std::map<std::string, AudioClip> clips_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<VoiceState> voices_;
  std::vector<PlayRecord> plays_;
};

}  // namespace vx
