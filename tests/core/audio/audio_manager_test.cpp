/*
 * Drives sound playback through a real engine stepped by hand and judges it by the audio system's
 * list of plays and by the state of the sources. The fixture makes one AudioManager and ticks once
 * before each test body; effects and music then go through that manager. Per-object sounds work
 * differently: their components react to posted events, the camera view and the stored effects
 * volume. Volumes and the mute flag are kept outside the manager, which lets a second manager pick
 * them up.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/camera.h"
#include "core/audio/audio_manager.h"
#include "core/audio/object_audio.h"
#include "core/audio/synth_clips.h"
#include "core/audio/vibration.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/settings_store.h"

namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::Log::SetQuiet(true);
    manager = engine.CreateObject("AudioManager")->AddComponent<GameTool::AudioManager>();
    engine.Tick(1.f / 60);
  }
  // Rounds to the nearest whole frame: 0.15 seconds gives 9.5 before the cast and so 9 frames.
  // Without the added half, a product that lands just under a whole number would lose a frame.
  void Run(float seconds) {
    for (int i = 0, n = int(seconds * 60.f + 0.5f); i < n; ++i) engine.Tick(1.f / 60);
  }
  vx::AudioSystem& audio() { return engine.audio(); }
  vx::Engine engine;
  GameTool::AudioManager* manager = nullptr;
};

// Names are crossed off a set as clips come by, so one pass finds missing, unexpected and repeated
// effects.
TEST(SynthClips, EveryGameSoundHasItsOwnClip) {
  const std::vector<std::string> effects = {
      "PlayerSwap", "Win2Combine", "Laugh", "JumpIce", "DrainUp", "DrainDown", "Die", "CagePress", "PlayerLuot",
      "Choc", "Bo", "Cut", "CheckPointSuccess", "OpenDoor", "CloseDoor", "HeartCollect", "MagnetCollect", "Diamon",
      "GatCan", "pushbutton", "jump", "SpikeBreak", "Boss_Lv10_JumpDown", "coundown", "setdanh", "startkill",
      "warning", "Click", "button", "Yeah", "Win", "RandomSFX", "OpenBox", "OpenCard", "BoxAppear", "Spin",
      "LevelUp", "StartAttack", "EnemyDead", "EnemyYeah", "YeahMale", "YeahFemale", "ClashLoop"};
  std::set<std::string> names(effects.begin(), effects.end());
  std::set<std::vector<int16_t>> contents;
  for (auto& c : GameTool::SynthClips::All()) {
    float seconds = float(c.samples->size()) / vx::AudioSystem::kSampleRate;
    if (c.music) {
      EXPECT_GE(seconds, 4.f) << c.name;
    } else {
      // erase returns how many names it removed, so a second clip with the same name gives 0 and
      // fails here.
      EXPECT_TRUE(names.erase(c.name)) << "unexpected or repeated " << c.name;
      EXPECT_GT(seconds, 0.01f) << c.name;
      EXPECT_LT(seconds, 1.5f) << c.name;
    }
    int16_t peak = 0;
    for (int16_t s : *c.samples) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
    EXPECT_GT(peak, 3000) << c.name << " is nearly silent";
    EXPECT_TRUE(contents.insert(*c.samples).second) << c.name << " sounds like another clip";
  }
  // The message is built only when the check fails, so begin() is never dereferenced on an empty
  // set.
  EXPECT_TRUE(names.empty()) << *names.begin() << " has no clip";
  EXPECT_EQ(GameTool::SynthClips::MusicNames(), (std::vector<std::string>{"BG", "BGStickClash"}));
}

// The limit holds per name: the second HeartCollect in the same frame is swallowed while Click
// still plays. Six frames later the name is free again and its count goes from 1 to 2.
TEST_F(AudioManagerTest, SameEffectPlaysOncePerWindow) {
  manager->Shot("HeartCollect");
  manager->Shot("HeartCollect");
  manager->Shot("Click");
  EXPECT_EQ(audio().PlayCount("HeartCollect"), 1);
  EXPECT_EQ(audio().PlayCount("Click"), 1);
  Run(0.1f);
  manager->Shot("HeartCollect");
  EXPECT_EQ(audio().PlayCount("HeartCollect"), 2);
}

TEST_F(AudioManagerTest, UnknownOrClipLessEffectsPlayNothingAndSayNothing) {
  vx::LogCapture log;
  manager->sounds.push_back({"Empty", {}});
  manager->Shot("NoSuchSound");
  manager->Shot("Empty");
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(manager->GetSoundByName("NoSuchSound"), nullptr);
}

TEST_F(AudioManagerTest, EffectsPlayAtTheStoredEffectsVolume) {
  manager->ChangeSFXVolume(0.4f);
  manager->Shot("Win");
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(vx::SettingsStore::Current().GetFloat("SFX Volume"), 0.4f);
}

TEST_F(AudioManagerTest, SameMusicTwiceDoesNotRestartIt) {
  manager->PlayMusic("BG");
  Run(0.5f);
  manager->PlayMusic("BG");
  Run(0.5f);
  EXPECT_EQ(audio().PlayCount("BG"), 1);
  EXPECT_TRUE(manager->music->isPlaying());
  // With the stored volume at its default of 1 the source sits at 0.7, so 0.7 is the factor
  // between the two; a stored 0.5 gives 0.35 in the switch test.
  EXPECT_FLOAT_EQ(manager->music->volume, 0.7f);
  EXPECT_TRUE(manager->music->loop);
}

TEST_F(AudioManagerTest, MusicCrossFadesAndAnUnknownTrackStopsIt) {
  manager->PlayMusic("BG");
  Run(0.5f);
  manager->PlayMusic("BGStickClash");
  // Nine frames into the change the old clip is still on the source at a lowered volume; the new
  // clip takes over after the fade out and is back at 0.7 within 36 more frames.
  Run(0.15f);
  EXPECT_EQ(manager->music->clip, "BG") << "still fading out";
  EXPECT_LT(manager->music->volume, 0.7f);
  Run(0.6f);
  EXPECT_EQ(manager->music->clip, "BGStickClash");
  EXPECT_FLOAT_EQ(manager->music->volume, 0.7f);
  EXPECT_EQ(manager->currentTrack, "BGStickClash");

  manager->PlayMusic("NoSuchTrack");
  Run(0.5f);
  EXPECT_FALSE(manager->music->isPlaying());
  EXPECT_EQ(manager->currentTrack, "NoSuchTrack");
}

TEST_F(AudioManagerTest, SwitchesStoreTheirVolumes) {
  struct Case {
    const char* name;
    bool music;
    bool value;
    const char* key;
    float stored;
  };
  const Case cases[] = {
      {"music off", true, true, "Music Volume", 0.f},
      {"music on", true, false, "Music Volume", 0.5f},
      {"effects off", false, true, "SFX Volume", 0.f},
      {"effects on", false, false, "SFX Volume", 1.f},
  };
  // The argument means off, not on: true stores 0, and false stores 0.5 for music but 1 for
  // effects. The fallback of -1 keeps an unwritten key from passing as a stored 0.
  for (auto& c : cases) {
    if (c.music) manager->MusicOn(c.value);
    else manager->EffectOn(c.value);
    EXPECT_FLOAT_EQ(vx::SettingsStore::Current().GetFloat(c.key, -1), c.stored) << c.name;
  }
  manager->ChangeMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(manager->music->volume, 0.35f);
}

TEST_F(AudioManagerTest, MutePausesTheListenerAndIsRememberedByTheNextManager) {
  manager->Mute(true);
  EXPECT_TRUE(audio().listenerPaused());
  EXPECT_TRUE(GameTool::AudioManager::IsMute());
  manager->Mute(false);
  EXPECT_FALSE(audio().listenerPaused());
  GameTool::AudioManager::SetIsMute(true);
  engine.Destroy(&manager->gameObject());
  // Destruction completes on a tick, so the first manager is gone before the second one is made.
  engine.Tick(1.f / 60);
  engine.CreateObject("AudioManager2")->AddComponent<GameTool::AudioManager>();
  EXPECT_TRUE(audio().listenerPaused());
}

TEST_F(AudioManagerTest, ObjectSoundsOnlyStartAtFullEffectsVolume) {
  struct Case {
    float sfx;
    int plays;
  };
  for (Case c : {Case{0.5f, 0}, Case{0.f, 0}, Case{1.f, 1}}) {
    audio().ClearPlays();
    GameTool::AudioManager::SetSfxVolume(c.sfx);
    vx::GameObject* saw = engine.CreateObject("Saw");
    // Held inactive until the clip and loop flag are set, so the components first become active
    // with the source ready.
    saw->SetActive(false);
    auto* src = saw->AddComponent<vx::AudioSource>();
    src->clip = "Spin";
    src->loop = true;
    saw->AddComponent<AudioObject>();
    saw->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(audio().PlayCount("Spin"), c.plays) << "effects volume " << c.sfx;
    engine.Destroy(saw);
  }
}

TEST_F(AudioManagerTest, ObjectSoundsPauseWithTheGameAndOffScreen) {
  // The main camera's view decides what is on screen.
  engine.CreateObject("Main Camera")->AddComponent<vx::Camera>();
  vx::GameObject* saw = engine.CreateObject("Saw");
  auto* src = saw->AddComponent<vx::AudioSource>();
  src->clip = "Spin";
  src->loop = true;
  auto* obj = saw->AddComponent<AudioObject>();
  Run(0.1f);
  ASSERT_TRUE(src->isPlaying());
  // Events run their listeners inside the post, so the pause shows without a tick. Moving the
  // object needs frames before visibility is worked out again.
  GameTool::EventDispatcher::PostEvent(EventID::PauseGame, nullptr);
  EXPECT_FALSE(src->isPlaying());
  GameTool::EventDispatcher::PostEvent(EventID::ContinueGame, nullptr);
  EXPECT_TRUE(src->isPlaying());
  saw->transform().SetPosition({40, 0});  // well past the view's edge
  Run(0.1f);
  EXPECT_FALSE(obj->isVisible);
  EXPECT_FALSE(src->isPlaying());
  saw->transform().SetPosition({1, 0});
  Run(0.1f);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioManagerTest, PanAudioFollowsTheSoundSwitch) {
  vx::GameObject* fan = engine.CreateObject("Fan");
  auto* src = fan->AddComponent<vx::AudioSource>();
  auto* pan = fan->AddComponent<PanAudio>();
  // With setSoundValue left at its default the switch enables or disables the source itself; once
  // it is true, the switch moves the volume between 0 and volumeValue instead.
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
  EXPECT_FALSE(src->enabled());
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, true);
  EXPECT_TRUE(src->enabled());
  pan->setSoundValue = true;
  pan->volumeValue = 0.6f;
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
  EXPECT_FLOAT_EQ(src->volume, 0.f);
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, true);
  EXPECT_FLOAT_EQ(src->volume, 0.6f);
  fan->SetActive(false);
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
  EXPECT_FLOAT_EQ(src->volume, 0.6f) << "stops listening when disabled";
}

TEST_F(AudioManagerTest, VibrationFollowsThePlayersSwitch) {
  // The played list is static and outlives a test, so it is emptied before and after.
  Vibration::ClearPlayed();
  GameConfig::SetUseVibrate(false);
  Vibration::Vibrate(HapticTypes::Success);
  EXPECT_TRUE(Vibration::Played().empty());
  GameConfig::SetUseVibrate(true);
  Vibration::Vibrate(HapticTypes::MediumImpact);
  EXPECT_EQ(Vibration::Played(), std::vector<HapticTypes>{HapticTypes::MediumImpact});
  Vibration::ClearPlayed();
}

}  // namespace
