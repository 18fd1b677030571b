/*
 * Moves the two heroes through flags spawned at run time and checks which flag the level manager
 * holds for each of them. StartLevel has to come first, since it creates the managers and the
 * heroes that Visit moves. Results are read from three places: the level manager, the controller
 * on the flag, and the log lines captured while the test runs.
 */
#include "platform/log.h"
#include "platformer/level/checkpoint_controller.h"
#include "level_fixture.h"

namespace {

class CheckPoints : public leveltest::LevelFixture {
 protected:
  vx::GameObject* Flag(const std::string& name, float x) {
    return world->Spawn({{"name", name},
                         {"layer", "Trigger"},
                         {"position", {x, 0.5}},
                         {"components",
                          {{{"type", "BoxCollider2D"}, {"size", {0.6, 1.6}}, {"isTrigger", true}},
                           {{"type", "CheckPointController"}}}},
                         {"children", {{{"name", "Revive"}}, {{"name", "Success"}}}}});
  }
  // Puts a hero inside the flag for a few physics steps, then away again.
  void Visit(HeroController* h, vx::GameObject* flag) {
    // The flag's centre is at y 0.5, so half a unit lower stands the hero at y 0, the top of the
    // fixture's ground.
    h->transform().SetPosition(flag->transform().position() + vx::Vec2{0, -0.5f});
    world->Frames(3);
    // Far from the flags at x 6 and 12, so the next visit enters a trigger afresh instead of
    // staying inside it.
    h->transform().SetPosition({-40, 0});
    world->Frames(3);
  }
  // Counts lines equal to the text as a whole; a longer line that merely contains it does not
  // count.
  int Lines(const vx::LogCapture& log, const std::string& text) {
    int n = 0;
    for (auto& l : log.Lines()) n += l.text == text;
    return n;
  }
};

TEST_F(CheckPoints, EachHeroRecordsItsOwnFlagAndANewFlagReplacesTheOld) {
  StartLevel(3);
  auto* a = Flag("FlagA", 6);
  auto* b = Flag("FlagB", 12);
  auto* level = LevelManager::Instance();
  vx::LogCapture log;

  Visit(fire, a);
  EXPECT_EQ(Lines(log, "NEW CHECK POINT RED"), 1);
  EXPECT_TRUE(level->IsCompareCheckPoint(true, a->transform()));
  EXPECT_FALSE(level->IsHadCheckPoint(false));
  auto* flagA = a->GetComponent<CheckPointController>();
  EXPECT_EQ(flagA->textAnimation, "CheckPointSuccess");
  EXPECT_EQ(flagA->displayPlays, 1);

  Visit(fire, a);
  EXPECT_EQ(Lines(log, "HAD CHECK POINT RED"), 1);
  EXPECT_EQ(Lines(log, "NEW CHECK POINT RED"), 1);
  EXPECT_EQ(flagA->displayPlays, 1);  // nothing replays for a flag already reached

  Visit(ice, a);
  EXPECT_EQ(Lines(log, "NEW CHECK POINT BLUE"), 1);
  Visit(fire, b);
  // The capture spans the whole test, so 2 is one line for flag A plus one for flag B.
  EXPECT_EQ(Lines(log, "NEW CHECK POINT RED"), 2);
  EXPECT_TRUE(level->IsCompareCheckPoint(true, b->transform()));
  EXPECT_TRUE(level->IsCompareCheckPoint(false, a->transform()));  // the ice hero keeps its flag
  EXPECT_NEAR(level->GetCheckPointPos(true).x, 12, 1e-4);
}

TEST_F(CheckPoints, MissingPointsAreTheOriginAndTheReviveEffectPlaysOnTheHerosFlag) {
  StartLevel(3);
  auto* level = LevelManager::Instance();
  EXPECT_EQ(level->GetCheckPointPos(false), vx::Vec2{});
  level->ActiveReviveCheckPointVFX(false);  // nothing to play without a checkpoint
  auto* a = Flag("FlagA", 6);
  auto* flag = a->GetComponent<CheckPointController>();
  // Flag spawns the Revive child but sets no reference to it, so the test wires the particle by
  // hand.
  flag->reviveParticle.Set(world->engine.Find("FlagA/Revive"));
  world->Frames(1);
  EXPECT_FALSE(flag->reviveParticle->activeSelf());
  Visit(ice, a);
  level->ActiveReviveCheckPointVFX(true);  // the fire hero has none
  EXPECT_FALSE(flag->reviveParticle->activeSelf());
  level->ActiveReviveCheckPointVFX(false);
  EXPECT_TRUE(flag->reviveParticle->activeSelf());
  // One play for the ice hero reaching the flag and one for its revive; the fire hero's call added
  // none.
  EXPECT_EQ(flag->displayPlays, 2);
}

}  // namespace
