/*
 * Runs the duel's screen: it shows the numbers stored in GameConfig and turns button presses into
 * upgrades, fights and the way home. Start wires the buttons, measures the health bars and
 * registers the event handlers that react to level, coin and outcome changes. The fight button
 * plays a short flight and then calls GameStickClashManager::Fight, while ChangeHealthBar drains
 * the bars in two coroutines. A won level or a loss brings up the result panel three seconds
 * later, and SetWithNextLevel undoes what the fight did to the screen. fightPressed_ and
 * waitingForAd_ keep upgrades, videos and fights from overlapping.
 */
#include "modes/duel/stick_clash_ui_manager.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/duel/duel_ui.h"
#include "modes/duel/game_stick_clash_manager.h"
#include "modes/duel/stick_clash_fighters.h"
#include "platform/clock.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel_clips.h"
#include "platform/ui/ui_rect.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(StickClashUIManager)

using GameTool::EventCallback;
using GameTool::EventDispatcher;
using namespace duelui;

void StickClashUIManager::Fields(vx::FieldVisitor& f) {
  f("levelGameText", levelGameText);
  f("stepGameText", stepGameText);
  f("characterStrengthText", characterStrengthText);
  f("enemyStrengthText", enemyStrengthText);
  f("enemyStrengthInfoText", enemyStrengthInfoText);
  f("characterStrengthInfoText", characterStrengthInfoText);
  f("characterLevelText", characterLevelText);
  f("enemyLevelText", enemyLevelText);
  f("fightButton", fightButton);
  f("upgradeButton", upgradeButton);
  f("upgradeWithAdsButton", upgradeWithAdsButton);
  f("homeButton", homeButton);
  f("gamePlayPanel", gamePlayPanel);
  f("upgradePanel", upgradePanel);
  f("characterInfoObj", characterInfoObj);
  f("enemyInfoObj", enemyInfoObj);
  f("upgradeValueText", upgradeValueText);
  f("upgradeDameNextValueText", upgradeDameNextValueText);
  f("healthBarObj", healthBarObj);
  f("resultPanel", resultPanel);
  f("coinRequestPanel", coinRequestPanel);
  f("coinRequestVideoButton", coinRequestVideoButton);
  f("coinRequestValueText", coinRequestValueText);
  f("coinRequestCloseButton", coinRequestCloseButton);
  f("playerHealthBarFillRect", playerHealthBarFillRect);
  f("enemyHealthBarFillRect", enemyHealthBarFillRect);
  f("grayButtonSprite", grayButtonSprite);
  f("blueButtonSprite", blueButtonSprite);
  f("note", note);
  f("arrowNote", arrowNote);
  f("handAttack", handAttack);
  f("handUpgrade", handUpgrade);
  f("coinText", coinText);
  f("playerFireSke", playerFireSke);
  f("playerIceSke", playerIceSke);
  f("creepSke", creepSke);
  f("bossSke", bossSke);
}

// Uses the service's remote value, or the default built into GameRemote when there is no service,
// so a price is available either way.
float StickClashUIManager::ArenaUpgradePrice() {
  return API::Exists() ? API::Instance()->gameRemote.ArenaUpgradePrice : GameRemote{}.ArenaUpgradePrice;
}

int StickClashUIManager::RequestCoinCount() {
  return int(API::Exists() ? API::Instance()->gameRemote.RequestCoinCount : GameRemote{}.RequestCoinCount);
}

void StickClashUIManager::Start() {
  if (API::Exists()) API::Instance()->ShowBanner(BannerPosition::Top);
  OnClick(fightButton, [this] { FightButtonClick(); });
  OnClick(upgradeButton, [this] { UpgradeButtonClick(false); });
  OnClick(upgradeWithAdsButton, [this] { UpgradeButtonClick(true); });
  OnClick(homeButton, [this] { HomeBtnClick(); });
  OnClick(coinRequestVideoButton, [this] { CoinRequestVideoClick(); });
  OnClick(coinRequestCloseButton, [this] { CloseCoinRequest(); });
  // Bobs the arrow between its starting height and -30 without end. Only y is tweened, which
  // leaves x free for UpdateLevelProgress to move the arrow to the current dot.
  if (auto* r = RectOf(arrowNote)) {
    arrowTween_ = vx::Tweens::To([r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, -30.f,
                                 0.5f, r)
                      .SetEase(vx::Ease::Linear)
                      .SetLoops(-1, vx::LoopType::Yoyo);
  }
  RefreshAllTexts();
  // The full size and resting place are taken before any fight drains the bars. ChangeHealthBar
  // uses this width as a full bar, and ResetHealthBar restores both values.
  if (auto* r = RectOf(playerHealthBarFillRect)) {
    sizeHealthBarFill = r->sizeDelta;
    startPosHealthBarFill = r->anchoredPosition;
  }
  UpdateLevelProgress();
  UpdateUpgradeWithCoinButton();
  // Called by hand so that the info panels already sit above the fighters when the screen first
  // appears.
  LateUpdate();
  SetActive(healthBarObj, false);
  SetActive(coinRequestPanel, false);
  CheckTutorial();
  if (vx::GameObject* b = fightButton.Get()) {
    vx::Transform& t = b->transform();
    fightPulse_ = vx::Tweens::Scale(t, t.localScale() * 1.06f, 0.6f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo);
  }
  RegisterHandlers(true);
}

void StickClashUIManager::OnDisable() { RegisterHandlers(false); }

// One list serves both registering and removing, so the two can't drift apart: an event added here
// is also removed. The flag makes a repeated call with the same value do nothing.
void StickClashUIManager::RegisterHandlers(bool on) {
  if (on == registered_) return;
  registered_ = on;
  auto apply = [on](EventID id, EventCallback cb) {
    if (on) EventDispatcher::RegisterListener(id, cb);
    else EventDispatcher::RemoveListener(id, cb);
  };
  apply(EventID::UpdateStickClashModeGameLevel, EventCallback::Bind(this, &StickClashUIManager::OnGameLevel));
  apply(EventID::UpdateStickClashModeCharacterLevel, EventCallback::Bind(this, &StickClashUIManager::OnCharacterLevel));
  apply(EventID::UpdateStickClashModeEnemyLevel, EventCallback::Bind(this, &StickClashUIManager::OnEnemyLevel));
  // A won level and a loss share one handler, as the result panel works out for itself which of
  // them happened.
  apply(EventID::StickClashModeWinLevel, EventCallback::Bind(this, &StickClashUIManager::OnResultDue));
  apply(EventID::StickClashModeLose, EventCallback::Bind(this, &StickClashUIManager::OnResultDue));
  apply(EventID::StickClashModeNextLevel, EventCallback::Bind(this, &StickClashUIManager::OnNextLevel));
  apply(EventID::StickClashModeNextStep, EventCallback::Bind(this, &StickClashUIManager::OnNextStep));
  apply(EventID::StickClashModeReplayLevel, EventCallback::Bind(this, &StickClashUIManager::OnReplay));
  apply(EventID::UpdateCoin, EventCallback::Bind(this, &StickClashUIManager::OnUpdateCoin));
}

void StickClashUIManager::RefreshAllTexts() {
  UpdateGameLevelInfoText();
  UpdateCharacterInfoText();
  UpdatatEnemyInfoText();
  UpdateUpgradeValueText();
  UpdateDameUpgradeNextValueText();
  UpdateCoinText();
}

// Gold is a float and the cast drops its fraction, so 12.7 shows as 12.
void StickClashUIManager::UpdateCoinText() { SetText(coinText, std::to_string(long(GameConfig::Gold()))); }

void StickClashUIManager::UpdateGameLevelInfoText() {
  SetText(levelGameText, "Lv." + std::to_string(GameConfig::StickClashCurrentLevel()));
  SetText(stepGameText, "Step " + std::to_string(GameConfig::StickClashCurrentStepOfLevel()));
}

void StickClashUIManager::UpdateCharacterInfoText() {
  SetText(characterLevelText, "Level: " + std::to_string(GameConfig::StickClashCharacterLevel()));
  std::string s = std::to_string(GameConfig::StickClashCharacterStrength());
  SetText(characterStrengthText, s);
  SetText(characterStrengthInfoText, s);
}

// Also redraws the portraits, so a new enemy's numbers and its picture change together.
void StickClashUIManager::UpdatatEnemyInfoText() {
  SetText(enemyLevelText, "Level: " + std::to_string(GameConfig::StickClashEnemyLevel()));
  std::string s = std::to_string(GameConfig::StickClashEnemyStrength());
  SetText(enemyStrengthText, s);
  SetText(enemyStrengthInfoText, s);
  UpdatePortraits();
}

// Puts the worn skins on the four portraits. The skin prefix comes from the fighter in the scene
// and the number from GameConfig, so without a manager the portraits stay as they are.
void StickClashUIManager::UpdatePortraits() {
  auto wear = [](const vx::ObjectRef& portrait, const StickClashAnimationBase* fighter, int number) {
    auto* s = portrait ? portrait->GetComponent<vx::SkeletonAnimation>() : nullptr;
    if (!s || !fighter) return;
    std::string skin = fighter->skinPrefix + std::to_string(number);
    s->SetCombinedSkin(skin, {skin});
  };
  auto* m = GameStickClashManager::Exists() ? GameStickClashManager::Instance() : nullptr;
  if (!m) return;
  auto anim = [](vx::Component* c) { return c ? c->GetComponent<StickClashAnimationBase>() : nullptr; };
  wear(playerFireSke, anim(m->characterBoyController()), GameConfig::SelectedSkin());
  wear(playerIceSke, anim(m->characterGirlController()), GameConfig::SelectedSkin());
  // The boss belongs to the last step of a level and the creep to the steps before it. Exactly one
  // of the two portraits is active.
  bool boss = GameConfig::StickClashCurrentStepOfLevel() >= GameConfig::MaxStepOfLevel;
  SetActive(creepSke, !boss);
  SetActive(bossSke, boss);
  if (boss) wear(bossSke, anim(m->bossController()), GameConfig::StickClashBossSkinSelectedID());
  else wear(creepSke, anim(m->enemyController()), GameConfig::StickClashCreepSkinSelectedID());
}

// The first upgrade is free. TutorialUpgrade turns true once an upgrade has been made, and from
// then on the price is shown.
void StickClashUIManager::UpdateUpgradeValueText() {
  SetText(upgradeValueText, GameConfig::TutorialUpgrade() ? FloatText(ArenaUpgradePrice()) : "FREE");
}

void StickClashUIManager::UpdateDameUpgradeNextValueText() {
  SetText(upgradeDameNextValueText, "+ " + std::to_string(GameConfig::StickClashCharacterCurrentDameUpgrade()) + " DMG");
}

// Two flags give three stages. Before the first attack the upgrade panel is hidden and the hand
// points at the fight button. After it the panel opens, with the hand on the upgrade until one has
// been made. From then on neither hand shows.
void StickClashUIManager::CheckTutorial() {
  if (!GameConfig::TutorialAttack()) {
    SetActive(upgradePanel, false);
    SetActive(handAttack, true);
    SetActive(handUpgrade, false);
    return;
  }
  SetActive(upgradePanel, true);
  SetActive(handAttack, false);
  SetActive(handUpgrade, !GameConfig::TutorialUpgrade());
}

// Steps count from 1 and dots from 0. On step 3, dots 0 and 1 are filled, dot 2 is filled, pulses
// and gets the arrow, and the later ones are empty.
void StickClashUIManager::UpdateLevelProgress() {
  int s = GameConfig::StickClashCurrentStepOfLevel();
  // Stopped before the scales are reset, or the old pulse would go on resizing a dot that is no
  // longer current.
  dotPulse_.Kill();
  for (size_t i = 0; i < note.size(); ++i) {
    vx::GameObject* dot = note[i].Get();
    if (!dot) continue;
    vx::Transform* fill = dot->transform().Find("Fill");
    int index = int(i);
    dot->transform().SetLocalScale({1, 1});
    if (index > s - 1) {
      if (fill) fill->gameObject().SetActive(false);
    } else if (index == s - 1) {
      if (fill) fill->gameObject().SetActive(true);
      dotPulse_ = vx::Tweens::Scale(dot->transform(), 1.25f, 0.5f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo);
      if (auto* arrow = RectOf(arrowNote))
        if (auto* r = dot->GetComponent<vx::UIRect>()) arrow->anchoredPosition.x = r->anchoredPosition.x;
    } else if (fill) {
      fill->gameObject().SetActive(true);
    }
  }
}

// Colours the coin upgrade button by whether it can be paid for. It pulses only when it can.
void StickClashUIManager::UpdateUpgradeWithCoinButton() {
  auto* b = ButtonOf(upgradeButton);
  if (!b) return;
  // While the first upgrade is still free, the button counts as affordable with no gold at all.
  bool poor = GameConfig::TutorialUpgrade() && GameConfig::Gold() < ArenaUpgradePrice();
  // Despite their names, the two sprite fields are used as colours.
  b->normalColor = poor ? grayButtonSprite : blueButtonSprite;
  b->pressedColor = b->normalColor.Darker(0.8f);
  upgradePulse_.Kill();
  vx::Transform& t = upgradeButton->transform();
  // A killed pulse can stop at any size, so the scale goes back to 1 before the next one starts
  // from it.
  t.SetLocalScale({1, 1});
  if (!poor) upgradePulse_ = vx::Tweens::Scale(t, 1.05f, 0.5f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo);
}

// Keeps the info panels above the fighters, after their updates have moved them in this frame. The
// heroes share one panel, which follows the girl.
void StickClashUIManager::LateUpdate() {
  auto* m = GameStickClashManager::Exists() ? GameStickClashManager::Instance() : nullptr;
  if (!m) return;
  auto follow = [](const vx::ObjectRef& panel, vx::GameObject* fighter, vx::Vec2 offset) {
    auto* r = RectOf(panel);
    if (!r || !fighter) return;
    r->anchoredPosition = WorldToScreen(fighter->transform().position() + offset);
  };
  follow(characterInfoObj, m->characterGirl.Get(), {0, 3});
  if (auto* e = m->activeEnemy()) {
    follow(enemyInfoObj, &e->gameObject(), {0, 3.3f});
    // The panel goes with a beaten enemy as it fades away, and comes back with the next one.
    auto* anim = e->enemyAnimationController();
    // A new enemy starts its fade near zero alpha, so an enemy that is fading in counts as seen.
    // An enemy without an animation controller does too.
    bool seen = !anim || anim->alphaSkeleton > 0.05f || anim->fadeInAlpha;
    if (IsActive(gamePlayPanel) && enemyInfoObj && enemyInfoObj->activeSelf() != seen) SetActive(enemyInfoObj, seen);
  }
}

// Locks the controls, flies the fight icon up to the health bars and starts the fight when it
// arrives, about 1.2 seconds after the press.
void StickClashUIManager::FightButtonClick() {
  auto* b = ButtonOf(fightButton);
  // An upgrade video still out could change the heroes' strength after the outcome is set.
  if (fightPressed_ || waitingForAd_ || !b || !b->IsInteractable()) return;
  // Stays set until SetWithNextLevel, which also blocks upgrades for the length of the fight.
  fightPressed_ = true;
  GameTool::AudioManager::Instance()->Shot("StartAttack");
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::FightStickClash);
  SetActive(upgradePanel, false);
  SetActive(handAttack, false);
  SetActive(handUpgrade, false);
  SetActive(levelGameText, false);
  b->interactable = false;
  vx::Transform& t = fightButton->transform();
  fightPulse_.Kill();
  // The icon's "click": a quick punch before it flies up to the bars.
  t.SetLocalScale({0.7f, 0.7f});
  // Two yoyo loops go from 0.7 to 0.8 and back in 0.3 seconds, so the punch is over before the
  // delayed shrink begins at one second.
  vx::Tweens::Scale(t, 0.8f, 0.15f).SetEase(vx::Ease::OutQuad).SetLoops(2, vx::LoopType::Yoyo);
  auto* rect = RectOf(fightButton);
  auto* bars = RectOf(healthBarObj);
  float dy = 0;
  // The vertical gap between the two centres on screen: with the bars at 900 and the icon at 300,
  // the icon rises by 600. Its x stays the same.
  if (rect && bars) dy = bars->ScreenRect().Center().y - rect->ScreenRect().Center().y;
  vx::Vec2 to = rect ? rect->anchoredPosition + vx::Vec2{0, dy} : vx::Vec2{};
  vx::Tweens::Scale(t, 0.25f, 0.2f).SetEase(vx::Ease::Linear).SetDelay(1.f);
  // Without a rect there is nothing to fly, but an empty delayed call of the same length still
  // completes and starts the fight.
  auto fly = rect ? vx::Tweens::AnchorPos(*rect, to, 0.2f) : vx::Tweens::DelayedCall(0.2f, [] {}, this);
  fly.SetEase(vx::Ease::Linear).SetDelay(1.f).OnComplete([this] {
    // The icon gives way to the bars before Fight is called, so they are on screen when the fight
    // begins.
    SetActive(fightButton, false);
    SetActive(healthBarObj, true);
    GameStickClashManager::Instance()->Fight();
  });
}

// The last step of every successful upgrade. It must come after SetTutorialUpgrade, or
// CheckTutorial would still show the upgrade hand.
void StickClashUIManager::AfterUpgrade() {
  CheckTutorial();
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
}

// An upgrade is paid with a video, with coins, or with nothing the first time. All three raise the
// strength through the manager's Upgrade and end in AfterUpgrade while this screen exists.
void StickClashUIManager::UpgradeButtonClick(bool isAds) {
  if (waitingForAd_ || fightPressed_) return;
  if (isAds) {
    AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::UpgradeWithAds);
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::StickClashUpgrade);
    if (!API::Exists()) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::StickClashUpgrade);
      return;
    }
    waitingForAd_ = true;
    vx::Ref<StickClashUIManager> self(this);
    API::Instance()->ShowReward([self](bool watched) {
      StickClashUIManager* ui = self.Get();
      if (ui) ui->waitingForAd_ = false;
      if (!watched) {
        AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::StickClashUpgrade);
        return;
      }
      AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::StickClashUpgrade);
      // The upgrade was earned by watching, so it is applied even if this screen has gone. Only
      // the refresh below needs the screen.
      GameStickClashManager::Instance()->Upgrade(1, false);
      // A first upgrade made through a video also uses up the free one, which is why the price
      // text is refreshed here.
      GameConfig::SetTutorialUpgrade(true);
      if (!ui) return;
      ui->UpdateUpgradeValueText();
      ui->AfterUpgrade();
    });
    return;
  }
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::UpgradeWithCoin);
  if (GameConfig::TutorialUpgrade()) {
    float price = ArenaUpgradePrice();
    // Having exactly the price is enough: 100 gold buys an upgrade at 100 and leaves 0. With less,
    // nothing is taken and the coin request opens instead.
    if (GameConfig::Gold() < price) {
      SetActive(coinRequestPanel, true);
      if (auto* clips = coinRequestPanel->GetComponentInChildren<vx::UIPanelClips>()) clips->Play(clips->showClip);
      SetText(coinRequestValueText, PlusText(RequestCoinCount()));
      return;
    }
    GameConfig::SetGold(GameConfig::Gold() - price);
    GameStickClashManager::Instance()->Upgrade(1, false);
    GameConfig::SetTutorialUpgrade(true);
  } else {
    GameStickClashManager::Instance()->Upgrade(1, false);
    GameConfig::SetTutorialUpgrade(true);
    // Only the free upgrade changes this text, from "FREE" to the price. A paid one leaves it as
    // it was.
    UpdateUpgradeValueText();
  }
  AfterUpgrade();
}

void StickClashUIManager::CoinRequestVideoClick() {
  if (waitingForAd_) return;
  AnalyticsService::ButtonClick(ChannelID::RequestCoin, ButtonID::CoinInRequest);
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::CoinInRequest);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::CoinInRequest);
    return;
  }
  waitingForAd_ = true;
  vx::Ref<StickClashUIManager> self(this);
  API::Instance()->ShowReward([self](bool watched) {
    StickClashUIManager* ui = self.Get();
    // Must come down before CloseCoinRequest below, which refuses to close while a video is out.
    if (ui) ui->waitingForAd_ = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::CoinInRequest);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::CoinInRequest);
    // Paid before the check for the screen, so a watched video counts even if the player has left.
    GameConfig::SetGold(GameConfig::Gold() + float(RequestCoinCount()));
    if (!ui) return;
    ui->CloseCoinRequest();
    GameTool::EventDispatcherExtension::PostEvent(ui, EventID::UpdateCoin);
  });
}

void StickClashUIManager::CloseCoinRequest() {
  if (waitingForAd_) return;
  SetActive(coinRequestPanel, false);
}

// Works out how much width each bar loses and starts both drains over the manager's timeCheckWin.
// Despite their names, the two currentSizeDelta fields hold the width to take away, not the width
// that remains.
void StickClashUIManager::ChangeHealthBar() {
  auto* m = GameStickClashManager::Instance();
  countChangePlayerHealthBar = countChangeEnemyHealthBar = 0;
  maxCountChangeHealthBar = vx::Random::Range(4, 6);
  float w = sizeHealthBarFill.x;
  float c = float(m->characterStrength), e = float(m->enemyStrength);
  if (c < e) {
    currentSizeDeltaPlayerHealthBar = w;
    // The weaker side loses its whole bar and the stronger one the share that matches the other's
    // strength. With a width of 200 and strengths of 30 against 40, the heroes lose 200, the enemy
    // loses 150 and keeps 50, and percentFill is 25.
    currentSizeDeltaEnemyHealthBar = e > 0 ? w - w * (e - c) / e : w;
    percentFill = e > 0 ? (e - c) / e * 100.f : 0.f;
  } else {
    // Equal strengths also land here: the difference is 0, so both bars drain completely and
    // percentFill is 0. The check for zero strength avoids a division by zero.
    currentSizeDeltaEnemyHealthBar = w;
    currentSizeDeltaPlayerHealthBar = c > 0 ? w - w * (c - e) / c : w;
    percentFill = c > 0 ? (c - e) / c * 100.f : 0.f;
  }
  // A drain still running from an earlier call would take width from the same fill as the new one.
  StopCoroutine(playerBar_);
  StopCoroutine(enemyBar_);
  playerBar_ = StartCoroutine(PlayerBar(m->timeCheckWin));
  enemyBar_ = StartCoroutine(EnemyBar(m->timeCheckWin));
}

// Turns false once the last chunks have been started, though their 0.2 second tweens may still be
// playing.
bool StickClashUIManager::barsRunning() const { return IsRoutineRunning(playerBar_) || IsRoutineRunning(enemyBar_); }

namespace {
// What a chunk takes: a random share of what is left, all of it on the last one.
float Chunk(int index, int count, float left) {
  // Giving the last chunk everything that is left makes the chunks add up to the planned loss,
  // whatever the random shares were.
  if (index >= count) return left;
  return left * vx::Random::Range(0.1f, 0.5f);
}
}  // namespace

// Takes the heroes' loss off in uneven chunks at even intervals. Five chunks over 2.5 seconds
// start 0.5 seconds apart, the last one at 2.0.
vx::Routine StickClashUIManager::PlayerBar(float seconds) {
  float left = currentSizeDeltaPlayerHealthBar;
  // At least one chunk, which also keeps the division of the time below from being by zero.
  int m = std::max(1, maxCountChangeHealthBar);
  for (int i = 1; i <= m; ++i) {
    countChangePlayerHealthBar = i;
    float d = Chunk(i, m, left);
    left -= d;
    if (auto* r = RectOf(playerHealthBarFillRect)) {
      // Each target is measured from the fill's present size, so the previous 0.2 second tween has
      // to be finished by then for the total to come out right.
      vx::Vec2 size = r->sizeDelta - vx::Vec2{d, 0};
      // The heroes' fill moves left by as much as it narrows. The enemy's fill in EnemyBar only
      // narrows.
      vx::Vec2 pos = r->anchoredPosition - vx::Vec2{d, 0};
      vx::Tweens::Size(*r, size, 0.2f).SetEase(vx::Ease::OutSine);
      vx::Tweens::AnchorPos(*r, pos, 0.2f).SetEase(vx::Ease::OutSine);
    }
    if (i < m) co_await vx::WaitForSeconds(seconds / float(m));
  }
}

vx::Routine StickClashUIManager::EnemyBar(float seconds) {
  float left = currentSizeDeltaEnemyHealthBar;
  int m = std::max(1, maxCountChangeHealthBar);
  for (int i = 1; i <= m; ++i) {
    countChangeEnemyHealthBar = i;
    float d = Chunk(i, m, left);
    left -= d;
    if (auto* r = RectOf(enemyHealthBarFillRect))
      vx::Tweens::Size(*r, r->sizeDelta - vx::Vec2{d, 0}, 0.2f).SetEase(vx::Ease::OutSine);
    // No wait follows the last chunk, so the routine ends as soon as that one has started.
    if (i < m) co_await vx::WaitForSeconds(seconds / float(m));
  }
}

// Refills both bars. The coroutines stop first, since a live one could start a new tween on a bar
// that has just been reset.
void StickClashUIManager::ResetHealthBar() {
  StopCoroutine(playerBar_);
  StopCoroutine(enemyBar_);
  for (auto* ref : {&playerHealthBarFillRect, &enemyHealthBarFillRect})
    if (auto* r = RectOf(*ref)) {
      // A tween still running would overwrite the restored size in the next frame.
      vx::Tweens::Kill(r);
      r->sizeDelta = sizeHealthBarFill;
      // The enemy's fill keeps its own place; only the heroes' fill slides.
      if (ref == &playerHealthBarFillRect) r->anchoredPosition = startPosHealthBarFill;
    }
}

void StickClashUIManager::OnResultDue(vx::Component*, const GameTool::EventParam&) {
  // A second outcome event restarts the three second wait, so the panel is shown once and not
  // twice.
  CancelInvoke("ShowResult");
  Invoke("ShowResult", 3.f, [this] { ShowResult(); });
}

// The coin request is closed as well, in case it was left open. Activating the result panel comes
// last, and its own OnEnable then builds the result.
void StickClashUIManager::ShowResult() {
  SetActive(gamePlayPanel, false);
  SetActive(coinRequestPanel, false);
  SetActive(resultPanel, true);
}

// Brings the screen back to its state before a fight: fresh texts, full but hidden bars, and a
// fight button that can be pressed again.
void StickClashUIManager::SetWithNextLevel() {
  RefreshAllTexts();
  ResetHealthBar();
  SetActive(healthBarObj, false);
  SetActive(levelGameText, true);
  CheckTutorial();
  SetActive(fightButton, true);
  // Both locks set by FightButtonClick have to be lifted, as either of them alone would still
  // block the press.
  fightPressed_ = false;
  if (auto* b = ButtonOf(fightButton)) b->interactable = true;
  if (vx::GameObject* icon = fightButton.Get()) {
    // Leftover scale and flight tweens are ended before the icon is put back, or they would pull
    // it away again.
    vx::Tweens::Kill(icon->transform());
    if (auto* r = RectOf(fightButton)) {
      vx::Tweens::Kill(r);
      r->anchoredPosition = {0, -150};
    }
    // The pulse starts from 0.7, so its peak is 0.7 times 1.06, or 0.742.
    icon->transform().SetLocalScale({0.7f, 0.7f});
    fightPulse_ = vx::Tweens::Scale(icon->transform(), 0.7f * 1.06f, 0.6f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo);
  }
  SetActive(resultPanel, false);
  SetActive(gamePlayPanel, true);
  UpdateUpgradeWithCoinButton();
}

// Ignored while a video is out, so the scene isn't left in the middle of a reward. The duel, the
// coroutines and the timers are stopped before GoHome, so none of them acts during the scene
// change.
void StickClashUIManager::HomeBtnClick() {
  if (SceneMgr::isLoading || leaving_ || waitingForAd_) return;
  leaving_ = true;
  if (GameStickClashManager::Exists()) GameStickClashManager::Instance()->StopAll();
  StopAllCoroutines();
  CancelInvoke();
  vx::Time::timeScale = 1;
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::GoHome);
  GoHome();
}
