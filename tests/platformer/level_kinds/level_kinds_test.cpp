/*
 * Checks what kind of level the progress notes report, how they read their data, and how the
 * progress line and the dark-night light behave in a built level. The queries go from GameConfig's
 * current level to an entry of the play order, LevelProgressNotes::remoteData, or to the notes'
 * own asset when that order is empty. The play order is static and filled once, so each test
 * starts and ends with a reset. Tests of the line lengthen the order first, then let frames run
 * before reading widths and note states.
 */
#include <gtest/gtest.h>

#include "services/api.h"
#include "core/game_config.h"
#include "platform/log.h"
#include "platformer/hud/hud_widgets.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "platformer/level_kinds/light_control.h"
#include "../hud/hud_fixture.h"

using hudtest::HudLevel;

namespace {

class LevelKinds : public ::testing::Test {
 protected:
  // The play order is static and outlives the world, so it is dropped on both sides of a test:
  // before, so no earlier order leaks in, and after, so an extended or edited one doesn't leak
  // out.
  void SetUp() override { LevelProgressNotes::ResetPlayOrder(); }
  void TearDown() override { LevelProgressNotes::ResetPlayOrder(); }
  vxtest::TestWorld world;
};

// Lines of later groups need a play order that long; the shipped one may be shorter.
void ExtendPlayOrderTo(size_t n) {
  // The copy keeps the repeating pattern fixed while the order itself grows. With ten entries,
  // index 13 takes entry 13 % 10 = 3, so level 14 is of the same kind as level 4. An empty order
  // stays empty, which also keeps the modulo from dividing by zero.
  auto& order = LevelProgressNotes::remoteData;
  const auto base = order;
  for (size_t i = 0; order.size() < n && !base.empty(); ++i) order.push_back(base[i % base.size()]);
}

struct KindCase {
  const char* name;
  int level;
  LevelType kind;
  bool rescue, dark, boom;
};

// One notes object answers for all the cases, so the kind has to follow the current level at each
// call and can't be fixed when the notes are made.
TEST_F(LevelKinds, QueriesAnswerFromTheProgressData) {
  const KindCase cases[] = {
      {"ordinary level", 1, LevelType::Coin, false, false, false},
      {"rescue level", 4, LevelType::Rescue, true, false, false},
      {"dark-night level", 7, LevelType::DarkNight, false, true, false},
      {"last level of the asset", 10, LevelType::Coin, false, false, false},
  };
  auto* notes = LevelProgressNotes::Instance();
  for (const auto& c : cases) {
    GameConfig::SetCurrentLevel(c.level);
    EXPECT_EQ(notes->GetLevelMode(), c.kind) << c.name;
    EXPECT_EQ(notes->IsLevelRescue(), c.rescue) << c.name;
    EXPECT_EQ(notes->IsLevelDarkLight(), c.dark) << c.name;
    EXPECT_EQ(notes->IsLevelBoom2(), c.boom) << c.name;
  }
  // Levels count from 1 and entries from 0, so entry 3 is level 4.
  ASSERT_EQ(LevelProgressNotes::remoteData.size(), notes->data.levels.size()) << "the default order plays the asset as it is";
  EXPECT_EQ(LevelProgressNotes::remoteData[3].scene, "Level_4");
}

// The edited entry serves as a marker: the asset says Rescue for level 4, so reading Bonus from
// the second notes proves that they did not fill the order again.
TEST_F(LevelKinds, ThePlayOrderIsFilledOncePerProcess) {
  GameConfig::SetCurrentLevel(4);
  ASSERT_TRUE(LevelProgressNotes::Instance()->IsLevelRescue());
  // Later notes keep the order already filled, whatever their asset says.
  LevelProgressNotes::remoteData[3].levelType = LevelType::Bonus;
  // The next scene's notes.
  world.engine.Destroy(&LevelProgressNotes::Instance()->gameObject());
  // The old notes must be gone before the new ones spawn, or the new ones would be the duplicate.
  world.Frames(1);
  world.Spawn({{"name", "Notes"}, {"components", {{{"type", "LevelProgressNotes"}}}}});
  EXPECT_EQ(LevelProgressNotes::Instance()->GetLevelMode(), LevelType::Bonus);
  EXPECT_TRUE(LevelProgressNotes::isGotData);
}

// Only the static order is cleared, after the notes exist, so the answer for level 7 can come only
// from the notes' own data.
TEST_F(LevelKinds, AnEmptyPlayOrderFallsBackToTheAsset) {
  GameConfig::SetCurrentLevel(7);
  auto* notes = LevelProgressNotes::Instance();
  LevelProgressNotes::remoteData.clear();
  EXPECT_TRUE(notes->IsLevelDarkLight());
  EXPECT_EQ(notes->GetLevelMode(), LevelType::DarkNight);
}

// A bad field costs only itself and a bad entry keeps its slot: the bare 7 still counts, giving
// three levels. The unknown kind "Volcano" falls back to Coin, while the number 4 is accepted as
// Boom.
TEST_F(LevelKinds, BadEntriesAreLoggedWithTheFileAndFieldAndKeepTheirDefaults) {
  vx::LogCapture log;
  LevelProgressData d;
  ASSERT_TRUE(d.LoadText(R"({"levels": [{"scene": "Level_1", "name": "First Steps", "levelType": "Volcano"},
                                        {"levelType": 4, "timeCoundown": "soon", "name": 12}, 7]})",
                         "levels/test.json"));
  ASSERT_EQ(d.levels.size(), 3u);
  EXPECT_EQ(d.levels[0].levelType, LevelType::Coin);
  EXPECT_EQ(d.levels[0].name, "First Steps");
  EXPECT_EQ(d.levels[1].name, "");
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels/test.json: levels[1].name"), 1);
  EXPECT_EQ(d.levels[1].levelType, LevelType::Boom);
  EXPECT_EQ(d.levels[1].timeCoundown, 0.f);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels/test.json: levels[0].levelType"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels/test.json: levels[1].timeCoundown"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels/test.json: levels[2]"), 1);
  // Text that can't be parsed at all is different: the load returns false, logs an error instead
  // of a warning and leaves no levels.
  LevelProgressData broken;
  EXPECT_FALSE(broken.LoadText("{not json", "levels/broken.json"));
  EXPECT_TRUE(broken.levels.empty());
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "levels/broken.json"), 1);
}

// Level 13 is the third of the group that starts after step 10, so two steps lie before it (13 -
// 10 - 1). Its note starts in state 2 and turns to state 1 once the line has grown; the notes of
// levels 11 and 12 are in state 0 from the start.
TEST_F(LevelKinds, ProgressLineOfLevelThirteenGrowsFrom45To89AndMarksTheThirdNote) {
  HudLevel l(world, 13, false);
  // The extension has to come after the level is built, because an order that is still empty can't
  // be extended, and before the frame that precedes the checks.
  ExtendPlayOrderTo(20);
  world.Frames(1);
  auto* line = LevelProgressNotes::Instance();
  EXPECT_EQ(line->startStep, 10);
  EXPECT_EQ(line->addedLVStep, 2);
  EXPECT_FLOAT_EQ(line->LineWidth(), 45.f);
  auto note = [&](int i) { return line->levelNotes[size_t(i)]->GetComponent<LevelNote>(); };
  EXPECT_EQ(note(0)->shownState, 0);
  EXPECT_EQ(note(1)->shownState, 0);
  EXPECT_EQ(note(2)->shownState, 2);
  // Level 14 is the rescue level of this group.
  EXPECT_EQ(note(3)->shownChild, 1);
  world.Seconds(3.3f);
  EXPECT_FLOAT_EQ(line->LineWidth(), 89.f);
  EXPECT_EQ(note(2)->shownState, 1);
}

// The first level of a group has no step behind it, so the bar stays at 0 even after the time in
// which other levels' lines grow.
class FirstOfGroup : public LevelKinds, public ::testing::WithParamInterface<int> {};

TEST_P(FirstOfGroup, KeepsAnEmptyBarAtItsFirstNote) {
  HudLevel l(world, GetParam(), false);
  ExtendPlayOrderTo(20);
  world.Frames(1);
  world.Seconds(3.3f);
  auto* line = LevelProgressNotes::Instance();
  EXPECT_EQ(line->addedLVStep, 0);
  EXPECT_FLOAT_EQ(line->LineWidth(), 0.f);
  EXPECT_EQ(line->levelNotes[0]->GetComponent<LevelNote>()->shownState, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstOfGroup, ::testing::Values(1, 11));

// A level id the data does not have keeps its place: the levels after it keep their own kinds.
TEST_F(LevelKinds, ABadIdInTheRemoteListShiftsNoOtherLevel) {
  LevelProgressNotes::ResetPlayOrder();
  vx::GameObject* o = world.engine.CreateObject("API");
  // The object stays inactive until the component has its list. The list is written again after
  // activation, so the notes read these ids whatever activation did to it.
  o->SetActive(false);
  auto* api = o->AddComponent<API>();
  api->levelConfig.ListLevel = {1, 2, 999, 4, 5, 6, 7};
  o->SetActive(true);
  api->levelConfig.ListLevel = {1, 2, 999, 4, 5, 6, 7};  // as applied from the remote settings
  vx::LogCapture log;
  world.Spawn({{"name", "Notes"}, {"components", {{{"type", "LevelProgressNotes"}}}}});
  ASSERT_EQ(LevelProgressNotes::remoteData.size(), 7u);
  // The unknown id 999 holds its slot with the default kind. The warning counts entries from 1, so
  // index 2 is its entry 3.
  EXPECT_EQ(LevelProgressNotes::remoteData[2].levelType, LevelType::Coin);
  EXPECT_EQ(LevelProgressNotes::remoteData[3].levelType, LevelType::Rescue);  // level 4 is still the rescue
  EXPECT_EQ(LevelProgressNotes::remoteData[6].levelType, LevelType::DarkNight);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "remote level list entry 3: no level 999"), 1);
}

// The last level of a group grows by the same 44 as level 13 does (45 to 89 there, 405 to 449
// here), but all ten notes are in state 0 before the growth starts.
TEST_F(LevelKinds, ProgressLineOfLevelTwentyShowsAllTenPassed) {
  HudLevel l(world, 20, false);
  ExtendPlayOrderTo(20);
  world.Frames(1);
  auto* line = LevelProgressNotes::Instance();
  EXPECT_EQ(line->startStep, 10);
  EXPECT_FLOAT_EQ(line->LineWidth(), 405.f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(line->levelNotes[size_t(i)]->GetComponent<LevelNote>()->shownState, 0) << i;
  world.Seconds(3.3f);
  EXPECT_FLOAT_EQ(line->LineWidth(), 449.f);
}

// The light is a child of the steered hero, 1.5 above its origin. The swap is checked with no
// frame in between, so the new parent must be set within Swap() itself.
TEST_F(LevelKinds, TheDarkNightLightRidesTheSteeredHeroAndMovesOnSwap) {
  HudLevel l(world, 7);
  l.Entrance();
  auto* light = LightControl::Instance();
  ASSERT_TRUE(light->darkLevel());
  EXPECT_EQ(light->lastTrigger(), "close");
  EXPECT_EQ(light->transform().parent(), &l.fire->transform());
  EXPECT_NEAR(light->transform().localPosition().y, 1.5f, 1e-4);
  EXPECT_TRUE(l.Find("Darkness")->activeSelf());
  GameManager::Instance()->Swap();
  EXPECT_EQ(light->transform().parent(), &l.ice->transform());
  vx::Vec2 icePos = l.ice->transform().position();
  EXPECT_TRUE(light->IsInside(icePos + vx::Vec2{0, 1.5f}));
  EXPECT_FALSE(light->IsInside(l.fire->transform().position() + vx::Vec2{0, 1.5f}));
  // The darkness's hole sits where the ice hero stands on screen.
  vx::Vec2 c;
  float r = 0;
  ASSERT_TRUE(l.Find("Darkness")->GetComponent<ShowLightControl>()->LightOnScreen(c, r));
  vx::Vec2 expected = GamePlayCanvasController::WorldToHud(icePos + vx::Vec2{0, 1.5f});
  EXPECT_NEAR(c.x, expected.x, 1.f);
  EXPECT_NEAR(c.y, expected.y, 1.f);
  EXPECT_GT(r, 50.f);
  // The radius reaches openRadius over time, so a second is played before it is compared.
  light->TurnOnLight();
  world.Seconds(1.f);
  EXPECT_EQ(light->lastTrigger(), "open");
  EXPECT_FLOAT_EQ(light->radius(), light->openRadius);
}

// Without darkness a point counts as lit wherever it is, even at {100, 100}, so code that asks
// IsInside is not held back on ordinary levels.
TEST_F(LevelKinds, AnOrdinaryLevelHasNoDarkness) {
  HudLevel l(world, 3);
  l.Entrance();
  EXPECT_FALSE(l.Find("Darkness")->activeSelf());
  EXPECT_FALSE(LightControl::Instance()->darkLevel());
  GameManager::Instance()->Swap();
  EXPECT_TRUE(LightControl::Instance()->IsInside({100, 100}));
}

}  // namespace
