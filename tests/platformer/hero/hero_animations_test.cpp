// The heroes' animation names are one list, CharacterState: the animation data gives each of
// them a length (and nothing else but magnet takes of some), the poses give each a pose.
#include <gtest/gtest.h>

#include <set>

#include "platform/animation/skeleton_animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/hero_poses.h"

namespace {

// Each test gets a fresh engine and one bare object whose skeleton component is pointed at the
// "hero" data by name, so the checks read animation data and poses without loading a scene.
class HeroAnimationsTest : public ::testing::Test {
 protected:
  vx::Engine engine;
  vx::SkeletonAnimation* anim = nullptr;
  void SetUp() override {
    vx::Log::SetQuiet(true);
    anim = engine.CreateObject("Hero")->AddComponent<vx::SkeletonAnimation>();
    anim->skeletonDataName = "hero";
  }
};

TEST_F(HeroAnimationsTest, TheDataAndThePosesHoldExactlyTheNamesOfCharacterState) {
  const auto names = CharacterState::All();
  const std::set<std::string> listed(names.begin(), names.end());
  // The set drops duplicates, so equal sizes prove that no name is listed twice.
  EXPECT_EQ(listed.size(), names.size());
  std::set<std::string> inData;
  for (auto& [name, length] : anim->skeletonData().animations) {
    EXPECT_GT(length, 0.f) << name;
    std::string base = name;
    const std::string& suffix = CharacterState::MagnetSuffix;
    // The strict comparison leaves a name made of the suffix alone in the ordinary branch, where
    // the base would otherwise be empty.
    if (base.size() > suffix.size() && base.ends_with(suffix)) {
      base.resize(base.size() - suffix.size());
      EXPECT_TRUE(listed.count(base)) << name << ": a magnet take of an animation the heroes do not have";
      EXPECT_FLOAT_EQ(length, anim->Duration(base)) << name;
      EXPECT_EQ(HeroPoses::Keys(name).size(), HeroPoses::Keys(base).size()) << name;
      // Skipping here keeps magnet takes out of inData; they are checked against their base
      // animation instead, and would break the exact comparison below.
      continue;
    }
    inData.insert(name);
  }
  // Set equality fails both ways: for a listed name without data and for an unlisted name in the
  // data.
  EXPECT_EQ(inData, listed);
  for (auto& name : names) EXPECT_FALSE(HeroPoses::Keys(name).empty()) << name << " has no pose";
  // An unknown name yields no keys, which is what lets the loop above detect a missing pose.
  EXPECT_TRUE(HeroPoses::Keys("no_such_animation").empty());
}

TEST_F(HeroAnimationsTest, LengthsMagnetTakesAndSkins) {
  EXPECT_FLOAT_EQ(anim->Duration(CharacterState::JumpDown), 0.3f);
  EXPECT_FLOAT_EQ(anim->Duration(CharacterState::AirOff), 0.25f);
  EXPECT_FLOAT_EQ(anim->Duration(CharacterState::Wins2), 1.0f);
  EXPECT_FLOAT_EQ(anim->Duration("no_such_animation"), 0.f);
  // The magnet look has its own takes of a few; "push" never does.
  for (auto* name : {&CharacterState::Idle, &CharacterState::Run, &CharacterState::JumpUp})
    EXPECT_TRUE(anim->HasAnimation(*name + CharacterState::MagnetSuffix)) << *name;
  EXPECT_FALSE(anim->HasAnimation(CharacterState::Push + CharacterState::MagnetSuffix));
  const auto& data = anim->skeletonData();
  for (int i = 0; i < 18; ++i) {
    EXPECT_TRUE(data.HasSkin("Char/B" + std::to_string(i)));
    EXPECT_TRUE(data.HasSkin("Char/G" + std::to_string(i)));
  }
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(data.HasSkin("Sword/S" + std::to_string(i)));
  // The loop covers S0 to S5, so S6 is the first index past the end and a seventh sword skin fails
  // here.
  EXPECT_FALSE(data.HasSkin("Sword/S6"));
}

}  // namespace
