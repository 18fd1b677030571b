/*
 * Ties one voice of the audio system to the life of a component, with voice_ holding its id
 * between calls. Calls that need the audio system do nothing when there is no current engine.
 */
#include "platform/audio/audio_source.h"

#include "platform/engine.h"

namespace vx {

VX_REGISTER_COMPONENT(AudioSource)

namespace {
AudioSystem* System() { return Engine::HasCurrent() ? &Engine::Current().audio() : nullptr; }
}  // namespace

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  AudioSystem* a = System();
  if (!a) return;
  // The old voice ends first, so replaying never leaves two behind; an empty clip just stops the
  // sound.
  a->Stop(voice_);
  voice_ = clip.empty() ? 0 : a->Play(clip, volume, loop);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  // The new voice's id is not kept, so Stop and Pause do not reach it.
  if (AudioSystem* a = System()) a->Play(clipName, volume * volumeScale, false);
}

void AudioSource::Pause() {
  if (AudioSystem* a = System()) a->Pause(voice_);
}
void AudioSource::UnPause() {
  if (AudioSystem* a = System()) a->Resume(voice_);
}
void AudioSource::Stop() {
  if (AudioSystem* a = System(); a && voice_) a->Stop(voice_);
  voice_ = 0;
}
bool AudioSource::isPlaying() const {
  AudioSystem* a = System();
  return a && voice_ && a->IsPlaying(voice_) && !a->IsPaused(voice_);
}
void AudioSource::SetVolume(float v) {
  volume = v;
  if (AudioSystem* a = System()) a->SetVolume(voice_, v);
}
// Takes effect at the next Play.
void AudioSource::SetLoop(bool l) { loop = l; }

}  // namespace vx
