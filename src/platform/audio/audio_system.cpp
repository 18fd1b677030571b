/*
 * Keeps a table of voices and mirrors it on mixer channels when a device could be opened. Play
 * adds a voice and notes it as the owner of its channel; later calls find the voice by id and
 * touch the channel only while it is still the owner. Finished voices stay in the table until the
 * next Play prunes them. Without a mixer, the end of a sound is worked out from real time and clip
 * length. Voices and play records hold views of the keys in clips_, so entries there must not be
 * erased.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/log.h"

namespace vx {

namespace {
constexpr int kChannels = 32;

// The channel each voice was last started on, so a stale voice never steers a reused channel.
long* g_channelOwner = nullptr;

// Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00 in four
// bytes.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xff));
}

// A WAV file in memory lets SDL convert our mono clips to whatever the device opened with.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> w;
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  w.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) w.push_back(uint8_t(c));
  // Counts everything after the first eight bytes, which is 36 bytes of header plus the samples:
  // 100 samples are 200 bytes and give 236.
  PutLe(w, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) w.push_back(uint8_t(c));
  PutLe(w, 16, 4);
  PutLe(w, 1, 2);  // PCM
  PutLe(w, 1, 2);  // mono
  PutLe(w, AudioSystem::kSampleRate, 4);
  // Bytes per second: 22050 samples of two bytes make 44100. The next two fields are the bytes per
  // sample frame and the bits per sample.
  PutLe(w, AudioSystem::kSampleRate * 2, 4);
  PutLe(w, 2, 2);
  PutLe(w, 16, 2);
  for (char c : std::string("data")) w.push_back(uint8_t(c));
  PutLe(w, dataBytes, 4);
  size_t at = w.size();
  w.resize(at + dataBytes);
  std::memcpy(w.data() + at, samples.data(), dataBytes);
  return w;
}
}  // namespace

using Voice = AudioSystem::Voice;

float AudioClip::length() const { return samples ? float(samples->size()) / AudioSystem::kSampleRate : 0.f; }

AudioSystem::AudioSystem(bool headless) {
  // Room for a session's sounds, so a play in the frame allocates nothing.
  voices_.reserve(64);
  plays_.reserve(1024);
  if (headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), playing silently");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: the mixer could not open (") + Mix_GetError() + "), playing silently");
    // Released here because the destructor returns early when the mixer never opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  static long owners[kChannels] = {};
  g_channelOwner = owners;
  // The array outlives each AudioSystem while voice ids start again at 1, so old owners must be
  // wiped or they could match new voices.
  std::fill(owners, owners + kChannels, 0L);
  mixerOpen_ = true;
}

AudioSystem::~AudioSystem() {
  if (!mixerOpen_) return;
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_channelOwner = nullptr;
}

void AudioSystem::AddClip(const std::string& name, std::shared_ptr<const std::vector<int16_t>> samples) {
  // Null samples become an empty clip, which is known by name and has length 0.
  if (!samples) samples = std::make_shared<const std::vector<int16_t>>();
  // Replacing a clip keeps the existing map key, so views of its name stay valid.
  clips_[name] = AudioClip{name, samples};
  if (!mixerOpen_) return;
  if (auto it = chunks_.find(name); it != chunks_.end()) {
    for (auto& v : voices_)
      if (v.clip == name) Stop(v.id);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
  }
  std::vector<uint8_t> wav = MakeWav(*samples);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  // The clip stays in clips_ without a chunk: Play still records it and returns an id, but no
  // channel sounds.
  if (!chunk) {
    Log::Warning("Audio: clip \"" + name + "\" could not be loaded: " + Mix_GetError());
    return;
  }
  chunks_[name] = chunk;
}

bool AudioSystem::HasClip(const std::string& name) const { return clips_.count(name) > 0; }

float AudioSystem::ClipLength(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.f : it->second.length();
}

std::vector<std::string> AudioSystem::ClipNames() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

AudioSystem::VoiceState* AudioSystem::Find(Voice v) {
  for (auto& s : voices_)
    if (s.id == v) return &s;
  return nullptr;
}
const AudioSystem::VoiceState* AudioSystem::Find(Voice v) const {
  for (auto& s : voices_)
    if (s.id == v) return &s;
  return nullptr;
}

// Paused and looping voices count as playing and survive this.
void AudioSystem::Prune() {
  std::erase_if(voices_, [this](const VoiceState& s) { return !IsPlaying(s.id); });
}

void AudioSystem::ApplyVolume(const VoiceState& s) {
  if (!mixerOpen_ || s.channel < 0 || g_channelOwner[s.channel] != s.id) return;
  float v = std::clamp(s.volume, 0.f, 1.f) * std::clamp(listenerVolume_, 0.f, 1.f);
  // Both volumes are clamped before they are multiplied, and adding 0.5 rounds to the nearest
  // step: 0.5 times 0.5 of 128 gives 32. The voice keeps its unclamped value.
  Mix_Volume(s.channel, int(v * MIX_MAX_VOLUME + 0.5f));
}

Voice AudioSystem::Play(const std::string& clip, float volume, bool loop) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return 0;
  Prune();
  VoiceState s;
  s.id = nextVoice_++;
  // A view of the map's key, not of the argument, whose string may be gone after the call.
  s.clip = it->first;
  s.volume = volume;
  s.loop = loop;
  s.startedAt = Time::realtimeSinceStartup;
  s.length = it->second.length();
  if (mixerOpen_) {
    if (auto c = chunks_.find(clip); c != chunks_.end()) {
      int ch = Mix_PlayChannel(-1, c->second, loop ? -1 : 0);
      // With every channel busy the mixer returns -1. The voice is still recorded and gets an id,
      // but IsPlaying reports it as finished.
      if (ch >= 0 && ch < kChannels) {
        s.channel = ch;
        g_channelOwner[ch] = s.id;
        ApplyVolume(s);
        // A sound started under a listener pause waits on its channel until the listener resumes.
        if (listenerPaused_) Mix_Pause(ch);
      }
    }
  }
  plays_.push_back({it->first, volume, loop, Time::frameCount});
  voices_.push_back(std::move(s));
  return voices_.back().id;
}

void AudioSystem::SetVolume(Voice v, float volume) {
  if (auto* s = Find(v)) {
    s->volume = volume;
    ApplyVolume(*s);
  }
}

void AudioSystem::Pause(Voice v) {
  auto* s = Find(v);
  if (!s || s->paused) return;
  s->paused = true;
  if (mixerOpen_ && s->channel >= 0 && g_channelOwner[s->channel] == v) Mix_Pause(s->channel);
}

void AudioSystem::Resume(Voice v) {
  auto* s = Find(v);
  if (!s || !s->paused) return;
  s->paused = false;
  // The silent backend counts a one-shot's time from its resume, near enough for bookkeeping.
  s->startedAt = Time::realtimeSinceStartup;
  // While the listener is paused only the voice's own flag is cleared; SetListenerPaused(false)
  // then resumes the channel.
  if (mixerOpen_ && s->channel >= 0 && g_channelOwner[s->channel] == v && !listenerPaused_) Mix_Resume(s->channel);
}

void AudioSystem::Stop(Voice v) {
  auto* s = Find(v);
  if (!s) return;
  if (mixerOpen_ && s->channel >= 0 && g_channelOwner[s->channel] == v) {
    Mix_HaltChannel(s->channel);
    g_channelOwner[s->channel] = 0;
  }
  // Comes last because s points into voices_ and is not valid after the erase.
  std::erase_if(voices_, [v](const VoiceState& x) { return x.id == v; });
}

bool AudioSystem::IsPlaying(Voice v) const {
  const VoiceState* s = Find(v);
  if (!s) return false;
  if (s->paused || s->loop) return true;
  // Once another voice has taken the channel, this one counts as finished even though the channel
  // is playing.
  if (mixerOpen_) return s->channel >= 0 && g_channelOwner[s->channel] == v && Mix_Playing(s->channel);
  if (listenerPaused_) return true;
  // A clip of 11025 samples lasts 0.5 s, so a voice started at 10.0 ends at 10.5.
  return Time::realtimeSinceStartup < s->startedAt + s->length;
}

bool AudioSystem::IsPaused(Voice v) const {
  const VoiceState* s = Find(v);
  return s && s->paused;
}

void AudioSystem::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  if (!mixerOpen_) return;
  for (auto& s : voices_) {
    // Voices paused on their own are skipped both ways, so resuming the listener does not start
    // them.
    if (s.channel < 0 || g_channelOwner[s.channel] != s.id || s.paused) continue;
    if (paused) Mix_Pause(s.channel);
    else Mix_Resume(s.channel);
  }
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = volume;
  for (auto& s : voices_) ApplyVolume(s);
}

int AudioSystem::PlayCount(const std::string& clip) const {
  return int(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

}  // namespace vx
