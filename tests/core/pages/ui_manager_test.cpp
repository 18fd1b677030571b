// The page manager on a real engine: pages switch by name, other panels hide, clips play on real
// time while the game is paused, frozen and ignored panels keep their state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/pages/ui_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/settings_store.h"
#include "platform/ui/ui_canvas.h"
#include "platformer/hero/hero_fx.h"
#include "support/test_world.h"

namespace {

using GameTool::UIManager;
using nlohmann::json;

// The waits below are built from this: half a clip (0.15 s) lands in mid fade, and a full clip
// after it (0.45 s in all) is safely past the end.
constexpr float kClip = 0.3f;  // UIPanelClips' default length

// Spawn description of one panel. With clips it names a Show and a Hide clip for UIPanel and adds
// UIPanelClips beside it; without them UIPanel has no clip names, so showing and hiding take
// effect at once.
json Panel(const std::string& name, bool active, bool clips) {
  json p = {{"name", name}, {"active", active}, {"components", json::array({{{"type", "UIRect"}}})}};
  if (clips) {
    p["components"].push_back({{"type", "UIPanelClips"}});
    p["components"].push_back({{"type", "UIPanel"}, {"show", "Show"}, {"hide", "Hide"}});
  } else {
    p["components"].push_back({{"type", "UIPanel"}});
  }
  return p;
}

// Spawn description of one page. Bare panel names become "Canvas/..." paths, so the panels must be
// direct children of a root named Canvas. The name goes in twice, as the object's name and as the
// page component's own field.
json PageDoc(const std::string& name, std::vector<std::string> panels, std::vector<std::string> ignoring = {},
             bool isDefault = false) {
  // Explicit arrays, so that an empty list is written as [] and not as null, which is what a
  // default json value holds.
  json ps = json::array(), is = json::array();
  for (auto& p : panels) ps.push_back("Canvas/" + p);
  for (auto& p : ignoring) is.push_back("Canvas/" + p);
  return {{"name", name},
          {"components",
           {{{"type", "GameTool.UIPage"}, {"name", name}, {"panels", ps}, {"ignoring_panels", is},
             {"default_page", isDefault}}}}};
}

// Game: the controls. Pause: the pause popup over the controls. Settings: the settings popup,
// leaving the pause popup as it is. Revive: the revive popup alone.
class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Spawn({{"name", "AudioManager"}, {"components", {{{"type", "GameTool.AudioManager"}}}}});
    // Controls and Tutorial start active and the popups inactive. Tutorial is listed by no page,
    // which lets the tests see what happens to a panel that no page claims.
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "UICanvas"}}, {{"type", "GameTool.UIManager"}}}},
                   {"children",
                    {Panel("Controls", true, false), Panel("PausePopup", false, true), Panel("SettingPopup", false, true),
                     Panel("RevivePopup", false, true), Panel("Tutorial", true, false),
                     {{"name", "Pages"},
                      {"children",
                       {PageDoc("GamePage", {"Controls"}, {}, true), PageDoc("PausePage", {"PausePopup", "Controls"}),
                        PageDoc("SettingPage", {"SettingPopup"}, {"PausePopup"}), PageDoc("RevivePage", {"RevivePopup"})}}}}}};
    world.Spawn(canvas);
    manager = world.engine.FindObjectOfType<UIManager>();
    ASSERT_NE(manager, nullptr);
    // Hooked up before the first frame: Start shows the default page then, and the tests expect
    // GamePage as the first entry of shown.
    manager->onShowPage = [this](const std::string& n) { shown.push_back(n); };
    world.Frames(1);  // Start: the default page, at once
  }
  void TearDown() override {
    // The time scale is static and outlives the world, so a test that paused the game would
    // otherwise leave the next one paused. TearDown also runs after a failed assertion.
    vx::Time::timeScale = 1;
  }
  // The lookup also has to reach inactive objects, since the tests ask about hidden panels. P,
  // Active and Alpha use the result unchecked, so the name must be one spawned in SetUp.
  vx::GameObject* Obj(const std::string& name) { return world.engine.Find("Canvas/" + name); }
  UIPanel* P(const std::string& name) { return Obj(name)->GetComponent<UIPanel>(); }
  bool Active(const std::string& name) { return Obj(name)->activeSelf(); }
  float Alpha(const std::string& name) { return Obj(name)->GetComponent<vx::UICanvasGroup>()->alpha; }

  vxtest::TestWorld world;
  UIManager* manager = nullptr;
  std::vector<std::string> shown;
};

TEST_F(PagesTest, StartShowsTheDefaultPageAndHidesTheRest) {
  EXPECT_EQ(manager->GetCurrentPage(), "GamePage");
  EXPECT_EQ(manager->previousPage, "");
  EXPECT_EQ(shown, std::vector<std::string>{"GamePage"});
  EXPECT_TRUE(Active("Controls"));
  EXPECT_FALSE(Active("Tutorial"));  // in no page
  // Controls, three popups and Tutorial make five: inactive panels and those outside every page
  // are registered too.
  EXPECT_EQ(manager->panels.size(), 5u);
  EXPECT_EQ(manager->pages.size(), 4u);
}

TEST_F(PagesTest, ShowPageByNameShowsItsPanelsAndHidesTheOthers) {
  // With true as second argument the clips are skipped, so the panels can be checked without
  // running a frame.
  manager->ShowPage("RevivePage", true);
  EXPECT_TRUE(Active("RevivePopup"));
  EXPECT_FALSE(Active("Controls"));
  EXPECT_EQ(manager->currentPage, "RevivePage");
  EXPECT_EQ(manager->previousPage, "GamePage");
  manager->ShowPage("PausePage", true);
  EXPECT_TRUE(Active("PausePopup"));
  EXPECT_TRUE(Active("Controls"));
  EXPECT_FALSE(Active("RevivePopup"));
  EXPECT_EQ(shown, (std::vector<std::string>{"GamePage", "RevivePage", "PausePage"}));
}

TEST_F(PagesTest, TheCurrentPageOrAnUnknownNameChangesNothing) {
  // Showing the current page again must not count as a change: otherwise GamePage would appear
  // twice in shown and also become its own previousPage.
  manager->ShowPage("GamePage");
  manager->ShowPage("NoSuchPage");
  manager->SetPanelVisible("NoSuchPanel", true, true);
  manager->FreezPanel("NoSuchPanel", true);
  EXPECT_EQ(shown, std::vector<std::string>{"GamePage"});
  EXPECT_EQ(manager->currentPage, "GamePage");
  EXPECT_EQ(manager->previousPage, "");
}

TEST_F(PagesTest, PreviousPageGoesBackAndRightAfterStartFindsNothing) {
  vx::LogCapture log;
  manager->ShowPreviousPage();  // the page before the default one: none
  EXPECT_EQ(manager->currentPage, "GamePage");
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  manager->ShowPage("PausePage", true);
  // The page just left becomes the new previous one, so current and previous change places. The
  // names change during the call, while the popup's hide clip may still be running.
  manager->ShowPreviousPage();
  EXPECT_EQ(manager->currentPage, "GamePage");
  EXPECT_EQ(manager->previousPage, "PausePage");
}

TEST_F(PagesTest, IgnoredPanelsStayAsTheyAre) {
  manager->ShowPage("PausePage", true);
  // SettingPage lists PausePopup as ignored but does not mention Controls, so the first keeps its
  // state and the second is hidden.
  manager->ShowPage("SettingPage", true);
  EXPECT_TRUE(Active("PausePopup"));  // ignored: left open under the settings
  EXPECT_TRUE(Active("SettingPopup"));
  EXPECT_FALSE(Active("Controls"));
}

TEST_F(PagesTest, AFrozenPanelSurvivesPageChangesUntilItsObjectIsEnabledAgain) {
  manager->FreezPanel("Controls", true);
  // None of these pages lists Controls. They alternate because asking for the current page does
  // nothing, so each call is a real page change that would hide an unfrozen panel.
  for (const char* page : {"RevivePage", "SettingPage", "RevivePage"}) {
    manager->ShowPage(page, true);
    EXPECT_TRUE(Active("Controls")) << page;
  }
  Obj("Controls")->SetActive(false);
  Obj("Controls")->SetActive(true);
  EXPECT_FALSE(P("Controls")->freez);
  // RevivePage is current after the loop, so a different page is needed here to make the manager
  // go through the panels again.
  manager->ShowPage("SettingPage", true);
  EXPECT_FALSE(Active("Controls"));
}

TEST_F(PagesTest, HideAllHidesFrozenPanelsToo) {
  manager->FreezPanel("Controls", true);
  manager->HideAll();
  EXPECT_FALSE(Active("Controls"));
}

TEST_F(PagesTest, ClipsPlayOnRealTimeWhileTheGameIsPaused) {
  vx::Time::timeScale = 0;
  const float gameTime = vx::Time::time;
  manager->ShowPage("RevivePage");
  // Showing: active at once, fading in over the clip.
  EXPECT_TRUE(Active("RevivePopup"));
  EXPECT_TRUE(P("RevivePopup")->isPlaying());
  EXPECT_EQ(P("RevivePopup")->currentClip, "Show");
  // The limits are loose on purpose: near the start the fade must be below 0.2, at half a clip
  // between 0.3 and 0.9, whatever the exact curve and frame steps.
  EXPECT_LT(Alpha("RevivePopup"), 0.2f);
  world.Seconds(kClip / 2);
  EXPECT_GT(Alpha("RevivePopup"), 0.3f);
  EXPECT_LT(Alpha("RevivePopup"), 0.9f);
  world.Seconds(kClip);
  EXPECT_FALSE(P("RevivePopup")->isPlaying());
  EXPECT_FLOAT_EQ(Alpha("RevivePopup"), 1);
  EXPECT_FLOAT_EQ(Obj("RevivePopup")->transform().localScale().x, 1);

  // Hiding with a clip: stays visible until the clip has ended, then goes.
  manager->ShowPage("GamePage");
  world.Seconds(kClip / 2);
  EXPECT_TRUE(Active("RevivePopup"));
  EXPECT_TRUE(P("RevivePopup")->isPlaying());
  world.Seconds(kClip);
  EXPECT_FALSE(Active("RevivePopup"));
  EXPECT_FALSE(P("RevivePopup")->isPlaying());
  EXPECT_FLOAT_EQ(vx::Time::time, gameTime);  // game time stood still throughout
}

TEST_F(PagesTest, ImmediateWhilePausedTakesTheEndOfEveryClipAtOnce) {
  vx::Time::timeScale = 0;
  manager->ShowPage("PausePage", true);
  EXPECT_TRUE(Active("PausePopup"));
  EXPECT_FALSE(P("PausePopup")->isPlaying());
  EXPECT_FLOAT_EQ(Alpha("PausePopup"), 1);
  manager->ShowPage("RevivePage", true);
  // At the end of its hide clip at once, and gone: an invisible panel left active would take taps.
  EXPECT_FALSE(Active("PausePopup"));
  EXPECT_FLOAT_EQ(Alpha("PausePopup"), 0);
  // ... and it can be shown again.
  manager->ShowPage("PausePage", true);
  EXPECT_TRUE(Active("PausePopup"));
  // The immediate hide left alpha at 0, so being active is not enough: the immediate show must
  // also apply the end of the show clip.
  EXPECT_FLOAT_EQ(Alpha("PausePopup"), 1);
}

TEST_F(PagesTest, ShowingAPanelWhileItsHideClipRunsKeepsItShown) {
  manager->ShowPage("PausePage", true);
  manager->ShowPage("GamePage");  // the pause popup starts hiding
  world.Frames(3);
  manager->ShowPage("PausePage");  // back before the hide clip has ended
  // Two clip lengths, 0.6 s, give the interrupted hide ample time to finish; if its end were still
  // pending, it would switch the popup off here.
  world.Seconds(kClip * 2);
  EXPECT_TRUE(Active("PausePopup"));
  EXPECT_FLOAT_EQ(Alpha("PausePopup"), 1);
}

TEST_F(PagesTest, PlayClipWaitsForTheClipInPlay) {
  manager->ShowPage("PausePage");
  UIPanel* pause = P("PausePopup");
  pause->PlayClip("Hide");  // the show clip is still playing
  EXPECT_EQ(pause->currentClip, "Show");
  // Long enough for both clips one after the other (0.6 s). The popup is still active afterwards,
  // so the refused request did not lead to a late hide.
  world.Seconds(kClip * 2);
  EXPECT_TRUE(Active("PausePopup"));
}

TEST_F(PagesTest, SetPanelVisibleFindsThePanelByName) {
  manager->SetPanelVisible("Tutorial", true, true);
  EXPECT_TRUE(Active("Tutorial"));
  manager->SetPanelVisible("Tutorial", false, false);
  EXPECT_FALSE(Active("Tutorial"));  // no hide clip: at once
}

TEST_F(PagesTest, HeroHooksOpenPagesThroughTheManager) {
  HeroFx::ShowPage("RevivePage");
  // Only the name is checked: it changes during the call, while the popup's show clip has yet to
  // play.
  EXPECT_EQ(manager->currentPage, "RevivePage");
}

TEST_F(PagesTest, OpenStoreNeedsAnAddress) {
  vx::LogCapture log;
  // Without a url the call logs an error and leaves the rating flag unset; with one it sets the
  // flag and stores it as 1 under RateUs.
  manager->OpenStore();
  EXPECT_TRUE(log.Has("Unable to open URL, invalid OS"));
  EXPECT_FALSE(manager->isRate());
  manager->url = "https://play.google.com/store/apps/details?id=com.example.vexlor";
  manager->OpenStore();
  EXPECT_TRUE(manager->isRate());
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("RateUs"), 1);
}

TEST(PagesData, PanelsBelowExtraRootsBelongAndBadPageEntriesAreReported) {
  vxtest::TestWorld world;
  // Capturing starts before the spawns, so a warning is counted whether it comes while the objects
  // are built or in Start.
  vx::LogCapture log;
  world.Spawn({{"name", "Module"}, {"children", {Panel("Shop", true, false)}}});
  world.Spawn({{"name", "Canvas"},
               {"components", {{{"type", "GameTool.UIManager"}, {"UImodules", {"Module"}}}}},
               {"children",
                {Panel("Main", true, false),
                 {{"name", "Plain"}},
                 {{"name", "Home"},
                  {"components",
                   {{{"type", "GameTool.UIPage"}, {"name", "HomePage"}, {"panels", {"Canvas/Main", "Canvas/Plain"}},
                     {"default_page", true}}}}}}}});
  world.Frames(1);
  auto* m = world.engine.FindObjectOfType<UIManager>();
  // Main from the canvas and Shop from the extra root. Plain has no UIPanel, so it is dropped from
  // the page's list with a warning, and the page still works with the one panel left.
  EXPECT_EQ(m->panels.size(), 2u);
  EXPECT_EQ(m->pages.at(0).panels.size(), 1u);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "page 'HomePage' (Home) field 'panels': 'Canvas/Plain' has no UIPanel"), 1);
  EXPECT_FALSE(world.engine.Find("Module/Shop")->activeSelf());  // hidden by the default page
  EXPECT_TRUE(world.engine.Find("Canvas/Main")->activeSelf());
}

TEST(PagesData, AShowPageAskedBeforeTheManagerStartedTakesEffect) {
  vxtest::TestWorld world;
  world.Spawn({{"name", "Canvas"},
               {"components", {{{"type", "GameTool.UIManager"}}}},
               {"children",
                {Panel("A", true, false), Panel("B", false, false),
                 {{"name", "PageB"}, {"components", {{{"type", "GameTool.UIPage"}, {"name", "B"}, {"panels", {"Canvas/B"}}}}}}}}});
  auto* m = world.engine.FindObjectOfType<UIManager>();
  // Pages are found by the component's name field: the object is called PageB, the request says B.
  m->ShowPage("B", true);  // no default page, before Start
  world.Frames(1);
  EXPECT_TRUE(world.engine.Find("Canvas/B")->activeSelf());
  // A was spawned active and there is no default page to hide it, so the early request must have
  // run as a full page change.
  EXPECT_FALSE(world.engine.Find("Canvas/A")->activeSelf());
}

}  // namespace
