/*
 * Plays effects and music through two audio sources on one object and keeps the volumes and mute
 * flag in the settings store. Awake must run first: it registers the clips, fills the lists, sets
 * up the sources and starts the coroutine that empties the anti-repeat window. Shot then looks in
 * that window, while PlayMusic hands over to a cross-fade coroutine that reads the stored volume
 * every frame.
 */
#include "core/audio/audio_manager.h"

#include <algorithm>

#include "core/audio/synth_clips.h"
#include "core/game_config.h"
#include "platform/clock.h"
#include "platform/settings_store.h"

namespace GameTool {

VX_REGISTER_COMPONENT(AudioManager)

namespace {
vx::SettingsStore& Store() { return vx::SettingsStore::Current(); }
}  // namespace

float AudioManager::musicVolume() { return Store().GetFloat(GameConfig::kKeyMusicVolume, GameConfig::kDefaultMusicVolume); }
// Changes the stored value only; ChangeMusicVolume also sets the live source.
void AudioManager::SetMusicVolume(float v) { Store().SetFloat(GameConfig::kKeyMusicVolume, v); }
float AudioManager::sfxVolume() { return Store().GetFloat(GameConfig::kKeySfxVolume, GameConfig::kDefaultSfxVolume); }
void AudioManager::SetSfxVolume(float v) { Store().SetFloat(GameConfig::kKeySfxVolume, v); }
bool AudioManager::IsMute() { return Store().GetInt(GameConfig::kKeyIsMute, 0) == 1; }
void AudioManager::SetIsMute(bool v) { Store().SetInt(GameConfig::kKeyIsMute, v ? 1 : 0); }

void AudioManager::Awake() {
  auto& engine = vx::Engine::Current();
  SynthClips::RegisterAll(engine.audio());
  if (sounds.empty()) {
    // Lists already filled are kept, then scene names, then the built-in names. The conditional
    // yields a temporary vector, which the range-for keeps alive for the loop.
    for (auto& n : soundNames.empty() ? SynthClips::EffectNames() : soundNames) sounds.push_back({n, {n}});
  }
  if (tracks.empty()) {
    for (auto& n : trackNames.empty() ? SynthClips::MusicNames() : trackNames) tracks.push_back({n, n});
  }
  for (auto& s : sounds)
    for (auto& c : s.clips)
      if (!engine.audio().HasClip(c)) vx::Log::Warning("GameTool.AudioManager: sound \"" + s.name + "\" has no clip \"" + c + "\"");

  vx::AudioSource* own = GetComponent<vx::AudioSource>();
  if (!own) own = gameObject().AddComponent<vx::AudioSource>();
  sfx.Reset(own);
  // Music needs a source of its own, since fades change its volume and clip while effects play.
  music.Reset(gameObject().AddComponent<vx::AudioSource>());
  music->loop = true;

  // Writing back what was just read puts the defaults into the store on a first run.
  SetMusicVolume(musicVolume());
  SetSfxVolume(sfxVolume());
  music->SetVolume(musicVolume() * music_volume_max);
  sfx->SetVolume(sfxVolume());
  engine.audio().SetListenerPaused(IsMute());
  // The window is static and points into sounds, so entries left by another manager must go. For
  // the same reason sounds must not be resized while the window holds entries.
  mixBuffer.clear();
  // A sound is in the window at most once, so this is all the room it ever needs.
  mixBuffer.reserve(sounds.size());
  StartCoroutine(MixBufferRoutine());
  CheckInstance();
}

void AudioManager::OnDestroy() {
  // Only the current instance may empty the shared window; a duplicate leaves it alone.
  if (instance.Get() == this) mixBuffer.clear();
}

Sound* AudioManager::GetSoundByName(std::string_view name) {
  for (auto& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::Shot(std::string_view clip) {
  Sound* s = GetSoundByName(clip);
  if (!s || s->clips.empty()) return;
  if (std::find(mixBuffer.begin(), mixBuffer.end(), s) != mixBuffer.end()) return;
  mixBuffer.push_back(s);
  if (sfx) sfx->PlayOneShot(s->clips.front());
}

vx::Routine AudioManager::MixBufferRoutine() {
  float timer = 0;
  for (;;) {
    timer += vx::Time::unscaledDeltaTime;
    // One timer serves all sounds: a sound shot 0.04 s into the window can play again about 0.01 s
    // later, one shot at its start waits the full 0.05 s. Unscaled time keeps this going while the
    // game's time is stopped.
    if (timer >= mixBufferClearDelay) {
      mixBuffer.clear();
      timer = 0;
    }
    co_await vx::NextFrame{};
  }
}

void AudioManager::PlayMusic(const std::string& trackName) {
  if (trackName == currentTrack) return;
  if (!trackName.empty()) currentTrack = trackName;
  std::string target;
  for (auto& t : tracks)
    if (t.name == trackName) target = t.track;
  // A newer request wins over a fade still running.
  if (fadeRoutine_) StopCoroutine(fadeRoutine_);
  fadeRoutine_ = StartCoroutine(CrossFade(target));
}

// The target is taken by value because PlayMusic's local string is gone before the fade ends.
vx::Routine AudioManager::CrossFade(std::string target) {
  const float full = 0.3f;
  float f = full;
  if (!music) co_return;
  if (!music->clip.empty()) {
    while (f > 0) {
      music->SetVolume(f * musicVolume() * music_volume_max);
      f -= vx::Time::unscaledDeltaTime;
      co_await vx::NextFrame{};
      if (!music) co_return;
    }
  }
  if (target.empty()) {
    music->Stop();
    music->clip.clear();
    co_return;
  }
  // If a fade-out was cut short by a request for the track still loaded, the clip matches and
  // plays on from where it is.
  if (music->clip != target) {
    music->Stop();
    music->clip = target;
  }
  f = 0;
  music->volume = 0;
  music->loop = true;
  if (!music->isPlaying()) music->Play();
  while (f < full) {
    music->SetVolume(f * musicVolume() * music_volume_max);
    f += vx::Time::unscaledDeltaTime;
    co_await vx::NextFrame{};
    if (!music) co_return;
  }
  // The loop leaves the factor near 0.3, so the full level is set here: volume 0.5 with a maximum
  // of 0.7 gives 0.35.
  music->SetVolume(musicVolume() * music_volume_max);
  music->SetLoop(true);
}

void AudioManager::ChangeMusicVolume(float v) {
  SetMusicVolume(v);
  if (music) music->SetVolume(v * music_volume_max);
}

void AudioManager::ChangeSFXVolume(float v) {
  SetSfxVolume(v);
  if (sfx) sfx->SetVolume(v);
}

void AudioManager::MusicOn(bool value) { ChangeMusicVolume(value ? 0.f : 0.5f); }
void AudioManager::EffectOn(bool value) { ChangeSFXVolume(value ? 0.f : 1.f); }

void AudioManager::Mute(bool value) {
  vx::Engine::Current().audio().SetListenerPaused(value);
  SetIsMute(value);
}

}  // namespace GameTool
