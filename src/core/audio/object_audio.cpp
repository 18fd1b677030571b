/*
 * Ties the audio sources of level objects to visibility and game events. AudioObject checks every
 * update whether its position is in view and plays or pauses on a change; it also listens for
 * pause and continue. PanAudio does no polling and acts only when SetSound arrives. Both look up
 * their source at each use, so a source added or removed later is noticed.
 */
#include "core/audio/object_audio.h"

#include "core/audio/audio_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/render_system.h"
#include "platform/object.h"

VX_REGISTER_COMPONENT(AudioObject)
VX_REGISTER_COMPONENT(PanAudio)

using GameTool::EventCallback;
using GameTool::EventDispatcherExtension::RegisterListener;
using GameTool::EventDispatcherExtension::RemoveListener;

// May return null when the chosen object has no AudioSource, so callers test the result.
vx::AudioSource* AudioObject::Source() const {
  vx::GameObject* o = audioSource ? audioSource.Get() : &gameObject();
  return o->GetComponent<vx::AudioSource>();
}

void AudioObject::PlayIfAllowed() {
  // Only at full effects volume: a lowered or silenced switch keeps the object sounds off.
  if (GameTool::AudioManager::sfxVolume() != 1.f) return;
  if (auto* s = Source()) s->Play();
}

void AudioObject::OnBecameVisible() {
  isVisible = true;
  PlayIfAllowed();
}

void AudioObject::OnBecameInvisible() {
  isVisible = false;
  if (auto* s = Source()) s->Pause();
}

void AudioObject::Update() {
  // Comparing with the stored flag makes Play and Pause run once per crossing, not every frame.
  // The position tested is this object's, even when audioSource names another.
  bool onScreen = vx::Engine::Current().render().InView(transform().position());
  if (onScreen && !isVisible) OnBecameVisible();
  else if (!onScreen && isVisible) OnBecameInvisible();
}

void AudioObject::OnEnable() {
  RegisterListener(this, EventID::PauseGame, EventCallback::Bind(this, &AudioObject::OnPauseGame));
  RegisterListener(this, EventID::ContinueGame, EventCallback::Bind(this, &AudioObject::OnContinueGame));
}

void AudioObject::OnDisable() {
  RemoveListener(this, EventID::PauseGame, EventCallback::Bind(this, &AudioObject::OnPauseGame));
  RemoveListener(this, EventID::ContinueGame, EventCallback::Bind(this, &AudioObject::OnContinueGame));
  // Forgetting visibility makes an object enabled again on screen count as newly visible, so
  // Update starts its sound.
  isVisible = false;
}

void AudioObject::OnPauseGame(vx::Component*, const GameTool::EventParam&) {
  if (auto* s = Source()) s->Pause();
}

void AudioObject::OnContinueGame(vx::Component*, const GameTool::EventParam&) { PlayIfAllowed(); }

vx::AudioSource* PanAudio::Source() const {
  vx::GameObject* o = audioSource ? audioSource.Get() : &gameObject();
  return o->GetComponent<vx::AudioSource>();
}

void PanAudio::OnEnable() { RegisterListener(this, EventID::SetSound, EventCallback::Bind(this, &PanAudio::OnSetSound)); }
void PanAudio::OnDisable() { RemoveListener(this, EventID::SetSound, EventCallback::Bind(this, &PanAudio::OnSetSound)); }

void PanAudio::OnSetSound(vx::Component*, const GameTool::EventParam& param) {
  // The pointer form gives null for any other type instead of throwing. The type must be exactly
  // bool: an int 1 ends in the warning.
  const bool* on = std::any_cast<bool>(&param);
  if (!on) {
    vx::Log::Warning("PanAudio: SetSound came without a bool");
    return;
  }
  vx::AudioSource* s = Source();
  if (!s) return;
  // With setSoundValue the source stays enabled and only its volume changes; otherwise the source
  // itself is switched.
  if (setSoundValue) s->SetVolume(*on ? volumeValue : 0.f);
  else s->SetEnabled(*on);
}
