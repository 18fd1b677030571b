// A sound emitter on an object: one clip, a volume, loop and play-on-awake. Disabling the
// component or deactivating its object stops the sound.
#pragma once
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/registry.h"

namespace vx {

class AudioSource : public Component {
 public:
  VX_TYPE_NAME("AudioSource")
  std::string clip;
  float volume = 1.f;
  bool loop = false;
  bool playOnAwake = false;

  void Fields(FieldVisitor& f) override {
    f("clip", clip);
    f("volume", volume);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // (Re)starts the clip from its beginning.
  void Play();
  // Plays a clip once on top of whatever this source plays, at volume x volumeScale.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  void SetVolume(float v);
  void SetLoop(bool l);

 private:
  AudioSystem::Voice voice_ = 0;
};

}  // namespace vx
