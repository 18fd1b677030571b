/*
 * Runs one arrival at the home screen. Awake copies the level's outcome from the shared HomeFlags
 * into won_ and winGold_, and OnEnable schedules SetElements, which either opens the first popup
 * that is due or goes on to SetHomeData. SetHomeData shows the result once and moves CurrentLevel
 * to the next campaign level, so whatever needs the level just played must run before that step. A
 * win is paid a second later by Activeconfetti, or by OnDestroy if the player leaves sooner. The
 * buttons end in PlayGame, GoMode or a rewarded video.
 */
#include "meta/home/main_menu_manager.h"

#include <cmath>
#include <cstdio>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/add_item_effect_manager.h"
#include "meta/skins/home_skin_ui.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/url_opener.h"
#include "platform/tween.h"
#include "platform/services/url_opener.h"
#include "platform/settings_store.h"
#include "platform/wall_clock.h"
#include "services/analytics_service.h"
#include "services/api.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(MainMenuManager)

using namespace homeui;
using GameTool::EventCallback;
using GameTool::EventDispatcher;

namespace {
HomeFlags& Flags() { return HomeFlags::Get(); }
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
// The remote tuning values, each with a local fallback, so the home screen also works when the API
// service does not exist.
int MergeLevelMax() { return API::Exists() ? API::Instance()->levelRemote.MergeLevelMax : 0; }
int MinCoinShowDouble() { return API::Exists() ? API::Instance()->levelRemote.MinCoinShowDouble : 1000; }
int RequestCoinCount() { return API::Exists() ? int(API::Instance()->gameRemote.RequestCoinCount) : 1500; }
float RemoteMagnetTime() { return API::Exists() ? API::Instance()->gameRemote.MagnetTime : 90.f; }
bool UseLevelShop() { return API::Exists() ? API::Instance()->skinShopRemote.isUseLevelShop : true; }
AddItemEffectManager* Presenter() { return AddItemEffectManager::Instance(); }
}  // namespace

void MainMenuManager::Fields(vx::FieldVisitor& f) {
  f("completedObjects", completedObjects);
  f("failedObject", failedObject);
  f("playButton", playButton);
  f("tapToPlayButton", tapToPlayButton);
  f("confetti", confetti);
  f("doubleReward", doubleReward);
  f("selectLevelBtn", selectLevelBtn);
  f("dailyRewardPopup", dailyRewardPopup);
  f("lotteryPopup", lotteryPopup);
  f("handParentNextTut", handParentNextTut);
  f("unlockNewSkin", unlockNewSkin);
  f("wordCompletedPopup", wordCompletedPopup);
  f("openChestPopup", openChestPopup);
  f("specialSkin", specialSkin);
  f("doubleRewardText", doubleRewardText);
  f("timePackOfferText", timePackOfferText);
  f("timePackOfferTextOnPanel", timePackOfferTextOnPanel);
  f("levelText", levelText);
  f("coinAdsText", coinAdsText);
  f("timeMagnetText", timeMagnetText);
  f("coinText", coinText);
  f("heartText", heartText);
  f("coinResultText", coinResultText);
  f("coinAdsButton", coinAdsButton);
  f("heartAdsButton", heartAdsButton);
  f("magnetAdsButton", magnetAdsButton);
  f("skipAdsButton", skipAdsButton);
  f("specialPackButton", specialPackButton);
  f("arenaButton", arenaButton);
  f("tsunamiButton", tsunamiButton);
  f("towerButton", towerButton);
  f("dataFile", dataFile);
}

void MainMenuManager::Awake() {
  // An instance turned away here keeps won_ false, so its OnDestroy pays nothing.
  if (!CheckInstance()) return;
  // Kept as a copy because PlayGame and PayWinGold clear the shared flag while this arrival still
  // needs to know that it began with a win.
  won_ = Flags().isWin;
  // A word completed before the game was closed still has its box to open.
  if (vx::SettingsStore::Current().GetInt(HomeFlags::kKeyWordRewardPending, 0) == 1) Flags().isWordComplete = true;
  winGold_ = Flags().collectedWinGold;
  // With no file the level list stays empty, and SetLevelText then treats every level as a Coin
  // level.
  if (!dataFile.empty()) data.Load(dataFile);
  OnClick(playButton, this, &MainMenuManager::PlayGame);
  OnClick(tapToPlayButton, this, &MainMenuManager::PlayGame);
  OnClick(doubleReward, this, &MainMenuManager::DoubleRewardAds);
  OnClick(coinAdsButton, this, &MainMenuManager::GetCoinsAds);
  OnClick(heartAdsButton, this, &MainMenuManager::GetHeartAds);
  OnClick(magnetAdsButton, this, &MainMenuManager::GetMagnetAds);
  OnClick(skipAdsButton, this, &MainMenuManager::SkipLevelAds);
  OnClick(specialPackButton, this, &MainMenuManager::OpenSpecialPack);
  OnClick(arenaButton, this, &MainMenuManager::PlayStickClashMode);
  OnClick(tsunamiButton, this, &MainMenuManager::PlayTsunamiMode);
  OnClick(towerButton, this, &MainMenuManager::PlayTowerMode);
  // The result layer starts hidden; SetHomeData decides what shows.
  Show(completedObjects, false);
  Show(failedObject, false);
  Show(doubleReward, false);
  Show(tapToPlayButton, false);
  Show(confetti, false);
  Show(handParentNextTut, false);
  Show(unlockNewSkin, false);
  Show(playButton, false);
}

void MainMenuManager::OnEnable() {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->PlayMusic("BG");
  SetLevelText();
  SetText(coinAdsText, "+" + std::to_string(RequestCoinCount()));
  vx::Time::timeScale = 1;
  Invoke("SetElements", 0.2f, [this] { SetElements(); });
  // The flag keeps registration and removal in pairs. OnDisable binds the same object and methods
  // again to name the callbacks it removes, so a listener added here needs its counterpart there.
  if (!listening_) {
    EventDispatcher::RegisterListener(EventID::BuySpecial, EventCallback::Bind(this, &MainMenuManager::OnBuySpecial));
    EventDispatcher::RegisterListener(EventID::UpdateCoin, EventCallback::Bind(this, &MainMenuManager::OnUpdateCoin));
    listening_ = true;
  }
  // Called by hand once, because a pack bought earlier sends no event now; the handler ignores its
  // arguments and reads the stored purchase.
  OnBuySpecial(nullptr, {});
  ShowMode(arenaButton, "Arena");
  ShowMode(tsunamiButton, SceneMgr::nameSceneTsunami);
  ShowMode(towerButton, "ArenaTower");
  RefreshTopBar();
}

void MainMenuManager::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  EventDispatcher::RemoveListener(EventID::BuySpecial, EventCallback::Bind(this, &MainMenuManager::OnBuySpecial));
  EventDispatcher::RemoveListener(EventID::UpdateCoin, EventCallback::Bind(this, &MainMenuManager::OnUpdateCoin));
}

void MainMenuManager::Start() { RefreshTopBar(); }

void MainMenuManager::Update() {
  // The magnet time is shown as it stands; the counters follow every grant.
  DisplayMagnetTime(GameConfig::MagnetTime());
  RefreshTopBar();
}

void MainMenuManager::RefreshTopBar() {
  SetText(coinText, std::to_string(int(std::floor(GameConfig::Gold()))));
  SetText(heartText, std::to_string(int(std::floor(GameConfig::Heart()))));
}

void MainMenuManager::OnBuySpecial(vx::Component*, const GameTool::EventParam&) {
  if (GameConfig::BuySpeacial()) Show(specialPackButton, false);
}

void MainMenuManager::ShowMode(const vx::ObjectRef& button, const std::string& scene) {
  // A side mode whose scene is not in this build is not offered.
  Show(button, vx::Engine::Current().SceneExists(scene));
}

bool MainMenuManager::LevelPlayable(int level) {
  // HasLevel is asked before GetIndexLevel, so only a level known to SceneMgr is mapped to a scene
  // number. That number, not the level's own, makes the scene name.
  if (level < 1 || level > GameConfig::totalLevel || !SceneMgr::HasLevel(level)) return false;
  int scene = SceneMgr::GetIndexLevel(level);
  return vx::Engine::Current().SceneExists(SceneMgr::nameSceneSLevel + std::to_string(scene));
}

void MainMenuManager::SetLevelText() {
  int level = GameConfig::CurrentLevel();
  LevelType type = LevelType::Coin;
  // Levels count from 1 and the list from 0, so level 1 reads entry 0. A level outside the list
  // keeps the Coin default and gets the plain numbered caption.
  if (level >= 1 && level <= int(data.levels.size())) type = data.levels[size_t(level - 1)].levelType;
  std::string caption;
  switch (type) {
    case LevelType::Rescue: caption = "Level Rescue"; break;
    case LevelType::DarkNight: caption = "Light Off"; break;
    case LevelType::Coin: caption = Lv(level); break;
    case LevelType::Bonus: caption = "Level Bonus"; break;
    case LevelType::Boom: caption = "Limited Time"; break;
  }
  SetText(levelText, caption);
}

void MainMenuManager::DisplayMagnetTime(float seconds) {
  // Fractions are cut and negatives become zero: 125.9 shows "02:05" and -3 shows "00:00". Minutes
  // do not roll over into hours, so 3600 shows "60:00".
  int s = std::max(0, int(seconds));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
  SetText(timeMagnetText, buf);
}

bool MainMenuManager::DailyRewardDue() {
  // Days 1 to 6 need a calendar date later than the stored one. Day 0 has no date test and waits
  // for CurrentLevel to pass 6. Any other day number is never due.
  int day = GameConfig::Day();
  int today = vx::WallClock::DateNumber(vx::WallClock::Now());
  // Calendar dates, not days of the year, so the turn of the year is a new day like any other;
  // a clock set back before the last claim finds nothing due.
  return (today > GameConfig::FirstDay() && day >= 1 && day <= 6) || (day == 0 && GameConfig::CurrentLevel() > 6);
}

// The order of the checks is the popups' priority. Each popup returns at once, so SetHomeData, and
// with it the result and the payment it schedules, waits until a later call gets past this list.
void MainMenuManager::SetElements() {
  CheckTimePackOffer();
  HomeFlags& h = Flags();
  if (GameConfig::NewSkinID() != 0 || GameConfig::NewSwordID() != 0) {
    if (GameTool::UIManager::Exists()) {
      GameTool::UIManager::Instance()->ShowPage("NewSkinPage");
      return;
    }
  }
  // Popups of this list that the scene does not carry are passed over, so the home never waits on one.
  if (GameConfig::AvailableKeys() > 2 && openChestPopup) {
    Show(openChestPopup, true);
    return;
  }
  if (h.isWordComplete && wordCompletedPopup) {
    // Cleared before the popup shows, so the next pass through this list moves on to the checks
    // below.
    h.isWordComplete = false;
    Show(wordCompletedPopup, true);
    return;
  }
  // CurrentLevel is still the level just played here, as SetHomeData has not run yet on this
  // arrival: a win on level 12 gives 12 % 6 = 0 and opens the lottery.
  if (GameConfig::CurrentLevel() % 6 == 0 && UseLevelShop() && !h.isHome && h.isWin && lotteryPopup) {
    Show(lotteryPopup, true);
    return;
  }
  if (DailyRewardDue() && dailyRewardPopup) {
    if (API::Exists()) API::Instance()->HideBanner();
    Show(dailyRewardPopup, true);
    return;
  }
  SetHomeData();
  // SetHomeData has just set CurrentLevel to the next campaign level, so this compares the level
  // about to be played: the hints start once that is 5 or more.
  if (GameConfig::CurrentLevel() < 5 || GameConfig::ShowFirstPopup() || h.isShowTutorial) return;
  if (h.isShowTutorial || !GameConfig::CanShowTutorial) h.isShowTutorial = false;
  else if (!GameConfig::TutorialClickBtnSpin() && GameConfig::CanShowTutorialSpin) {
    if (HomeSkinUI::Exists()) HomeSkinUI::Instance()->PlayAnimTutorial(1);
    GameConfig::SetTutorialClickBtnSpin(true);
  } else if (GameConfig::TutorialClickBtnGifts() || !GameConfig::CanShowTutorialGift) {
    GameConfig::SetShowFirstPopup(true);
  } else {
    if (HomeSkinUI::Exists()) HomeSkinUI::Instance()->PlayAnimTutorial(2);
    GameConfig::SetTutorialClickBtnGifts(true);
  }
}

void MainMenuManager::RestartTween(const vx::ObjectRef& r) {
  vx::GameObject* o = r.Get();
  if (!o) return;
  o->SetActive(true);
  // The pulse loops forever, so the old one must go before a new one starts, or two would drive
  // the same scale. The scale is then put back to 1, since the old tween may have stopped
  // mid-pulse.
  vx::Tweens::Kill(o->transform());
  o->transform().SetLocalScale({1, 1});
  vx::Tweens::Scale(o->transform(), 1.06f, 0.6f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo);
}

// Picks one of four outcomes: a plain visit, a replay from the level select, a first-time win or a
// loss. A later call in the same arrival skips them all through resultShown_ but still refreshes
// the next level's number below.
void MainMenuManager::SetHomeData() {
  HomeFlags& h = Flags();
  if (API::Exists()) API::Instance()->ShowBanner(BannerPosition::Bottom);
  // The level select is offered on every arrival, so a replay is always one tap away.
  Show(selectLevelBtn, true);
  int gold = winGold_;
  if (resultShown_) {
    // A popup closed: the result of this arrival is already on screen.
  } else if (h.isHome && !won_) {
    RestartTween(playButton);
    Show(levelText, false);
  } else if (h.isChooseLevelSelected) {
    // Used up here, so the flag marks a single replay. This branch leaves winCombo, the special
    // skin check and the attribution events alone: a replay does not count towards them.
    h.isChooseLevelSelected = false;
    Show(failedObject, false);
    if (won_) {
      // A replay has its own fixed threshold: 900 coins get no offer, while 950 shows "+ 1900" and
      // holds the way onward back for 3 seconds.
      if (gold > 900) {
        SetText(doubleRewardText, "+ " + std::to_string(2 * gold));
        Invoke("ActiveTapToPlay", 3.f, [this] { ActiveTapToPlay(); });
        RestartTween(doubleReward);
      } else {
        Show(doubleReward, false);
        RestartTween(playButton);
      }
      Show(completedObjects, true);
      Invoke("Activeconfetti", 1.f, [this] { Activeconfetti(); });
    } else {
      RestartTween(playButton);
    }
  } else if (won_) {
    h.winCombo += 1;
    // Must come after the increment, since it reads winCombo, and before CurrentLevel moves on,
    // since it tests the level just won.
    CheckSpecialSkin();
    int level = GameConfig::CurrentLevel();
    {
      const std::string* token = nullptr;
      switch (level) {
        case 1: token = &AttributionEventToken::lv1_completed; break;
        case 5: token = &AttributionEventToken::lv5_completed; break;
        case 10: token = &AttributionEventToken::lv10_completed; break;
        case 15: token = &AttributionEventToken::lv15_completed; break;
        case 20: token = &AttributionEventToken::lv20_completed; break;
        case 25: token = &AttributionEventToken::lv25_completed; break;
        case 30: token = &AttributionEventToken::lv30_completed; break;
      }
      if (token) AnalyticsService::TrackAttributionEvent(*token);
    }
    // The offer needs at least the remote minimum. With the fallback of 1000, a win of 999 goes
    // straight to the play button, while 1000 offers "+2000" and brings the tap-to-play button 3
    // seconds later.
    if (gold < MinCoinShowDouble()) {
      Show(doubleReward, false);
      RestartTween(playButton);
    } else if (level == MergeLevelMax() + 2) {
      Show(doubleReward, false);
      RestartTween(playButton);
    } else {
      SetText(doubleRewardText, "+" + std::to_string(2 * gold));
      RestartTween(doubleReward);
      Invoke("ActiveTapToPlay", 3.f, [this] { ActiveTapToPlay(); });
    }
    Show(completedObjects, true);
    Show(failedObject, false);
    // This delayed call also pays the win gold; removing it as mere decoration would leave the
    // payment to OnDestroy.
    Invoke("Activeconfetti", 1.f, [this] { Activeconfetti(); });
    if (GameConfig::OpenNewWord()) {
      // Told once: the next win does not announce the same word again.
      Show(unlockNewSkin, true);
      GameConfig::SetOpenNewWord(false);
    }
  } else {
    // A loss takes one off the combo instead of resetting it, so wins and losses balance out, and
    // the count can fall below zero.
    h.winCombo -= 1;
    Invoke("ActiveTapToPlay", 3.f, [this] { ActiveTapToPlay(); });
    Show(failedObject, true);
    SetText(tapToPlayButton, "PLAY");
  }
  // Set only after the branches, so the first call shows the result and later ones do not count
  // the win or start the timers again.
  resultShown_ = true;
  if (won_ && gold > 0) SetText(coinResultText, "+" + std::to_string(gold));
  // The campaign goes on from the highest unlocked level, whatever was just played: with 7
  // unlocked, replaying level 3 still leads to "Lv.8".
  int next = GameConfig::GetlevelUnlock() + 1;
  GameConfig::SetCurrentLevel(next);
  SetText(playButton, "Lv." + std::to_string(next));
  bool won = won_;
  Invoke(0.01f, [won] {
    if (HomeSkinUI::Exists()) HomeSkinUI::Instance()->DelaySetWin(won);
  });
}

void MainMenuManager::ActiveTapToPlay() {
  int next = GameConfig::GetlevelUnlock() + 1;
  Show(tapToPlayButton, true);
  SetText(tapToPlayButton, "Lv." + std::to_string(next));
  // CurrentLevel already names the next level here, unlike in the win branch of SetHomeData. With
  // MergeLevelMax at 0, the hand points at the button when level 2 comes next.
  if (GameConfig::CurrentLevel() == MergeLevelMax() + 2) Invoke("ShowHandNextLevel", 1.2f, [this] { ShowHandNextLevel(); });
}

void MainMenuManager::ShowHandNextLevel() { Show(handParentNextTut, true); }

void MainMenuManager::Activeconfetti() {
  PayWinGold();
  Sound("Win");
  Show(confetti, true);
  // CurrentLevel is the next level by now, so 11 gives 10 % 10 = 0: the condition holds when level
  // 10 is the latest one unlocked.
  if (!GameConfig::Rated() && (GameConfig::CurrentLevel() - 1) % 10 == 0)
    vx::Log::Info("In-app review requested");
}

void MainMenuManager::PayWinGold() {
  // paid_ is shared with OnDestroy, so whichever runs first pays and the other does nothing. The
  // shared flags are cleared even when there is no gold, which also stops the win from being read
  // again on the next arrival.
  if (paid_ || !won_) return;
  paid_ = true;
  // Paid once: a later arrival home finds nothing left to pay.
  HomeFlags& h = Flags();
  h.isWin = false;
  h.collectedWinGold = 0;
  if (winGold_ > 0) Presenter()->ShowItemsUI(ItemType::Coin, 10, winGold_);
}

void MainMenuManager::OnDestroy() {
  // Left before the coins flew: they are the player's all the same.
  if (won_ && !paid_ && winGold_ > 0) {
    paid_ = true;
    GameConfig::SetGold(GameConfig::Gold() + float(winGold_));
    Flags().isWin = false;
    Flags().collectedWinGold = 0;
  }
}

void MainMenuManager::CheckSpecialSkin() {
  HomeFlags& h = Flags();
  bool unowned = false;
  // Stops at the first skin from 0 to 16 that is not unlocked; with all of them owned there is
  // nothing to offer.
  for (int i = 0; i <= 16 && !unowned; ++i) unowned = !GameConfig::IsUnlockedSkin(i);
  int level = GameConfig::CurrentLevel();
  // Needs a combo of at least 3 and skips levels such as 12 (12 % 6 = 0, a lottery level) and 14
  // (14 % 10 = 4). Showing the popup resets the combo, while a skipped level keeps it for the next
  // win.
  if (h.winCombo > 2 && unowned && level % 6 != 0 && level % 10 != 4) {
    h.winCombo = 0;
    Show(specialSkin, true);
  }
}

void MainMenuManager::CheckTimePackOffer() {
  const float full = float(GameConfig::TimeTotalSpecial) * 3600.f;
  std::time_t now = vx::WallClock::Now(), start = 0;
  // Stays at -1 when no start is stored or its text does not parse, which falls through to a fresh
  // offer below.
  float remain = -1;
  if (!GameConfig::TimePackOffer().empty() && vx::WallClock::Parse(GameConfig::TimePackOffer(), start))
    remain = full - float(std::difftime(now, start));
  // A start in the future (a clock set back) restarts the offer rather than stretching it.
  if (remain > 60.f && remain <= full) {
    timeRemaining = remain;
  } else {
    GameConfig::SetTimePackOffer(vx::WallClock::Text(now));
    timeRemaining = full;
  }
  // This method can run again on the same arrival; a second countdown beside the first would take
  // two seconds off timeRemaining every second.
  if (packRoutine_) StopCoroutine(packRoutine_);
  packRoutine_ = StartCoroutine(PackCountdown());
}

vx::Routine MainMenuManager::PackCountdown() {
  const float full = float(GameConfig::TimeTotalSpecial) * 3600.f;
  for (;;) {
    int t = std::max(0, int(timeRemaining));
    char buf[24];
    // 5400 seconds show as "01h 30m"; the seconds are dropped.
    std::snprintf(buf, sizeof buf, "%02dh %02dm", t / 3600, (t % 3600) / 60);
    SetText(timePackOfferText, buf);
    SetText(timePackOfferTextOnPanel, buf);
    timeRemaining -= 1.f;
    // The offer renews itself before it reaches zero. The new start is stored as well, so the next
    // CheckTimePackOffer continues from the same moment.
    if (timeRemaining <= 60.f) {
      GameConfig::SetTimePackOffer(vx::WallClock::Text(vx::WallClock::Now()));
      timeRemaining = full;
    }
    co_await vx::WaitForSeconds(1.f);
  }
}

void MainMenuManager::PlayGame() {
  // A second tap, or a load already under way, must not start another scene. leaving_ is set only
  // once a load is certain, so an unplayable level leaves the buttons working.
  if (leaving_ || SceneMgr::isLoading) return;
  HomeFlags& h = Flags();
  h.isWin = false;
  h.isHome = false;
  int level = GameConfig::CurrentLevel();
  if (LevelPlayable(level)) {
    leaving_ = true;
    Sound("button");
    SceneMgr::LoadScene(level);
    return;
  }
  ToastMgr::Instance()->Show("Comming Soon");
  Show(selectLevelBtn, true);
  Show(tapToPlayButton, false);
}

void MainMenuManager::GoMode(const std::string& scene) {
  if (leaving_ || SceneMgr::isLoading) return;
  if (!vx::Engine::Current().SceneExists(scene)) {
    vx::Log::Warning("MainMenuManager: scene '" + scene + "' is not in this build");
    return;
  }
  leaving_ = true;
  Flags().isHome = false;
  Sound("button");
  SceneMgr::LoadSceneWithName(scene);
}

void MainMenuManager::PlayStickClashMode() {
  vx::SettingsStore::Current().SetInt(GameConfig::kKeyArenaPlayed, 1);
  GoMode("Arena");
}
void MainMenuManager::PlayTsunamiMode() { GoMode(SceneMgr::nameSceneTsunami); }
void MainMenuManager::PlayTowerMode() { GoMode("ArenaTower"); }

void MainMenuManager::GetCoinsAds() {
  // The reward may come after the home screen is gone, so the callback holds a Ref and checks it
  // before paying. The other video buttons follow the same pattern.
  gate_.Ask(RewardID::CoinInHome, [life = vx::Ref<MainMenuManager>(this)] {
    if (life) Presenter()->ShowItemsUI(ItemType::Coin, 10, RequestCoinCount());
  });
}

void MainMenuManager::GetHeartAds() {
  gate_.Ask(RewardID::LiveInHome, [life = vx::Ref<MainMenuManager>(this)] {
    if (life) Presenter()->ShowItemsUI(ItemType::Heart, GameConfig::HeartAdReward, GameConfig::HeartAdReward);
  });
}

void MainMenuManager::GetMagnetAds() {
  // Two videos in a row; only the second pays.
  vx::Ref<MainMenuManager> life(this);
  gate_.Ask(RewardID::MagnetInHome, [life] {
    // Checked again between the two videos, because the second request needs this object's gate_.
    MainMenuManager* m = life.Get();
    if (!m) return;
    m->gate_.Ask(RewardID::MagnetInHome, [life] {
      if (life) Presenter()->ShowItemsUI(ItemType::Magnet, 1, int(RemoteMagnetTime()));
    });
  });
}

void MainMenuManager::SkipLevelAds() {
  gate_.Ask(RewardID::SkipInHome, [life = vx::Ref<MainMenuManager>(this)] {
    MainMenuManager* m = life.Get();
    if (!m) return;
    int level = GameConfig::CurrentLevel();
    AnalyticsService::LogEvent("Lv_Com" + std::to_string(level));
    // The skipped level counts as unlocked before the next one starts: skipping 8 stores 8, sets
    // CurrentLevel to 9 and PlayGame loads 9.
    GameConfig::SetLevelUnLock(level);
    GameConfig::SetCurrentLevel(level + 1);
    m->PlayGame();
  });
}

void MainMenuManager::DoubleRewardAds() {
  if (doubled_) return;
  gate_.Ask(RewardID::X2Bonus, [life = vx::Ref<MainMenuManager>(this)] {
    MainMenuManager* m = life.Get();
    // Tested again here because two taps could both have asked for a video before the first reward
    // arrived.
    if (!m || m->doubled_) return;
    m->doubled_ = true;
    m->RestartTween(m->playButton);
    // Without this the 3-second timer could still bring up the tap-to-play button beside the play
    // button just shown.
    m->CancelInvoke("ActiveTapToPlay");
    Show(m->tapToPlayButton, false);
    Show(m->doubleReward, false);
    Show(m->handParentNextTut, false);
    Presenter()->ShowItemsUI(ItemType::Coin, 10, 2 * m->winGold_);
  });
}

void MainMenuManager::OpenSpecialPack() {
  Sound("button");
  // The same popup CheckSpecialSkin opens after a run of wins, here without its conditions.
  Show(specialSkin, true);
}

void MainMenuManager::OpenURL(const std::string& url) {
  vx::UrlOpener::Open(url);
}
