// The duel's looping clash sound, beside the one-shot effects of the audio manager.
#pragma once
#include <string>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"

class StickClashAudioManager : public SingletonComponent<StickClashAudioManager> {
 public:
  VX_TYPE_NAME("StickClashAudioManager")
  vx::ObjectRef audioSource;  // an AudioSource; this object's own when empty
  std::string attackLoopClip = "ClashLoop";

  void Fields(vx::FieldVisitor& f) override {
    f("audioSource", audioSource);
    f("attackLoopClip", attackLoopClip);
  }
  void OnEnable() override { CheckEnableSound(); }

  // true: the clash loops; false: the clip is cleared and the sound stops.
  void SetAtackAudioClip(bool enable);
  // Mutes the source while the effects volume is 0.
  void CheckEnableSound();
  bool playing() const;
};
