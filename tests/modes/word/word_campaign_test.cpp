// The word layer over the shipped campaign: levels played from a fresh data folder by their
// shipped solutions collect the letters of the target word, the letters are kept only when the
// level is won, and the first completed word opens the word-completed popup on arrival home.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/word/letter_in_game_info.h"
#include "modes/word/letter_ingame_controller.h"
#include "modes/word/spelled_word.h"
#include "modes/word/word_in_game_manager.h"
#include "meta/word/word_completed_controller.h"
#include "platform/input.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "platformer/level/game_manager.h"
#include "support/test_world.h"

namespace {

class WordCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneMgr::isLoading = false;
    world.engine.InstallSettings(vx::SettingsStore::OpenSqlite(dir.path.string()));
  }
  void TearDown() override { SceneMgr::isLoading = false; }

  // Loads level n as the play button does, with its shipped solution starting from now.
  void StartLevel(int n, bool withSolution = true) {
    GameConfig::SetCurrentLevel(n);
    ASSERT_TRUE(world.engine.LoadSceneNow("Level_" + std::to_string(n)));
    if (!withSolution) return;
    std::ifstream in(std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_" + std::to_string(n) + ".jsonl");
    std::string shifted = dir / ("solution" + std::to_string(scripts++) + ".jsonl");
    std::ofstream out(shifted);
    long now = world.engine.frame();
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      auto j = nlohmann::json::parse(line);
      j["frame"] = j["frame"].get<long>() + now;
      out << j.dump() << "\n";
    }
    out.close();
    std::string error;
    ASSERT_TRUE(world.engine.input().LoadScript(shifted, error)) << error;
  }
  void RunUntilScene(const std::string& name, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && world.engine.activeSceneName() != name; ++i) world.Frames(1);
    ASSERT_EQ(world.engine.activeSceneName(), name);
  }
  // The letters the level's pickups show, in the level's order, as drawn in the world.
  std::vector<std::string> DrawnLetters() {
    std::vector<std::string> out;
    auto order = world.engine.render().DrawOrder(false);
    for (auto* p : world.engine.FindObjectsOfType<LetterIngameController>()) {
      vx::GameObject* pic = p->displayLetterSpriteRender.Get();
      auto* sr = pic ? pic->GetComponent<vx::SpriteRenderer>() : nullptr;
      if (sr && std::find(order.begin(), order.end(), sr) != order.end()) out.push_back(sr->sprite);
    }
    return out;
  }
  bool DrawnText(const std::string& text) {
    for (const vx::Renderer* r : world.engine.render().DrawOrder(true))
      if (auto* t = dynamic_cast<const vx::UIText*>(r); t && t->text == text) return true;
    return false;
  }
  static std::string Stored() { return GameConfig::CurrentLetterIngameCollected(); }

  vxtest::TempDir dir;
  vxtest::TestWorld world;
  int scripts = 0;
};

TEST_F(WordCampaign, LettersPersistOnlyOnAWinAndTheFirstWordOpensThePopupAtHome) {
  ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
  StartLevel(1);
  world.Frames(2);
  EXPECT_EQ(DrawnLetters(), (std::vector<std::string>{"sprites/word/K_green.svg", "sprites/word/I_green.svg"}));
  RunUntilScene("Home");
  EXPECT_EQ(Stored(), "0 K;1 I;");
  world.Seconds(0.5f);
  EXPECT_FALSE(DrawnText("KILLER")) << "the word is not complete yet";

  // Level 2 left after its first letter: nothing of it is kept, and the same letters come back.
  StartLevel(2);
  auto* words = WordInGameManager::Instance();
  for (int i = 0; i < 1500 && words->letterCurrentCollected.size() < 3; ++i) world.Frames(1);
  ASSERT_EQ(words->letterCurrentCollected.size(), 3u) << "the solution's path misses the first letter";
  SceneMgr::LoadSceneHome();
  RunUntilScene("Home");
  EXPECT_EQ(Stored(), "0 K;1 I;");
  StartLevel(2);
  world.Frames(2);
  EXPECT_EQ(DrawnLetters(), (std::vector<std::string>{"sprites/word/L_green.svg", "sprites/word/L_green.svg"}));
  RunUntilScene("Home");
  EXPECT_EQ(Stored(), "0 K;1 I;2 L;3 L;");

  // Level 3 spells E and R: the word is done when the level is won, and home opens its popup.
  StartLevel(3);
  RunUntilScene("Home");
  EXPECT_EQ(GameConfig::CurrentIDWordIngame(), 1);
  EXPECT_EQ(Stored(), "");
  world.Seconds(0.5f);
  EXPECT_TRUE(DrawnText("KILLER"));
  EXPECT_TRUE(DrawnText("OPEN"));
  EXPECT_FALSE(HomeFlags::Get().isWordComplete) << "the popup opens once";
}

TEST_F(WordCampaign, AWonLevelReplayedOffersNoLettersAndTheNextWordStartsAfterTheLast) {
  GameConfig::SetLevelUnLock(3);
  GameConfig::SetCurrentIDWordIngame(1);
  StartLevel(2, false);
  world.Frames(2);
  EXPECT_TRUE(DrawnLetters().empty());
  // A first-time level starts on the next word, VEXLOR.
  StartLevel(4, false);
  world.Frames(2);
  EXPECT_EQ(DrawnLetters(), (std::vector<std::string>{"sprites/word/V_green.svg", "sprites/word/E_green.svg"}));
  // After the eleventh word nothing is offered.
  GameConfig::SetCurrentIDWordIngame(int(GameConfig::ListWordInGame.size()));
  StartLevel(4, false);
  world.Frames(2);
  EXPECT_TRUE(DrawnLetters().empty());
}

TEST_F(WordCampaign, ClosingTheGameInsideTheVictoryWaitKeepsTheLevelsLetters) {
  StartLevel(1);
  auto* gm = GameManager::Instance();
  for (int i = 0; i < 2000 && !gm->wined; ++i) world.Frames(1);
  ASSERT_TRUE(gm->wined);
  world.Seconds(1);  // inside the 3 s wait
  EXPECT_EQ(Stored(), "");
  for (auto& o : world.engine.activeScene().objects) world.engine.Destroy(o.get());
  world.Frames(1);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 1);
  EXPECT_EQ(Stored(), "0 K;1 I;");
}

}  // namespace

namespace {

// The game is closed on the arrival home before the popup opens: the next start still has the box.
TEST(WordCampaignClosed, ACompletedWordsBoxSurvivesAClosedGame) {
  vxtest::TempDir dir;
  SceneMgr::isLoading = false;
  {
    vxtest::TestWorld world;
    world.engine.InstallSettings(vx::SettingsStore::OpenSqlite(dir.path.string()));
    GameConfig::SetLevelUnLock(2);
    GameConfig::SetCurrentLetterIngameCollected("0 K;1 I;2 L;3 L;");
    GameConfig::SetCurrentLevel(3);
    ASSERT_TRUE(world.engine.LoadSceneNow("Level_3"));
    std::string error;
    ASSERT_TRUE(world.engine.input().LoadScript(std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_3.jsonl", error));
    for (int i = 0; i < 3000 && world.engine.activeSceneName() != "Home"; ++i) world.Frames(1);
    ASSERT_EQ(world.engine.activeSceneName(), "Home");
    EXPECT_EQ(GameConfig::CurrentIDWordIngame(), 1);
  }
  SceneMgr::isLoading = false;
  vxtest::TestWorld world;
  world.engine.InstallSettings(vx::SettingsStore::OpenSqlite(dir.path.string()));
  ASSERT_TRUE(world.engine.LoadSceneNow("Home"));
  world.Seconds(0.5f);
  vx::GameObject* popup = world.engine.Find("Canvas/WordCompletedPanel");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeInHierarchy());
  // Once its box has paid, a later start opens nothing.
  popup->GetComponent<WordCompletedController>()->OpenClick();
  world.Seconds(1.f);
  EXPECT_GT(GameConfig::Gold(), 0.f);
  ASSERT_TRUE(world.engine.LoadSceneNow("Home"));
  world.Seconds(0.5f);
  EXPECT_FALSE(world.engine.Find("Canvas/WordCompletedPanel")->activeInHierarchy());
  SceneMgr::isLoading = false;
}

}  // namespace
