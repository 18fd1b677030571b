/*
 * Drives the tower mode's screen: it swaps the start and play views, runs the buttons and keeps
 * the level and gold labels current. Awake wires the buttons and the coin listener; from then on
 * Update polls the gold, the game manager and the level controller, so labels and button states
 * follow their state without being told. Starting or skipping goes through
 * ArenaGameManager::PlayGame, and an ended level comes back through ShowResult. Won coins enter by
 * FlyCoins, are held in inFlight_ and become gold one icon at a time in Land, or all together in
 * OnDestroy.
 */
#include "modes/arena/arena_text_renderer.h"
#include "modes/arena/arena_main_panel.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/arena/arena_game_manager.h"
#include "modes/arena/arena_level_controller.h"
#include "modes/arena/arena_result_panel.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(ArenaMainPanel)

namespace {
// A ref with neither an object nor a path counts as optional and is skipped silently; one that
// names something without a UIButton logs a warning, and its click handler is dropped.
void Bind(const vx::ObjectRef& ref, vx::Component* owner, std::function<void()> fn) {
  auto* b = ref ? ref->GetComponent<vx::UIButton>() : nullptr;
  if (!b) {
    if (ref || !ref.path.empty())
      vx::Log::Warning(std::string(owner->TypeName()) + ": '" + ref.path + "' has no UIButton");
    return;
  }
  b->AddListener(std::move(fn));
}
// Writes only when the text differs, as Update calls this on every frame.
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr; t && t->text != text) t->text = text;
}
void SetInteractable(const vx::ObjectRef& ref, bool on) {
  if (auto* b = ref ? ref->GetComponent<vx::UIButton>() : nullptr) b->interactable = on;
}
void Active(const vx::ObjectRef& ref, bool on) {
  if (ref) ref->SetActive(on);
}
}  // namespace

void ArenaMainPanel::Fields(vx::FieldVisitor& f) {
  f("startButton", startButton);
  f("homeButton", homeButton);
  f("hintButton", hintButton);
  f("skipButton", skipButton);
  f("backButton", backButton);
  f("hintCountText", hintCountText);
  f("hintPlusIcon", hintPlusIcon);
  f("startView", startView);
  f("playView", playView);
  f("resultPanel", resultPanel);
  f("requestHintPopup", requestHintPopup);
  f("requestCoinPopup", requestCoinPopup);
  f("requestCoinCloseButton", requestCoinCloseButton);
  f("levelText", levelText);
  f("coinText", coinText);
  f("coinTarget", coinTarget);
  f("flyLayer", flyLayer);
  f("coinIconSprite", coinIconSprite);
}

void ArenaMainPanel::Awake() {
  // When the instance check fails nothing is wired and registered_ stays false, so OnDestroy of
  // such a panel neither removes a listener nor pays coins.
  if (!CheckInstance()) return;
  registered_ = true;
  Bind(startButton, this, [this] { StartBtnClick(); });
  Bind(homeButton, this, [this] { HomeBtnClick(); });
  Bind(hintButton, this, [this] { HintBtnClick(); });
  Bind(skipButton, this, [this] { SkipLevelBtnClick(); });
  Bind(backButton, this, [this] { BackBtnClick(); });
  Bind(requestCoinCloseButton, this, [this] { Active(requestCoinPopup, false); });
  GameTool::EventDispatcher::RegisterListener(EventID::UpdateCoin,
                                              GameTool::EventCallback::Bind(this, &ArenaMainPanel::OnUpdateCoin));
  Active(resultPanel, false);
  Active(requestHintPopup, false);
  Active(requestCoinPopup, false);
  UpdateHintCount();
  ShowStartView();
}

void ArenaMainPanel::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  GameTool::EventDispatcher::RemoveListener(EventID::UpdateCoin,
                                            GameTool::EventCallback::Bind(this, &ArenaMainPanel::OnUpdateCoin));
  // Coins still flying are the player's all the same.
  if (inFlight_ > 0) {
    // Pays what Land has not yet paid. With 25 coins launched and three icons of 2 landed,
    // inFlight_ is 19 and 19 is added here. Tweens that finish later find the panel ref empty and
    // pay nothing.
    GameConfig::SetGold(GameConfig::Gold() + float(inFlight_));
    inFlight_ = 0;
  }
}

void ArenaMainPanel::BackPressed() {
  // Back closes the popup on top, as its close button does.
  auto click = [](const vx::ObjectRef& r) {
    if (auto* b = r ? r->GetComponent<vx::UIButton>() : nullptr; b && b->IsInteractable()) b->Click();
  };
  // The order follows the stacking: the coin popup can be opened from the hint popup, so it is
  // tested first. One press closes one layer, and it goes through the button's own click, so a
  // button that is not interactable also blocks Back.
  if (requestCoinPopup && requestCoinPopup->activeInHierarchy()) {
    click(requestCoinCloseButton);
  } else if (requestHintPopup && requestHintPopup->activeInHierarchy()) {
    if (auto* h = requestHintPopup->GetComponent<ArenaRequestHintPanel>()) click(h->closeButton);
  } else if (resultPanel && resultPanel->activeInHierarchy()) {
    if (auto* r = resultPanel->GetComponent<ArenaResultPanel>())
      click(r->completedPopup && r->completedPopup->activeSelf() ? r->closeCompletePopupButton : r->closeFailedPopupButton);
  }
}

void ArenaMainPanel::Update() {
  if (vx::Engine::Current().input().GetButtonDown("Back")) BackPressed();
  // Gold is a float and is shown rounded down, so 12.7 reads 12. OnUpdateCoin sets shownGold_ to
  // -1, which makes the next frame refresh the label even if the whole number is unchanged.
  int gold = int(std::floor(GameConfig::Gold()));
  if (gold != shownGold_) {
    shownGold_ = gold;
    SetText(coinText, std::to_string(gold));
  }
  ArenaGameManager* gm = ArenaGameManager::Instance();
  ArenaLevelController* level = ArenaLevelController::Instance();
  // A negative builtLevel means no level is standing, and the manager's current level is shown
  // instead. Levels count from 0, so level 0 reads "LEVEL 1".
  int shown = level->builtLevel() >= 0 ? level->builtLevel() : gm->currentLevel;
  SetText(levelText, Numbered("LEVEL ", shown + 1));
  // Once a level has ended its result is on the way: nothing more is spent on it.
  bool running = level->builtLevel() >= 0 && !level->isWin && !level->isLose;
  SetInteractable(hintButton, running && !waitingForAd_);
  SetInteractable(skipButton, running && !waitingForAd_);
  SetInteractable(backButton, running && !waitingForAd_);
}

void ArenaMainPanel::ShowStartView() {
  Active(startView, true);
  Active(playView, false);
}

void ArenaMainPanel::ShowPlayView() {
  Active(startView, false);
  Active(playView, true);
}

void ArenaMainPanel::ShowResult() {
  Active(playView, false);
  Active(requestHintPopup, false);
  Active(requestCoinPopup, false);
  if (resultPanel) {
    // Shown again, it runs its checks again.
    resultPanel->SetActive(false);
    resultPanel->SetActive(true);
  }
}

void ArenaMainPanel::UpdateHintCount() {
  int hints = GameConfig::HintArena();
  // The plus icon and the count share one place in turn: at 0 hints the plus shows, from 1 upwards
  // the number does.
  Active(hintPlusIcon, hints <= 0);
  Active(hintCountText, hints > 0);
  SetText(hintCountText, std::to_string(hints));
}

void ArenaMainPanel::ShowRequestCoinPopup() { Active(requestCoinPopup, true); }

void ArenaMainPanel::StartBtnClick() {
  GameTool::AudioManager::Instance()->Shot("button");
  ShowPlayView();
  ArenaGameManager::Instance()->PlayGame();
}

void ArenaMainPanel::HintBtnClick() {
  // With no hints left the button opens the offer popup instead, whether or not the level could
  // show a hint now.
  if (GameConfig::HintArena() <= 0) {
    Active(requestHintPopup, true);
    return;
  }
  ArenaLevelController* level = ArenaLevelController::Instance();
  // A hint is only spent when it shows.
  if (!level->CanShowHint()) return;
  GameConfig::SetHintArena(GameConfig::HintArena() - 1);
  level->ShowHint();
  UpdateHintCount();
}

void ArenaMainPanel::SkipLevelBtnClick() {
  ArenaLevelController* level = ArenaLevelController::Instance();
  // Repeats the conditions Update uses for the button, since the state may have changed after the
  // last frame or the method may be called directly.
  if (waitingForAd_ || level->builtLevel() < 0 || level->isWin || level->isLose) return;
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::SkipLevelArena);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::SkipLevelArena);
    return;
  }
  waitingForAd_ = true;
  // The number ties the answer to this request. If request 1 answers a second time while request 2
  // is waiting, waitingForAd_ is true again and only the mismatch of 1 and 2 stops it.
  unsigned request = ++skipRequest_;
  vx::Ref<ArenaMainPanel> self(this);
  API::Instance()->ShowReward([self, request](bool watched) {
    ArenaMainPanel* panel = self.Get();
    // One answer per request: a late or repeated callback skips nothing more.
    if (!panel || !panel->waitingForAd_ || panel->skipRequest_ != request) return;
    panel->waitingForAd_ = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::SkipLevelArena);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::SkipLevelArena);
    // The level is recorded as complete first; then come the same two steps as for the start
    // button, play view and PlayGame.
    ArenaGameManager::Instance()->SetDataCompleteLevel();
    panel->ShowPlayView();
    ArenaGameManager::Instance()->PlayGame();
  });
}

void ArenaMainPanel::BackBtnClick() {
  if (waitingForAd_) return;
  ArenaGameManager::Instance()->SetEnd();
  ShowStartView();
}

void ArenaMainPanel::HomeBtnClick() {
  // leaving_ is set on the first click and not cleared in this class, so further clicks while the
  // full-screen ad is up cannot load the home scene twice.
  if (SceneMgr::isLoading || leaving_) return;
  leaving_ = true;
  auto home = [] {
    if (API::Exists()) API::Instance()->HideBanner();
    SceneMgr::LoadSceneHome();
    HomeFlags::Get().isHome = true;
  };
  // The ad's result is ignored: home follows whether it was shown or not, and directly when there
  // is no API.
  if (API::Exists()) API::Instance()->ShowFull([home](bool) { home(); });
  else home();
}

void ArenaMainPanel::Land(int coins) {
  // Takes from inFlight_ exactly what it adds to the gold, so gold and flying coins together stay
  // constant and OnDestroy can pay the remainder without paying a coin twice.
  inFlight_ -= coins;
  GameConfig::SetGold(GameConfig::Gold() + float(coins));
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
}

void ArenaMainPanel::FlyCoins(int value, vx::Vec2 from) {
  if (value <= 0) return;
  // The whole value is booked before an icon exists, so leaving at any moment of the flight loses
  // nothing.
  inFlight_ += value;
  vx::GameObject* layer = flyLayer ? flyLayer.Get() : &gameObject();
  vx::Vec2 topLeft = vx::UIRect::AreaOf(*layer).position;
  vx::Vec2 to = coinTarget ? vx::UIRect::AreaOf(*coinTarget.Get()).Center() : vx::Vec2{150, 48};
  auto& e = vx::Engine::Current();
  constexpr int kIcons = 10;
  int share = value / kIcons;
  for (int i = 0; i < kIcons; ++i) {
    // The last icon takes the remainder of the division. For 25 the share is 2: nine icons pay 18
    // and the last pays 7. For a value below 10 the share is 0 and the last icon pays it all.
    int pay = i == kIcons - 1 ? value - share * (kIcons - 1) : share;
    vx::GameObject* icon = e.CreateObject("FlyingCoin", &layer->transform());
    auto* rect = icon->AddComponent<vx::UIRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {52, 52};
    // A fixed scatter computed from the index, x from -30 to 29 and y from -20 to 19. Icon 1 gets
    // 37 - 30 = 7 and 23 - 20 = 3.
    vx::Vec2 jitter{float((i * 37) % 60) - 30, float((i * 23) % 40) - 20};
    // Start and target are screen points, while the icon is anchored to its layer's corner, so the
    // layer's own position is taken off both.
    rect->anchoredPosition = from + jitter - topLeft;
    auto* img = icon->AddComponent<vx::UIImage>();
    img->sprite = coinIconSprite;
    img->raycastTarget = false;
    vx::Ref<ArenaMainPanel> self(this);
    vx::Ref<vx::GameObject> ref(icon);
    // Icons leave 0.06 seconds apart and fly for 0.6, so the tenth starts at 0.54 and lands about
    // 1.14 seconds after the call.
    vx::Tweens::AnchorPos(*rect, to - topLeft, 0.6f)
        .SetDelay(0.06f * float(i))
        .SetEase(vx::Ease::InBack)
        .OnComplete([self, ref, pay] {
          if (auto* p = self.Get()) p->Land(pay);
          if (ref.Get()) vx::Engine::Current().Destroy(ref.Get());
        });
  }
}
