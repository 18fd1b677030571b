/*
 * Computes every built-in sound and music track from short recipes instead of loading audio files.
 * A recipe is a list of tones; Render adds each one into a float buffer and Build turns the sum
 * into 16-bit samples. The finished set is made once, on first use, and the name lists and the
 * registration with the audio system all read from it.
 */
#include "core/audio/synth_clips.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"

namespace GameTool {

namespace {

constexpr float kRate = float(vx::AudioSystem::kSampleRate);
constexpr float kTau = 6.2831853f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice of a recipe: a frequency sweep from f0 to f1 starting at `at` for `dur` seconds.
// decay > 0 gives a plucked fall-off; 0 holds the level and releases at the end.
struct Tone {
  // The recipes below fill these fields by position, so a field added or moved here changes the
  // meaning of every recipe.
  Wave wave;
  float f0, f1;
  float at, dur;
  float gain = 0.5f;
  float decay = 0.f;
  float vibrato = 0.f;  // depth as a fraction of the frequency, at 7 Hz
};

// Equal temperament with note 69 at 440 Hz; twelve notes up doubles it, so 81 gives 880 Hz.
float Midi(int note) { return 440.f * std::pow(2.f, float(note - 69) / 12.f); }

// Adds to what the buffer already holds and lengthens it when needed, so tones may overlap and
// come in any order.
void Render(std::vector<float>& mix, const Tone& t) {
  size_t first = size_t(t.at * kRate), count = size_t(t.dur * kRate);
  if (mix.size() < first + count) mix.resize(first + count, 0.f);
  float phase = 0, low = 0;
  // Seeding from pitch and start time makes the noise the same on every run while tones with other
  // values differ. Both must not be negative, as the sum is converted to an unsigned number.
  uint32_t seed = uint32_t(t.f0 * 7919.f + t.at * 104729.f) | 1u;
  for (size_t i = 0; i < count; ++i) {
    float u = float(i) / float(count), time = float(i) / kRate;
    // The sweep is linear in time: 400 to 900 Hz passes 650 Hz at the halfway point.
    float f = t.f0 + (t.f1 - t.f0) * u;
    if (t.vibrato > 0) f *= 1.f + t.vibrato * std::sin(kTau * 7.f * time);
    // Phase is summed step by step because the frequency changes on the way; frequency times
    // elapsed time would bend the sweep. Keeping only the fraction holds it from 0 to 1, the range
    // the shapes below expect.
    phase += f / kRate;
    phase -= std::floor(phase);
    float s = 0;
    switch (t.wave) {
      case Wave::Sine: s = std::sin(kTau * phase); break;
      case Wave::Square: s = phase < 0.5f ? 0.6f : -0.6f; break;
      // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
      case Wave::Triangle: s = 4.f * std::fabs(phase - 0.5f) - 1.f; break;
      case Wave::Saw: s = (2.f * phase - 1.f) * 0.7f; break;
      case Wave::Noise: {
        // The unsigned product is meant to wrap round at 32 bits.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits, divided by 2^23, give 0 to just under 2, and so noise from -1 to just
        // under 1.
        float white = float(seed >> 8) / float(1u << 23) - 1.f;
        // f is the cut-off of a one-pole low-pass: low values rumble, high values hiss.
        float k = std::clamp(f / kRate * kTau, 0.01f, 1.f);
        low += k * (white - low);
        s = low;
        break;
      }
    }
    // A rise over the first 4 ms avoids a click at the start; 1 ms in, the level is a quarter.
    float env = std::min(1.f, time / 0.004f);
    // A plucked tone has no release ramp, so decay times duration sets how loud it is when it
    // ends: 8 over 0.12 s leaves about 0.38. A held tone ramps to zero over its last 15 ms.
    if (t.decay > 0) env *= std::exp(-t.decay * time);
    else env *= std::min(1.f, (t.dur - time) / 0.015f);
    mix[first + i] += s * env * t.gain;
  }
}

// minLength is a lower bound: the buffer starts as that much silence and grows if a tone runs past
// it.
std::shared_ptr<const std::vector<int16_t>> Build(const std::vector<Tone>& tones, float minLength = 0) {
  std::vector<float> mix(size_t(minLength * kRate), 0.f);
  for (auto& t : tones) Render(mix, t);
  auto out = std::make_shared<std::vector<int16_t>>(mix.size());
  // Overlapping tones can add up to more than 1, so the sum is clamped before scaling. 30000 fits
  // in 16 bits, and a loud moment is flattened instead of wrapping to the opposite sign.
  for (size_t i = 0; i < mix.size(); ++i) (*out)[i] = int16_t(std::clamp(mix[i], -1.f, 1.f) * 30000.f);
  return out;
}

// A row of notes, each `step` seconds apart; note 0 is a rest.
void Notes(std::vector<Tone>& out, Wave w, const std::vector<int>& notes, float step, float at, float gain,
           float length, float decay) {
  for (size_t i = 0; i < notes.size(); ++i)
    if (notes[i] > 0) {
      float f = Midi(notes[i]);
      // The start comes from the index, so a rest adds no tone but still takes up its step. Length
      // is a fraction of the step: below 1 leaves a gap, above 1 runs into the next note.
      out.push_back({w, f, f, at + float(i) * step, step * length, gain, decay});
    }
}

std::vector<Tone> Arp(Wave w, const std::vector<int>& notes, float step, float gain = 0.4f) {
  std::vector<Tone> t;
  // At 1.4 steps each note rings into the next: with a step of 0.1 s it lasts 0.14 s and overlaps
  // by 0.04 s.
  Notes(t, w, notes, step, 0, gain, 1.4f, 9.f);
  return t;
}

std::vector<Tone> Repeat(const Tone& base, int times, float every) {
  std::vector<Tone> t;
  for (int i = 0; i < times; ++i) {
    Tone x = base;
    // Copies are spaced from start to start: 0.09 s tones every 0.13 s leave 0.04 s of silence
    // between them.
    x.at += float(i) * every;
    t.push_back(x);
  }
  return t;
}

// Start times are not shifted, so both lists count from the start of the clip. A tone meant to
// follow the first list must carry its own offset, as the last note of "Win" does with 0.36, three
// steps of 0.12.
std::vector<Tone> Join(std::vector<Tone> a, const std::vector<Tone>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::shared_ptr<const std::vector<int16_t>> HomeMusic() {
  // Eight seconds at 120 bpm: a bright triangle tune over a soft square bass.
  const float step = 0.25f;
  std::vector<Tone> t;
  Notes(t, Wave::Triangle,
        {72, 0, 76, 79, 77, 76, 74, 0, 71, 74, 77, 0, 76, 74, 72, 0, 69, 72, 76, 0, 74, 72, 71, 0, 67, 71, 74, 77, 76, 74, 72, 0},
        step, 0, 0.28f, 0.9f, 3.f);
  // Half as many notes at twice the step, so the bass fills the same eight seconds as the 32 steps
  // of the tune.
  Notes(t, Wave::Square, {48, 0, 55, 0, 53, 0, 55, 0, 45, 0, 52, 0, 43, 0, 50, 0}, step * 2, 0, 0.12f, 0.8f, 2.f);
  // The last sounding note ends at about 7.7 s. Without the minimum length the closing rest would
  // be lost and the loop would come round early.
  return Build(t, 8.f);
}

std::shared_ptr<const std::vector<int16_t>> DuelMusic() {
  // Six and a half seconds at 150 bpm in a minor key, square lead, low saw and a noise hat.
  const float step = 0.2f;
  std::vector<Tone> t;
  Notes(t, Wave::Square,
        {69, 72, 76, 72, 74, 72, 71, 68, 69, 72, 76, 79, 77, 76, 74, 71, 72, 0, 69, 0, 71, 72, 74, 76, 77, 76, 74, 72, 71, 68, 64, 0},
        step, 0, 0.16f, 0.85f, 4.f);
  Notes(t, Wave::Saw, {45, 45, 45, 45, 41, 41, 43, 43, 45, 45, 45, 45, 41, 41, 40, 40}, step * 2, 0, 0.14f, 0.7f, 3.f);
  // One short noise burst on each of the 32 lead steps, so a change in the number of steps has to
  // be made here too.
  for (int i = 0; i < 32; ++i) t.push_back({Wave::Noise, 9000, 9000, float(i) * step, 0.05f, 0.12f, 60.f});
  // 32 steps of 0.2 s make 6.4 s; the last bass note ends near 6.28 s, and the rest is silence
  // that keeps the loop in time.
  return Build(t, 6.4f);
}

std::vector<SynthClip> MakeAll() {
  using W = Wave;
  // Tones are written as wave, start and end frequency, start time, duration, gain, decay,
  // vibrato. An effect is as long as its latest tone end. In "warning" the 700 Hz beeps start at 0
  // and 0.24 s and the 500 Hz ones at 0.12 and 0.36 s, so the two pitches alternate without a gap.
  std::vector<std::pair<std::string, std::vector<Tone>>> fx = {
      {"PlayerSwap", {{W::Sine, 400, 900, 0, 0.12f, 0.5f, 8}, {W::Sine, 900, 1300, 0.08f, 0.12f, 0.35f, 10}}},
      {"Win2Combine", Arp(W::Triangle, {72, 76, 79, 84}, 0.1f)},
      {"Laugh", Repeat({W::Triangle, 320, 250, 0, 0.09f, 0.5f, 6, 0.05f}, 5, 0.13f)},
      {"JumpIce", {{W::Triangle, 500, 1100, 0, 0.15f, 0.5f, 10}}},
      {"DrainUp", {{W::Sine, 200, 700, 0, 0.35f, 0.5f, 0, 0.04f}}},
      {"DrainDown", {{W::Sine, 700, 200, 0, 0.35f, 0.5f, 0, 0.04f}}},
      {"Die", {{W::Square, 600, 80, 0, 0.5f, 0.45f, 4}}},
      {"CagePress", {{W::Noise, 3000, 3000, 0, 0.05f, 0.5f, 40}, {W::Square, 180, 170, 0.01f, 0.1f, 0.35f, 20}}},
      {"PlayerLuot", {{W::Noise, 400, 4000, 0, 0.25f, 0.7f, 0}}},
      {"Choc", {{W::Noise, 6000, 6000, 0, 0.06f, 0.6f, 50}, {W::Sine, 150, 60, 0, 0.12f, 0.7f, 20}}},
      {"Bo", {{W::Sine, 120, 50, 0, 0.15f, 0.8f, 18}, {W::Noise, 1500, 1500, 0, 0.03f, 0.5f, 60}}},
      {"Cut", {{W::Noise, 9000, 9000, 0, 0.1f, 0.5f, 30}, {W::Saw, 1500, 600, 0, 0.08f, 0.35f, 25}}},
      {"CheckPointSuccess", Arp(W::Triangle, {79, 84}, 0.12f, 0.5f)},
      {"OpenDoor", {{W::Saw, 120, 220, 0, 0.4f, 0.3f, 0}, {W::Noise, 800, 800, 0, 0.4f, 0.2f, 3}}},
      {"CloseDoor", {{W::Saw, 220, 100, 0, 0.3f, 0.3f, 0}, {W::Sine, 80, 60, 0.28f, 0.15f, 0.7f, 20}}},
      {"HeartCollect", Arp(W::Sine, {88, 91}, 0.08f, 0.5f)},
      {"MagnetCollect", {{W::Square, 300, 600, 0, 0.25f, 0.35f, 0, 0.08f}}},
      {"Diamon", Repeat({W::Sine, 1800, 2400, 0, 0.06f, 0.4f, 30}, 3, 0.06f)},
      {"GatCan", {{W::Noise, 5000, 5000, 0, 0.02f, 0.5f, 80}, {W::Square, 250, 250, 0, 0.06f, 0.3f, 20},
                  {W::Square, 350, 350, 0.06f, 0.06f, 0.3f, 20}}},
      {"pushbutton", {{W::Square, 500, 500, 0, 0.04f, 0.35f, 30}, {W::Square, 350, 350, 0.04f, 0.04f, 0.35f, 30}}},
      {"jump", {{W::Sine, 200, 800, 0, 0.3f, 0.55f, 4, 0.06f}}},
      {"SpikeBreak", {{W::Noise, 7000, 2000, 0, 0.3f, 0.6f, 12}, {W::Triangle, 900, 300, 0, 0.2f, 0.3f, 15}}},
      {"Boss_Lv10_JumpDown", {{W::Sine, 90, 40, 0, 0.5f, 0.9f, 6}, {W::Noise, 300, 300, 0, 0.2f, 0.5f, 12}}},
      {"coundown", {{W::Square, 880, 880, 0, 0.08f, 0.35f, 0}}},
      {"setdanh", Repeat({W::Square, 660, 660, 0, 0.05f, 0.35f, 0}, 2, 0.08f)},
      {"startkill", {{W::Saw, 300, 1200, 0, 0.4f, 0.4f, 2}}},
      {"warning", Join(Repeat({W::Square, 700, 700, 0, 0.12f, 0.3f, 0}, 2, 0.24f),
                       Repeat({W::Square, 500, 500, 0.12f, 0.12f, 0.3f, 0}, 2, 0.24f))},
      {"Click", {{W::Noise, 8000, 8000, 0, 0.015f, 0.5f, 100}, {W::Sine, 1200, 1200, 0, 0.03f, 0.35f, 60}}},
      {"button", {{W::Triangle, 600, 600, 0, 0.05f, 0.4f, 30}, {W::Triangle, 900, 900, 0.05f, 0.05f, 0.4f, 30}}},
      {"Yeah", {{W::Triangle, 400, 600, 0, 0.25f, 0.5f, 3, 0.05f}}},
      {"Win", Join(Arp(W::Square, {72, 76, 79}, 0.12f, 0.3f), {{W::Square, Midi(84), Midi(84), 0.36f, 0.35f, 0.3f, 3}})},
      {"RandomSFX", Arp(W::Triangle, {81, 86, 77, 83}, 0.05f)},
      {"OpenBox", {{W::Noise, 2000, 2000, 0, 0.1f, 0.4f, 25}, {W::Sine, 500, 1200, 0.05f, 0.3f, 0.45f, 5}}},
      {"OpenCard", {{W::Noise, 1000, 6000, 0, 0.12f, 0.45f, 0}, {W::Sine, 1500, 1500, 0.12f, 0.05f, 0.35f, 40}}},
      {"BoxAppear", {{W::Sine, 300, 900, 0, 0.2f, 0.45f, 0}, {W::Sine, 1800, 1800, 0.2f, 0.1f, 0.3f, 30}}},
      {"Spin", Repeat({W::Square, 1000, 1000, 0, 0.025f, 0.45f, 0}, 8, 0.045f)},
      {"LevelUp", Arp(W::Triangle, {72, 79, 84, 88}, 0.09f, 0.45f)},
      {"StartAttack", {{W::Saw, 200, 400, 0, 0.2f, 0.4f, 6}, {W::Noise, 3000, 500, 0, 0.2f, 0.3f, 8}}},
      {"EnemyDead", {{W::Square, 400, 100, 0, 0.35f, 0.4f, 5}}},
      {"EnemyYeah", {{W::Saw, 250, 350, 0, 0.25f, 0.4f, 3, 0.06f}}},
      {"YeahMale", {{W::Triangle, 180, 260, 0, 0.3f, 0.55f, 3, 0.05f}}},
      {"YeahFemale", {{W::Triangle, 380, 520, 0, 0.3f, 0.5f, 3, 0.05f}}},
      // Swords ringing on swords; the duel loops it through a clash.
      {"ClashLoop", Join(Repeat({W::Noise, 7000, 7000, 0, 0.04f, 0.35f, 40}, 3, 0.16f),
                         Repeat({W::Square, 1400, 1250, 0.02f, 0.06f, 0.2f, 30}, 3, 0.16f))},
  };
  std::vector<SynthClip> out;
  out.push_back({"BG", true, HomeMusic()});
  out.push_back({"BGStickClash", true, DuelMusic()});
  // Names must be unique across music and effects, because registration skips a name that is
  // already present.
  for (auto& [name, tones] : fx) out.push_back({name, false, Build(tones)});
  return out;
}

}  // namespace

const std::vector<SynthClip>& SynthClips::All() {
  // The first call renders everything and takes the whole cost; later calls return the same list,
  // so references into it stay valid until the program ends.
  static const std::vector<SynthClip> clips = MakeAll();
  return clips;
}

std::vector<std::string> SynthClips::EffectNames() {
  std::vector<std::string> out;
  for (auto& c : All())
    if (!c.music) out.push_back(c.name);
  return out;
}

std::vector<std::string> SynthClips::MusicNames() {
  std::vector<std::string> out;
  for (auto& c : All())
    if (c.music) out.push_back(c.name);
  return out;
}

// A clip already registered under one of these names is kept, so it takes the place of the
// built-in one, and a second manager's Awake adds nothing twice.
void SynthClips::RegisterAll(vx::AudioSystem& audio) {
  for (auto& c : All())
    if (!audio.HasClip(c.name)) audio.AddClip(c.name, c.samples);
}

}  // namespace GameTool
