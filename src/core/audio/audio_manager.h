// The one door for sound effects and music: effects by name with a short anti-repeat window,
// music with a cross-fade, and the stored volumes and mute flag.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/audio/audio_source.h"

namespace GameTool {

struct Sound {
  std::string name;
  std::vector<std::string> clips;  // only the first is played
};

struct MusicTrack {
  std::string name;
  std::string track;
};

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  VX_TYPE_NAME("GameTool.AudioManager")

  // Filled from the game's synthesised clips when a scene gives no lists of its own.
  std::vector<Sound> sounds;
  std::vector<MusicTrack> tracks;
  // Scene form of the two lists: clip names, each one a sound or track of the same name.
  std::vector<std::string> soundNames;
  std::vector<std::string> trackNames;

  vx::Ref<vx::AudioSource> sfx;
  vx::Ref<vx::AudioSource> music;
  float music_volume_max = 0.7f;
  std::string currentTrack;

  // The sounds shot in the current short window (each once): the manager's own entries, so no name
  // is copied, however long.
  static inline std::vector<const Sound*> mixBuffer;
  static inline float mixBufferClearDelay = 0.05f;

  void Fields(vx::FieldVisitor& f) override {
    f("soundNames", soundNames);
    f("trackNames", trackNames);
    f("music_volume_max", music_volume_max);
  }
  void Awake() override;
  void OnDestroy() override;

  // Plays the named effect once, unless it already played in this window.
  void Shot(std::string_view clip);
  // Cross-fades to the named track; an unknown name fades the music out and stops it.
  void PlayMusic(const std::string& trackName);
  void ChangeMusicVolume(float v);
  void ChangeSFXVolume(float v);
  // true silences the music (0), false brings it back at 0.5.
  void MusicOn(bool value);
  // true silences the effects (0), false brings them back at 1.
  void EffectOn(bool value);
  // Pauses or resumes everything the listener hears, and stores the choice.
  void Mute(bool value);

  static float musicVolume();
  static void SetMusicVolume(float v);
  static float sfxVolume();
  static void SetSfxVolume(float v);
  static bool IsMute();
  static void SetIsMute(bool v);

  Sound* GetSoundByName(std::string_view name);

 private:
  vx::Routine MixBufferRoutine();
  vx::Routine CrossFade(std::string target);
  vx::RoutineId fadeRoutine_ = 0;
};

}  // namespace GameTool
