// Sounds that belong to a level object: AudioObject plays only while its object is on screen and
// the game runs; PanAudio follows the sound-effects switch.
#pragma once
#include <functional>

#include "core/event_dispatcher.h"
#include "platform/audio/audio_source.h"

class AudioObject : public vx::Component {
 public:
  VX_TYPE_NAME("AudioObject")
  vx::ObjectRef audioSource;  // the object whose AudioSource plays; this object when empty
  bool isVisible = false;

  void Fields(vx::FieldVisitor& f) override { f("audioSource", audioSource); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnBecameVisible();
  void OnBecameInvisible();

 private:
  vx::AudioSource* Source() const;
  void PlayIfAllowed();
  void OnPauseGame(vx::Component*, const GameTool::EventParam&);
  void OnContinueGame(vx::Component*, const GameTool::EventParam&);
};

class PanAudio : public vx::Component {
 public:
  VX_TYPE_NAME("PanAudio")
  vx::ObjectRef audioSource;
  bool isVisible = false;
  float volumeValue = 1.f;
  bool setSoundValue = false;

  void Fields(vx::FieldVisitor& f) override {
    f("audioSource", audioSource);
    f("volumeValue", volumeValue);
    f("setSoundValue", setSoundValue);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  vx::AudioSource* Source() const;
  void OnSetSound(vx::Component*, const GameTool::EventParam& param);
};
