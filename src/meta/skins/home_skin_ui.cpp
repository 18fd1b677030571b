/*
 * Drives the home screen's hero pair and buttons from one browsing index, which stays apart from
 * the worn skin until the player wears or gets one. Button handlers change the index or the stored
 * config, and ShowSkin redraws heroes and buttons, either called directly or through the
 * UpdateShopSkin and UpdateCoin events. Trying and getting a skin pass through the rewarded gate,
 * so their effects happen in a callback. A coroutine counts down to the next spin and is restarted
 * whenever the dots are refreshed.
 */
#include "meta/skins/home_skin_ui.h"
#include "meta/skins/home_store.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/skins/skin_catalogue.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/wall_clock.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/mix_skin_manager.h"
#include "services/analytics_service.h"

VX_REGISTER_COMPONENT(HomeSkinUI)

using namespace homeui;
using GameTool::EventCallback;
using GameTool::EventDispatcher;

namespace {
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
void OpenPage(const std::string& name) {
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowPage(name);
}
}  // namespace

void HomeSkinUI::Fields(vx::FieldVisitor& f) {
  f("BuyButton", BuyButton);
  f("TryButton", TryButton);
  f("GetButton", GetButton);
  f("SelectButton", SelectButton);
  f("previousButton", previousButton);
  f("nextButton", nextButton);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("skinShopButton", skinShopButton);
  f("skinShopNotif", skinShopNotif);
  f("spinButton", spinButton);
  f("spinNotif", spinNotif);
  f("giftButton", giftButton);
  f("selectLevelButton", selectLevelButton);
}

void HomeSkinUI::Awake() {
  if (!CheckInstance()) return;
  OnClick(nextButton, this, &HomeSkinUI::NextClick);
  OnClick(previousButton, this, &HomeSkinUI::PreviousClick);
  OnClick(BuyButton, this, &HomeSkinUI::BuyClick);
  OnClick(TryButton, this, &HomeSkinUI::TryClick);
  OnClick(GetButton, this, &HomeSkinUI::GetClick);
  OnClick(SelectButton, this, &HomeSkinUI::SelectSkinClick);
  OnClick(spinButton, this, &HomeSkinUI::SpinButtonClick);
  OnClick(giftButton, this, &HomeSkinUI::GiftButtonClick);
  OnClick(skinShopButton, this, &HomeSkinUI::ShopButtonClick);
  OnClick(selectLevelButton, this, &HomeSkinUI::LevelSelectClick);
}

void HomeSkinUI::OnEnable() {
  // Skin 0 and weapon 0 are what a trial falls back to when the worn item is not owned; unlocking
  // them here keeps that fallback owned.
  GameConfig::UnlockSkin(0);
  GameConfig::UnlockWeapon(0);
  // Back home: a trial worn for the last level is over.
  SkinCatalogue::EndTrials();
  // Read after EndTrials, which may have put the remembered skin back. Read earlier, the browser
  // would open on the trial skin.
  index_ = GameConfig::SelectedSkin();
  if (index_ < 0 || index_ > GameConfig::numberSkin) index_ = std::clamp(index_, 0, 17);
  ShowSkin();
  // An event posted by EndTrials above comes before this registration, so the direct ShowSkin call
  // is what draws the first state. The flag keeps a second enable from registering twice.
  if (!listening_) {
    EventDispatcher::RegisterListener(EventID::UpdateShopSkin, EventCallback::Bind(this, &HomeSkinUI::OnChanged));
    EventDispatcher::RegisterListener(EventID::UpdateCoin, EventCallback::Bind(this, &HomeSkinUI::OnChanged));
    listening_ = true;
  }
  StartCheckNotif();
}

void HomeSkinUI::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  EventDispatcher::RemoveListener(EventID::UpdateShopSkin, EventCallback::Bind(this, &HomeSkinUI::OnChanged));
  EventDispatcher::RemoveListener(EventID::UpdateCoin, EventCallback::Bind(this, &HomeSkinUI::OnChanged));
}

// Skin 3 gives the boy "Char/B3" and the girl "Char/G3"; selected weapon 2 adds "Sword/S2". A
// negative weapon adds no sword part.
void HomeSkinUI::Dress(const vx::ObjectRef& hero, bool isBoy, int skin) {
  vx::GameObject* o = hero.Get();
  auto* anim = o ? o->GetComponent<vx::SkeletonAnimation>() : nullptr;
  if (!anim) return;
  std::string name = std::string(isBoy ? "Char/B" : "Char/G") + std::to_string(skin);
  std::vector<std::string> parts{name};
  if (GameConfig::SelectedWeapon() >= 0) parts.push_back("Sword/S" + std::to_string(GameConfig::SelectedWeapon()));
  anim->SetCombinedSkin(name, parts);
}

// An owned skin that is not worn shows the select button, a rescue skin whose level is reached
// shows get, and other unowned skins show buy and try together. A rescue skin freed at level 10
// shows get at level 12, but at level 8 it shows buy, captioned "UNLOCK AT LEVEL 10", and try. The
// worn skin shows none of the four, even when it is an unowned one on trial.
void HomeSkinUI::ShowSkin() {
  Dress(playerFire, true, index_);
  Dress(playerIce, false, index_);
  bool owned = GameConfig::IsUnlockedSkin(index_);
  bool worn = index_ == GameConfig::SelectedSkin();
  int rescueLevel = SkinCatalogue::IsIn(SkinShopType::Rescue, index_) ? SkinCatalogue::RescueLevel(index_) : 0;
  // Level 0 means the skin has no rescue level. Without the test for it, every unowned skin would
  // count as reached and be offered through the get button.
  bool rescueReached = rescueLevel > 0 && GameConfig::GetlevelUnlock() >= rescueLevel;
  Show(SelectButton, owned && !worn);
  Show(GetButton, !owned && !worn && rescueReached);
  Show(BuyButton, !owned && !worn && !rescueReached);
  Show(TryButton, !owned && !worn && !rescueReached);
  // Our labels have no size markup: the caption's two sizes are one.
  if (rescueLevel > 0 && !rescueReached) SetText(BuyButton, "UNLOCK AT LEVEL " + std::to_string(rescueLevel));
  else SetText(BuyButton, "XAP");
}

void HomeSkinUI::NextClick() {
  Sound("Click");
  // numberSkin is itself the last index, not one past the end: stepping on from it wraps to 0, and
  // PreviousClick wraps from 0 back to it.
  index_ = index_ >= GameConfig::numberSkin ? 0 : index_ + 1;
  ShowSkin();
}

void HomeSkinUI::PreviousClick() {
  Sound("Click");
  index_ = index_ <= 0 ? GameConfig::numberSkin : index_ - 1;
  ShowSkin();
}

// Buys nothing by itself. A premium skin leads to the store page; for the others the tab is set
// first and the skin shop shown after, so that the tab is in place when the page opens.
void HomeSkinUI::BuyClick() {
  SkinShopType family = SkinCatalogue::FamilyOf(index_);
  if (family == SkinShopType::Premium) {
    HomeStore::Open();
    return;
  }
  skinShopTabIndex = int(family == SkinShopType::Premium ? SkinShopType::Premium
                         : family == SkinShopType::Coin  ? SkinShopType::Coin
                                                         : SkinShopType::Rescue);
  OpenPage("SkinPage");
}

void HomeSkinUI::TryClick() {
  // Copied at the click, so browsing on before the reward arrives cannot change which skin is
  // tried.
  int skin = index_;
  gate_.Ask(RewardID::TrySkinInHome, [life = vx::Ref<HomeSkinUI>(this), skin] {
    if (!life) return;
    AnalyticsService::SkinTracking(SkinType::Try, skin);
    AnalyticsService::SkinTracking(SkinType::Use, skin);
    // Worn before PlayGame so that the level starts with it on; OnEnable ends the trial on the way
    // back.
    SkinCatalogue::TrySkin(skin);
    MainMenuManager::Instance()->PlayGame();
  });
}

void HomeSkinUI::GetClick() {
  int skin = index_;
  gate_.Ask(RewardID::GetSkinInHome, [life = vx::Ref<HomeSkinUI>(this), skin] {
    if (!life) return;
    AnalyticsService::SkinTracking(SkinType::Get, skin);
    // Posts UpdateShopSkin, so OnChanged refreshes the buttons and no ShowSkin call is needed
    // here.
    SkinCatalogue::GetSkin(skin);
    Sound("Yeah");
    life->Dance(life->playerFire, CharacterState::Dances[0].c_str());
    life->Dance(life->playerIce, CharacterState::Dances[0].c_str());
  });
}

void HomeSkinUI::SelectSkinClick() {
  if (!GameConfig::IsUnlockedSkin(index_) || index_ == GameConfig::SelectedSkin()) return;
  GameConfig::SetSelectedSkin(index_);
  Sound("Yeah");
  AnalyticsService::SkinTracking(SkinType::Use, index_);
  // Drawn once and shared, so that both heroes do the same dance.
  const std::string& dance = CharacterState::Dances[size_t(vx::Random::Range(1, 7) - 1)];
  Dance(playerFire, dance.c_str());
  Dance(playerIce, dance.c_str());
  // The skin was written straight to GameConfig, not through SkinCatalogue, which posts this event
  // itself. Without it the select button would stay up on a skin already worn.
  EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
}

// Plays the animation once, then loops the idle one. A hero without that animation keeps doing
// what it did. The callback holds a reference to the hero and looks the skeleton up again, since
// the object may be gone by the time the dance ends.
void HomeSkinUI::Dance(const vx::ObjectRef& hero, const char* first) {
  vx::GameObject* o = hero.Get();
  auto* anim = o ? o->GetComponent<vx::SkeletonAnimation>() : nullptr;
  if (!anim || !anim->HasAnimation(first)) return;
  if (auto* e = anim->state().SetAnimation(0, first, false))
    e->onComplete = [life = vx::Ref<vx::GameObject>(o)](vx::TrackEntry*) {
      if (auto* g = life.Get())
        if (auto* a = g->GetComponent<vx::SkeletonAnimation>()) a->state().SetAnimation(0, CharacterState::Idle, true);
    };
}

// Chains the win animation into the first dance, and Dance then leads back to idle. The sound goes
// with playerFire only, so the pair does not play it twice.
void HomeSkinUI::DelaySetWin(bool won) {
  if (!won) return;
  for (auto* hero : {&playerFire, &playerIce}) {
    vx::GameObject* o = hero->Get();
    auto* anim = o ? o->GetComponent<vx::SkeletonAnimation>() : nullptr;
    if (!anim) continue;
    if (auto* e = anim->state().SetAnimation(0, CharacterState::Wins, false))
      e->onComplete = [life = vx::Ref<HomeSkinUI>(this), which = hero == &playerFire](vx::TrackEntry*) {
        HomeSkinUI* h = life.Get();
        if (!h) return;
        if (which) Sound("Yeah");
        h->Dance(which ? h->playerFire : h->playerIce, CharacterState::Dances[0].c_str());
      };
  }
}

// A tab already chosen, as BuyClick does, wins over the coin tab.
void HomeSkinUI::ShopButtonClick() {
  Sound("button");
  // The coin dot opens the shop where the draw waits.
  if (skinShopTabIndex < 0 && SkinCatalogue::CoinDot()) skinShopTabIndex = int(SkinShopType::Coin);
  OpenPage("SkinPage");
}

void HomeSkinUI::LevelSelectClick() {
  Sound("button");
  OpenPage("LevelSelectPage");
}

void HomeSkinUI::SpinButtonClick() {
  GameConfig::SetTutorialClickBtnSpin(true);
  Sound("button");
  OpenPage("SpinPage");
}

void HomeSkinUI::GiftButtonClick() {
  GameConfig::SetTutorialClickBtnGifts(true);
  Sound("button");
  if (MainMenuManager::Exists()) Show(MainMenuManager::Instance()->dailyRewardPopup, true);
}

void HomeSkinUI::PlayAnimTutorial(int which) {
  const vx::ObjectRef& b = which == 1 ? spinButton : giftButton;
  if (vx::GameObject* o = b.Get()) {
    // A tween still running from an earlier call would fight over the scale, so it is ended before
    // the button jumps to 1.25 and springs back to 1.
    vx::Tweens::Kill(o->transform(), true);
    o->transform().SetLocalScale({1.25f, 1.25f});
    vx::Tweens::Scale(o->transform(), 1.f, 0.4f).SetEase(vx::Ease::OutElastic);
  }
}

// TimeResetSpin is in hours: with a reset of 24 and a spin stored 23 hours ago, 3600 seconds are
// left. An empty or unreadable stamp counts as due, and so does the last second.
float HomeSkinUI::SpinSecondsLeft() {
  std::string stored = GameConfig::TimeSpin();
  std::time_t at;
  if (stored.empty() || !vx::WallClock::Parse(stored, at)) return 0;
  float left = float(GameConfig::TimeResetSpin) * 3600.f - float(std::difftime(vx::WallClock::Now(), at));
  return left <= 1.f ? 0.f : left;
}

void HomeSkinUI::StartCheckNotif() {
  Show(skinShopNotif, SkinCatalogue::RescueDot() || SkinCatalogue::CoinDot());
  timeRemaining = SpinSecondsLeft();
  Show(spinNotif, timeRemaining <= 0);
  // This runs on every coin or skin change, so the old countdown is stopped first; otherwise
  // several would run side by side.
  if (spinRoutine_) StopCoroutine(spinRoutine_);
  spinRoutine_ = timeRemaining > 0 ? StartCoroutine(SpinCountdown()) : 0;
}

vx::Routine HomeSkinUI::SpinCountdown() {
  while (timeRemaining > 0) {
    co_await vx::WaitForSecondsRealtime(1.f);
    // Worked out from the clock again, not lowered by one, so late wake-ups do not add up to a
    // drift.
    timeRemaining = SpinSecondsLeft();
  }
  Show(spinNotif, true);
  // Marks the countdown as over, so that StartCheckNotif does not try to stop a finished routine.
  spinRoutine_ = 0;
}
