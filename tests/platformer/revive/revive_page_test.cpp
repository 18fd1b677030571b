/*
 * Plays the revive page from a hero's death to each way out of it: waiting, a watched video, a
 * declined video and going home. DieWithoutHearts brings each test to the open page with game time
 * stopped, and Real then advances the clock that the page and the ads still run on. Results are
 * read from the page, the heroes' isDead, the logged events and the list of loaded scenes.
 */
#include "core/scene_flow/home_flags.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platformer/revive/time_rewards_hs.h"
#include "platformer/level/level_fixture.h"

namespace {

// A hero out of hearts dies past a checkpoint: time stops and the revive page opens.
class RevivePage : public leveltest::LevelFixture {
 protected:
  TimeRewardsHS* page = nullptr;
  vx::GameObject* flag = nullptr;

  // The hearts and the checkpoint are set before the death, since together they make the page
  // open. The page is looked up with inactive objects included, because it is still closed then.
  // The flag's x of 5 is where the revived hero is expected.
  void DieWithoutHearts() {
    StartApi(10, 1);
    StartLevel(3);
    page = world->engine.FindObjectOfType<TimeRewardsHS>(true);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->gameObject().activeInHierarchy());
    GameConfig::SetHeart(0);
    flag = world->engine.CreateObject("Flag");
    flag->transform().SetPosition({5, 0});
    LevelManager::Instance()->SetCheckPoint(true, flag->transform());
    fire->DeadFire();
    Real(0.4f);
  }
  std::string Clock() const { return page->timeText->GetComponent<vx::UIText>()->text; }
  float X(const vx::ObjectRef& b) const { return b->GetComponent<vx::UIRect>()->anchoredPosition.x; }
  void Click(const vx::ObjectRef& b) { b->GetComponent<vx::UIButton>()->Click(); }
};

// The waits add up from the opening: 1.05 s shows 4, at 1.85 s the replay button is still hidden,
// and at 2.05 s it appears with the clock at 3. Both buttons then slide to 110 either side of the
// middle.
TEST_F(RevivePage, OpensWithTimeStoppedAndCountsDownOnRealTime) {
  DieWithoutHearts();
  EXPECT_EQ(vx::Time::timeScale, 0);
  ASSERT_TRUE(page->gameObject().activeInHierarchy());
  EXPECT_EQ(Clock(), "5");
  EXPECT_FALSE(page->btnReplay->activeSelf());
  EXPECT_FLOAT_EQ(X(page->btnRevivie), page->startPos.x);
  Real(1.05f);
  EXPECT_EQ(Clock(), "4");
  Real(0.8f);
  EXPECT_FALSE(page->btnReplay->activeSelf());
  Real(0.2f);  // two seconds in
  EXPECT_EQ(Clock(), "3");
  EXPECT_TRUE(page->btnReplay->activeSelf());
  Real(0.6f);  // the slide runs while the game stands still
  EXPECT_NEAR(X(page->btnReplay), -110, 0.5);
  EXPECT_NEAR(X(page->btnRevivie), 110, 0.5);
  // Set just before the clock runs out, so the check below shows that reaching 0 clears it.
  HomeFlags::Get().isWin = true;
  Real(3.f);
  EXPECT_EQ(Clock(), "0");
  EXPECT_FALSE(HomeFlags::Get().isWin);
  // Reaching 0 chooses nothing for the player.
  EXPECT_TRUE(page->gameObject().activeInHierarchy());
  EXPECT_EQ(vx::Time::timeScale, 0);
  EXPECT_TRUE(fire->isDead);
}

// The hero stays dead while the video plays, then the page closes and time runs again before the
// revival itself is complete. No scene is loaded: the level goes on in place.
TEST_F(RevivePage, AWatchedVideoRevivesTheHeroAtItsCheckpoint) {
  DieWithoutHearts();
  Click(page->btnRevivie);
  Real(0.2f);
  EXPECT_TRUE(fire->isDead);  // the video is still on screen
  Real(2.5f);
  EXPECT_FALSE(page->gameObject().activeInHierarchy());
  EXPECT_EQ(vx::Time::timeScale, 1);
  EXPECT_EQ(Count("\"revive_ads\""), 1);
  EXPECT_EQ(Count("\"level_name\""), 1);
  Real(1.6f);
  EXPECT_FALSE(fire->isDead);
  EXPECT_NEAR(fire->transform().position().x, 5, 0.05);
  EXPECT_FALSE(ice->isDead);
  EXPECT_TRUE(loaded.empty());
}

// Closing the video early changes nothing: no event is logged, time stays stopped, and
// waitingForAd is cleared so that the button works again.
TEST_F(RevivePage, ADeclinedVideoKeepsThePageAndTheHeroDead) {
  DieWithoutHearts();
  vx::AdNetwork::script().closeRewardedEarly = true;
  Click(page->btnRevivie);
  Real(3.f);
  EXPECT_TRUE(page->gameObject().activeInHierarchy());
  EXPECT_TRUE(fire->isDead);
  EXPECT_EQ(vx::Time::timeScale, 0);
  EXPECT_EQ(Count("\"revive_ads\""), 0);
  EXPECT_FALSE(page->waitingForAd);  // the player may ask again
}

// Time restarts at the click, but the scene load waits for the interstitial to end.
TEST_F(RevivePage, NoThanksGoesHomeAfterAnInterstitial) {
  DieWithoutHearts();
  HomeFlags::Get().isWin = true;
  Click(page->btnNo);
  EXPECT_EQ(vx::Time::timeScale, 1);
  Real(0.3f);
  EXPECT_TRUE(loaded.empty());  // the interstitial comes first
  Real(2.5f);
  EXPECT_EQ(Interstitials(), 1);
  WaitLoad();
  EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
  EXPECT_FALSE(HomeFlags::Get().isWin);
}

// SetCheckPoint's flag picks the hero, false being the ice one, so both heroes have a place to
// return to. The second death stops time again, and a single Revive() call must bring back both.
TEST_F(RevivePage, BothDeadHeroesComeBackFromOnePaidRevive) {
  DieWithoutHearts();
  LevelManager::Instance()->SetCheckPoint(false, flag->transform());
  vx::Time::timeScale = 1;  // the ice hero's own death plays out while the page is up
  ice->DeadIce();
  Real(0.4f);
  EXPECT_EQ(vx::Time::timeScale, 0);
  GameManager::Instance()->Revive();
  Real(1.6f);
  EXPECT_FALSE(fire->isDead);
  EXPECT_FALSE(ice->isDead);
}

}  // namespace
