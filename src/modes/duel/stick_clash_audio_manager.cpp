/*
 * Keeps one looping clip on an audio source, started and stopped by SetAtackAudioClip.
 */
#include "modes/duel/stick_clash_audio_manager.h"

#include "core/audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/object.h"

VX_REGISTER_COMPONENT(StickClashAudioManager)

namespace {
vx::AudioSource* SourceOf(const StickClashAudioManager& m) {
  vx::GameObject* o = m.audioSource ? m.audioSource.Get() : &m.gameObject();
  return o->GetComponent<vx::AudioSource>();
}
}  // namespace

void StickClashAudioManager::SetAtackAudioClip(bool enable) {
  vx::AudioSource* s = SourceOf(*this);
  if (!s) return;
  if (enable) {
    s->clip = attackLoopClip;
    s->SetLoop(true);
    // The volume is taken afresh at each start, so a change in the effects setting since the last
    // loop is respected.
    CheckEnableSound();
    s->Play();
  } else {
    s->Stop();
    s->clip.clear();
  }
}

void StickClashAudioManager::CheckEnableSound() {
  if (vx::AudioSource* s = SourceOf(*this)) s->SetVolume(GameTool::AudioManager::sfxVolume() <= 0 ? 0.f : 1.f);
}

bool StickClashAudioManager::playing() const {
  vx::AudioSource* s = SourceOf(*this);
  // An empty clip counts as silence, matching the cleared clip that stopping leaves behind.
  return s && !s->clip.empty() && s->isPlaying();
}
