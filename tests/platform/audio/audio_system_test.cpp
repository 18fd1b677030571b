/*
 * Checks voice handling in two settings: through an engine whose audio reports itself silent,
 * where voices must still start, pause, stop and run out as the engine ticks, and through an
 * AudioSystem built directly over SDL's dummy driver. Clips are sine samples made in memory, so no
 * sound file is read. In the silent tests game time passes only when the engine is ticked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace {

std::shared_ptr<const std::vector<int16_t>> Beep(float seconds) {
  auto s = std::make_shared<std::vector<int16_t>>(size_t(seconds * vx::AudioSystem::kSampleRate));
  for (size_t i = 0; i < s->size(); ++i) (*s)[i] = int16_t(8000 * std::sin(float(i) * 0.1f));
  return s;
}

void RunFor(vx::Engine& e, float seconds) {
  // Adding 0.5 rounds to the nearest whole frame: 0.3 s becomes 18 ticks, enough to outlast the
  // 0.2 s beep.
  for (int i = 0, n = int(seconds * 60.f + 0.5f); i < n; ++i) e.Tick(1.f / 60);
}

TEST(AudioSystemSilent, RecordsPlaysAndEndsOneShotsAfterTheirLength) {
  vx::Engine e;
  auto& a = e.audio();
  ASSERT_TRUE(a.silent());
  a.AddClip("beep", Beep(0.2f));
  EXPECT_EQ(a.Play("nothing", 1, false), 0);
  EXPECT_TRUE(a.plays().empty());
  auto once = a.Play("beep", 0.5f, false);
  auto loop = a.Play("beep", 1, true);
  ASSERT_EQ(a.plays().size(), 2u);
  EXPECT_FLOAT_EQ(a.plays()[0].volume, 0.5f);
  EXPECT_TRUE(a.IsPlaying(once));
  RunFor(e, 0.3f);
  EXPECT_FALSE(a.IsPlaying(once));
  EXPECT_TRUE(a.IsPlaying(loop));
  a.Stop(loop);
  EXPECT_FALSE(a.IsPlaying(loop));
  a.Stop(loop);  // a stale voice is ignored
  EXPECT_EQ(a.PlayCount("beep"), 2);
}

TEST(AudioSystemSilent, ListenerResumeKeepsVoicesPausedOnTheirOwn) {
  vx::Engine e;
  auto& a = e.audio();
  a.AddClip("beep", Beep(0.2f));
  auto v1 = a.Play("beep", 1, true), v2 = a.Play("beep", 1, true);
  a.Pause(v1);
  a.SetListenerPaused(true);
  a.SetListenerPaused(false);
  EXPECT_TRUE(a.IsPaused(v1));
  EXPECT_FALSE(a.IsPaused(v2));
}

TEST(AudioSystemMixer, PlaysThroughSdlMixerOnTheDummyDevice) {
  // SDL picks its driver when audio is initialised, so this has to come before the AudioSystem is
  // built.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  vx::AudioSystem a(false);
  if (a.silent()) GTEST_SKIP() << "no SDL audio driver here";
  a.AddClip("beep", Beep(0.5f));
  auto v = a.Play("beep", 0.8f, true);
  EXPECT_TRUE(a.IsPlaying(v));
  a.SetListenerPaused(true);
  a.SetListenerVolume(0.5f);
  a.SetListenerPaused(false);
  a.Stop(v);
  EXPECT_FALSE(a.IsPlaying(v));
  a.AddClip("beep", Beep(0.1f));  // replacing a clip frees the old chunk
  EXPECT_NE(a.Play("beep", 1, false), 0);
}

}  // namespace
