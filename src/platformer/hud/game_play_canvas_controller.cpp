/*
 * Runs the level's HUD from three sides: button and key presses, dispatched game events, and calls
 * from pickups in the level. A pickup goes through one of the SetPos methods to Fly, which moves a
 * reusable picture to its place in the bar and applies the reward only on arrival. Magnet time is
 * loaded by ActiveMagnet and spent second by second in MagnetCountdown, with the stored total
 * lowered in step. A time scale of 0 stands for an open page or question, and the key handling
 * relies on it. Awake and OnDestroy must stay mirror images, since each listener added in one is
 * removed in the other.
 */
#include "platformer/hud/game_play_canvas_controller.h"

#include "platformer/revive/time_rewards_hs.h"

#include <cmath>
#include <cstdio>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "platform/clock.h"
#include "platformer/hud/hud_widgets.h"
#include "platform/input.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/scene_loader.h"
#include "platform/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/magnet_clock.h"
#include "core/scene_flow/scene_mgr.h"
#include "platformer/hud/hud_pages.h"
#include "platformer/hud/virtual_controls.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "services/analytics_service.h"
#include "services/api.h"
#include "services/dialog.h"
#include "core/scene_flow/home_flags.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(GamePlayCanvasController)

namespace {

using GameTool::EventCallback;
using GameTool::EventDispatcher;

// Without a GameManager the fire hero counts as the steered one. The result is null when the
// chosen hero does not exist, so callers test it.
HeroController* SteeredHero() {
  bool fire = !GameManager::Exists() || GameManager::Instance()->fire;
  if (fire) return FireController::Exists() ? FireController::Instance() : nullptr;
  return IceController::Exists() ? IceController::Instance() : nullptr;
}

void EachHero(const std::function<void(HeroController&)>& fn) {
  if (FireController::Exists()) fn(*FireController::Instance());
  if (IceController::Exists()) fn(*IceController::Instance());
}

// An unset reference or an object without a text component is skipped, so a scene may leave out
// any of these labels.
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr) t->text = text;
}

void Bind(const vx::ObjectRef& ref, std::function<void()> fn) {
  if (auto* b = ref ? ref->GetComponent<vx::UIButton>() : nullptr) b->AddListener(std::move(fn));
}

// Pads to at least two digits: 5 gives "05", while 125 stays "125". The buffer holds any 32-bit
// int with its sign.
std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// The markers first wake in the middle of a level: their clips are found by walking their few
// components, not through GetComponent, whose small per-object cache is full by then.
void PlayShow(vx::GameObject* o) {
  if (!o) return;
  for (auto& c : o->components())
    if (auto* clips = dynamic_cast<vx::UIPanelClips*>(c.get()); clips && c->IsAlive()) {
      clips->Play(clips->showClip);
      return;
    }
}

}  // namespace

// Only object references are visited. Running state such as justActive, magnetCountdown and
// shownCoins_ stays out.
void GamePlayCanvasController::Fields(vx::FieldVisitor& f) {
  f("controlinkings", controlinkings);
  f("controlUIGameplayObject", controlUIGameplayObject);
  f("gamePanel", gamePanel);
  f("heartRect", heartRect);
  f("heartMinusRect", heartMinusRect);
  f("magnetRect", magnetRect);
  f("keyChestRect", keyChestRect);
  f("keyCheckParent", keyCheckParent);
  f("keyFireRect", keyFireRect);
  f("keyIceRect", keyIceRect);
  f("killRedEnemy", killRedEnemy);
  f("killBlueEnemy", killBlueEnemy);
  f("listObjFake", listObjFake);
  f("pauseButton", pauseButton);
  f("revivePanelObject", revivePanelObject);
  f("textlv", textlv);
  f("timeMagnet", timeMagnet);
  f("objWarning", objWarning);
  f("coinText", coinText);
  f("heartText", heartText);
  f("replayButton", replayButton);
  f("skipButton", skipButton);
  f("swapButton", swapButton);
  f("pausePanelObject", pausePanelObject);
}

// Every change of useMagnet in this class goes through here; a direct write would leave
// MagnetClock::timeLeft on the old value.
void GamePlayCanvasController::SetUseMagnet(float v) {
  useMagnet = v;
  MagnetClock::timeLeft = v;
}

void GamePlayCanvasController::Awake() {
  // A HUD that fails this check binds nothing and leaves registered_ false, so its OnDestroy
  // neither removes listeners nor zeroes the magnet of the HUD in use.
  if (!CheckInstance()) return;
  registered_ = true;
  // Start makes the dialog; its template is read now, while the level loads.
  vx::SceneLoader(vx::Engine::Current()).Prepare(Dialog::path + std::string(Dialog::kTypeName));
  if (API::Exists()) API::Instance()->HideBanner();
  Bind(pauseButton, [this] { PauseBtnClick(); });
  Bind(replayButton, [this] { ReplayBtnClick(); });
  Bind(skipButton, [this] { SkipLevelCoinBtnClick(); });
  // Swap listens to a PressHandler's OnPress, unlike the three buttons above, which use UIButton
  // listeners.
  if (auto* swap = swapButton ? swapButton->GetComponent<PressHandler>() : nullptr)
    swap->OnPress.push_back([this] { SwapBtnClick(); });
  // Event, object and method of these four must match the RemoveListener calls in OnDestroy; a
  // listener added here needs its partner there.
  EventDispatcher::RegisterListener(EventID::Victory, EventCallback::Bind(this, &GamePlayCanvasController::HideControls));
  EventDispatcher::RegisterListener(EventID::PlayerDead, EventCallback::Bind(this, &GamePlayCanvasController::HideControls));
  EventDispatcher::RegisterListener(EventID::RevivePlayer, EventCallback::Bind(this, &GamePlayCanvasController::ShowControls));
  EventDispatcher::RegisterListener(EventID::UpdateCoin, EventCallback::Bind(this, &GamePlayCanvasController::OnUpdateCoin));
  // Picks up magnet time still stored from before this level; false marks it as not freshly
  // collected.
  ActiveMagnet(false);
}

void GamePlayCanvasController::Start() {
  SetLevelText();
  RefreshTopBar();
  // The question of the coin skip is kept for the whole run: made with the first level, not mid-play.
  Dialog::Instance();
}

void GamePlayCanvasController::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  EventDispatcher::RemoveListener(EventID::Victory, EventCallback::Bind(this, &GamePlayCanvasController::HideControls));
  EventDispatcher::RemoveListener(EventID::PlayerDead, EventCallback::Bind(this, &GamePlayCanvasController::HideControls));
  EventDispatcher::RemoveListener(EventID::RevivePlayer, EventCallback::Bind(this, &GamePlayCanvasController::ShowControls));
  EventDispatcher::RemoveListener(EventID::UpdateCoin, EventCallback::Bind(this, &GamePlayCanvasController::OnUpdateCoin));
  // The magnet of one level does not run into the next.
  SetUseMagnet(0);
}

void GamePlayCanvasController::SetLevelText() {
  int level = GameConfig::CurrentLevel();
  // Level 7 becomes "Lv.07" and level 12 "Lv.12". Only Coin levels, and Boom levels with
  // useModeBoom off, show the number; a mode without a case would leave the title empty.
  std::string numbered = "Lv." + (level < 10 ? "0" + std::to_string(level) : std::to_string(level));
  std::string title;
  switch (LevelProgressNotes::Instance()->GetLevelMode()) {
    case LevelType::Rescue: title = "Level Rescue"; break;
    case LevelType::DarkNight: title = "Light Off"; break;
    case LevelType::Coin: title = numbered; break;
    case LevelType::Bonus: title = "Level Bonus"; break;
    case LevelType::Boom: title = GameConfig::useModeBoom ? "Limited time" : numbered; break;
  }
  SetText(textlv, title);
}

void GamePlayCanvasController::ShowRevivePanel() {
  if (API::Exists()) API::Instance()->ShowBanner(BannerPosition::Bottom);
  HudPages::ShowPage("RevivePage");
  // The level's revive page (the countdown, the video revive, replay and no thanks) when the
  // scene has one; the HUD's own panel only stands in without it.
  if (vx::Engine::Current().FindObjectOfType<TimeRewardsHS>(true)) TimeRewardsHS::Open();
  else PlayShow(revivePanelObject.Get());
}

void GamePlayCanvasController::ResetControl() {
  if (auto* c = controlinkings ? controlinkings->GetComponent<Controlinking>() : nullptr) c->ResetAll();
}

void GamePlayCanvasController::ActiveMagnet(bool isNew) {
  // The stored total is read before the branches, so when a countdown is already running it
  // carries on with the enlarged number from its next pass.
  SetUseMagnet(GameConfig::MagnetTime());
  if (isNew) {
    // A second magnet of the level only adds to the total the running countdown spends.
    if (justActive) return;
    // A countdown begun in Awake may still be running. Two loops at once would each take a second
    // off and drain the magnet at double speed.
    StopCoroutine(magnetCountdown);
    justActive = true;
    if (HeroController* h = SteeredHero()) h->CheckMagnet();
  } else {
    // Zero passes this test: the countdown started below then takes its end branch on its first
    // pass, posting DeActiveMagnet and hiding the timer again.
    if (useMagnet < 0) return;
    StopCoroutine(lookRoutine_);
    lookRoutine_ = StartCoroutine(MagnetLookAfterFade());
  }
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::ActiveMagnet);
  // The label's parent is switched, not the label itself, so whatever else sits under that parent
  // appears and disappears with the time.
  if (timeMagnet && timeMagnet->transform().parent()) timeMagnet->transform().parent()->gameObject().SetActive(true);
  magnetCountdown = StartCoroutine(MagnetCountdown());
}

vx::Routine GamePlayCanvasController::MagnetLookAfterFade() {
  co_await vx::WaitUntil([] { return HudPages::FadeDone(); });
  co_await vx::WaitForSecondsRealtime(1.f);
  // The hero is looked up after the waits, so a swap made meanwhile is respected. The countdown
  // does not wait for this routine and has been spending time since ActiveMagnet.
  if (HeroController* h = SteeredHero()) h->CheckMagnet();
}

// Spends a second first and then waits for it. From 3 it shows 00:02, 00:01 and 00:00 with a wait
// after each, and the fourth pass finds 0 and ends the magnet.
vx::Routine GamePlayCanvasController::MagnetCountdown() {
  for (;;) {
    if (useMagnet <= 0) {
      SetUseMagnet(0);
      // Zero is written before the heroes are asked to check, and both are told, since the one not
      // steered now may have been steered while the magnet was on.
      EachHero([](HeroController& h) { h.CheckMagnet(); });
      GameTool::EventDispatcherExtension::PostEvent(this, EventID::DeActiveMagnet);
      if (timeMagnet && timeMagnet->transform().parent()) timeMagnet->transform().parent()->gameObject().SetActive(false);
      co_return;
    }
    SetUseMagnet(useMagnet - 1);
    // The stored total falls along with the running one, so the next ActiveMagnet loads what is
    // left and not the full amount again.
    GameConfig::SetMagnetTime(GameConfig::MagnetTime() - 1);
    DisplayTime(useMagnet);
    co_await vx::WaitForSeconds(1.f);
  }
}

void GamePlayCanvasController::DisplayTime(float seconds) {
  // 125 seconds gives 2 whole minutes and a remainder of 5, shown as "02:05".
  int minutes = int(std::floor(seconds / 60.f));
  int secs = int(std::floor(std::fmod(seconds, 60.f)));
  SetText(timeMagnet, TwoDigits(minutes) + ":" + TwoDigits(secs));
}

namespace {
bool LevelEnding() { return GameManager::Exists() && GameManager::Instance()->levelEnding(); }
// Tests the whole parent chain: a panel switched on under an inactive parent counts as closed.
bool Open(const vx::ObjectRef& o) { return o && o->activeInHierarchy(); }
}  // namespace

// The keys, pad buttons and script presses of the level's buttons: Pause (Esc, Start) opens the
// pause page and closes it again, Back does what the device back key does (pause, or resume),
// Replay (R) and Skip act as their buttons. The pages' own buttons take the focus keys.
void GamePlayCanvasController::HandleKeys() {
  auto& in = vx::Engine::Current().input();
  bool pause = in.GetButtonDown("Pause"), back = in.GetButtonDown("Back");
  if (pause || back) {
    // An open pause page is resumed. Otherwise a pause needs running time and no revive page, so
    // the key does nothing while the store question holds the level still.
    if (Open(pausePanelObject)) {
      if (auto* p = pausePanelObject->GetComponent<PausePanel>()) p->ResumeBtnClick();
    } else if (!TimeRewardsHS::IsOpen() && vx::Time::timeScale != 0) {
      PauseBtnClick();
    }
  }
  // A pause opened just above has already set the scale to 0, so a Replay or Skip press in the
  // same frame is dropped.
  if (vx::Time::timeScale == 0) return;  // under a page only its own buttons answer
  if (in.GetButtonDown("Replay")) ReplayBtnClick();
  if (in.GetButtonDown("Skip")) SkipLevelCoinBtnClick();
}

void GamePlayCanvasController::PauseBtnClick() {
  // Inside the victory wait a pause would outlive the level.
  if (LevelEnding() || SceneMgr::isLoading) return;
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::PauseGame);
  HudPages::ShowPage("PausePage");
  bool wined = GameManager::Exists() && GameManager::Instance()->wined;
  // The banner is left out when the level is already marked as won.
  if (!wined && API::Exists()) API::Instance()->ShowBanner(BannerPosition::Bottom);
  // HandleKeys reads this 0 as a page being up, which mutes the Replay and Skip keys until the
  // scale changes.
  vx::Time::timeScale = 0;
}

void GamePlayCanvasController::ReplayBtnClick() {
  // A second tap while the ad is up would load the level twice; a won level is not thrown away.
  if (SceneMgr::isLoading || replaying_ || LevelEnding()) return;
  // Never cleared again, so one HUD object starts at most one replay; the reloaded scene is
  // expected to bring its own HUD.
  replaying_ = true;
  // The ad's result is ignored: the level reloads whether or not it was shown. Nothing is
  // captured, so the callback does not depend on this HUD still existing, and it restores the time
  // scale in case the game was stopped.
  auto replay = [](bool) {
    SceneMgr::LoadScene(GameConfig::CurrentLevel());
    vx::Time::timeScale = 1;
  };
  if (API::Exists()) API::Instance()->ShowFull(replay);
  else replay(false);
}

void GamePlayCanvasController::SkipLevelCoinBtnClick() {
  if (LevelEnding() || SceneMgr::isLoading) return;  // the level end runs once
  // Only stored gold counts towards the price. With 80 stored and 30 picked up in this level the
  // bar shows 110, but 80 is compared here. Exactly the price is enough.
  if (GameConfig::Gold() >= float(GameConfig::SkipPrice)) {
    if (API::Exists()) API::Instance()->HideBanner();
    GameManager::Instance()->Victory();
    AnalyticsService::LogEvent("SkipLevel", GameConfig::CurrentScene(), "1");
  } else {
    OfferStore();
  }
}

void GamePlayCanvasController::OfferStore() {
  Dialog* d = Dialog::Instance();
  // Without a dialog the player gets a toast instead, and time keeps running because nothing would
  // set it going again.
  if (!d) {
    ToastMgr::Instance()->Show("You are out of Golds. Visit the Store for more");
    return;
  }
  if (d->isOpen()) return;
  // The level holds still while the question is up.
  vx::Time::timeScale = 0;
  // The labels come as NO then STORE, but the callbacks come the other way round: the first leads
  // to the store, the second only resumes. Both must restore the time scale, or the level would
  // stay frozen.
  d->Open("SKIP", "You are out of Golds. Visit the Store for more", "NO", "STORE", [] {
    vx::Time::timeScale = 1;
    // With another scene load under way the answer only restores time; the home flags stay
    // untouched.
    if (SceneMgr::isLoading) return;
    HomeFlags::Get().isHome = true;
    HomeFlags::Get().isWin = false;
    HomeFlags::Get().showStore = true;
    SceneMgr::LoadSceneHome();
  }, [] { vx::Time::timeScale = 1; });
}

void GamePlayCanvasController::SwapBtnClick() {
  // Nothing swaps under the pause or revive page, nor once the level is won.
  if (GameManager::Instance()->CanSwap()) GameManager::Instance()->Swap();
}

void GamePlayCanvasController::SetActiveControlUIGameplay(bool active) {
  // The controls are reset only on hiding, and before their object goes inactive, so input held at
  // the moment of victory or death is dealt with first.
  if (!active) ResetControl();
  if (controlUIGameplayObject) controlUIGameplayObject->SetActive(active);
}

namespace {
// The stored coins plus those picked up in this level and not yet paid.
int ShownCoins() {
  int level = GameManager::Exists() ? GameManager::Instance()->coinCollectOfLevel : 0;
  // Stored gold is a float and loses its fraction before the level's coins are added: 120.7 and 5
  // show as 125.
  return int(GameConfig::Gold()) + level;
}
}  // namespace

void GamePlayCanvasController::RefreshTopBar() {
  SetText(coinText, std::to_string(ShownCoins()));
  SetText(heartText, std::to_string(int(GameConfig::Heart())));
}

void GamePlayCanvasController::Update() {
  HandleKeys();
  int coins = ShownCoins();
  // shownCoins_ starts at -1, so the first frame writes the label; after that the text is rebuilt
  // only when the count changes.
  if (coins == shownCoins_) return;
  shownCoins_ = coins;
  SetText(coinText, std::to_string(coins));
}

// Any name other than these two closes both panels.
void GamePlayCanvasController::ShowOwnPage(const std::string& page) {
  if (pausePanelObject) pausePanelObject->SetActive(page == "PausePage");
  if (revivePanelObject) revivePanelObject->SetActive(page == "RevivePage");
}

vx::Vec2 GamePlayCanvasController::WorldToHud(vx::Vec2 world) {
  auto& r = vx::Engine::Current().render();
  return r.WindowToReference(r.WorldToScreen(world));
}

// An inactive copy is free and an active one is still in flight. A new copy is built only when
// every one of that name is busy, and it joins the list for later use.
vx::GameObject* GamePlayCanvasController::GetFakeObj(const std::string& name) {
  for (auto& ref : listObjFake)
    if (ref && ref->name == name && !ref->activeSelf()) return ref.Get();
  return MakeFake(name);
}

void GamePlayCanvasController::ReserveFake(const std::string& name) {
  // Each call raises the number wanted by one, while copies already in the list count towards it.
  // A third call that finds two copies builds just one.
  int wanted = ++reservedFakes_[name];
  int have = 0;
  for (auto& ref : listObjFake)
    if (ref && ref->name == name) ++have;
  for (; have < wanted; ++have)
    if (!MakeFake(name)) return;
}

vx::GameObject* GamePlayCanvasController::MakeFake(const std::string& name) {
  std::string tmpl;
  PoolingManager* pool = PoolingManager::Exists() ? PoolingManager::Instance() : nullptr;
  // Maps the name to the pool's template, or to a "Pool/" path without a pool. An unknown name
  // gives null, which Fly handles as having no picture.
  if (name == "KeyIceFake") tmpl = pool ? pool->keyIceFakePrefab : "Pool/" + name;
  else if (name == "KeyFireFake") tmpl = pool ? pool->keyFireFakePrefab : "Pool/" + name;
  else if (name == "HeartFake") tmpl = pool ? pool->heartFakePrefab : "Pool/" + name;
  else if (name == "MagnetFake") tmpl = pool ? pool->magnetFakePrefab : "Pool/" + name;
  else if (name == "KeyChestFake") tmpl = pool ? pool->keyChestFakePrefab : "Pool/" + name;
  else return nullptr;
  auto& e = vx::Engine::Current();
  // The HUD carries its own pictures for the pool entries a level leaves out.
  if (!vx::SceneLoader(e).TemplateExists(tmpl)) tmpl = "HUD/" + name;
  vx::Transform* parent = gamePanel ? &gamePanel->transform() : &transform();
  vx::GameObject* o = e.Instantiate(tmpl, {0, 0}, parent);
  if (!o) return nullptr;
  // GetFakeObj and ReserveFake find copies by this name, so it must equal the requested one and
  // not whatever the template is called.
  o->name = name;
  o->SetActive(false);
  vx::ObjectRef ref;
  ref.Set(o);
  listObjFake.push_back(ref);
  return o;
}

void GamePlayCanvasController::Fly(const std::string& fakeName, vx::Vec2 startPos, vx::GameObject* target, float seconds,
                                   std::string_view vfx, vx::Callback<void()> arrived) {
  vx::GameObject* fake = GetFakeObj(fakeName);
  // Without a target the picture heads for a fixed point of the reference screen.
  vx::Vec2 to = target ? vx::UIRect::AreaOf(*target).Center() : vx::Vec2{640, 40};
  // With no picture to fly the reward still has to be given, so arrived runs at once.
  if (!fake) {
    if (arrived) arrived();
    return;
  }
  auto* rect = fake->GetComponent<vx::UIRect>();
  if (!rect) rect = fake->AddComponent<vx::UIRect>();
  // Laid out from the top left of the full-screen game panel: anchored position = screen point.
  rect->anchorMin = rect->anchorMax = {0, 0};
  vx::Vec2 panelTopLeft = gamePanel ? vx::UIRect::AreaOf(*gamePanel.Get()).position : vx::Vec2{};
  // Positions are relative to the panel: with its corner at (100, 0), a pickup seen at (300, 200)
  // is placed at (200, 200).
  rect->anchoredPosition = WorldToHud(startPos) - panelTopLeft;
  fake->transform().SetLocalScale({0.6f, 0.6f});
  fake->SetActive(true);
  vx::Tweens::Scale(fake->transform(), 1.f, 1.f);
  // The picture may be destroyed before it lands, so the completion goes through this reference
  // and tests it.
  vx::Ref<vx::GameObject> fakeRef(fake);
  NamePrefabPool id{};
  // An unknown effect name makes flash false, and the picture then lands without an effect.
  bool flash = ParseNamePrefabPool(vfx, id);
  vx::Tweens::AnchorPos(*rect, to - panelTopLeft, seconds)
      .SetEase(vx::Ease::InBack)
      .OnComplete([this, fakeRef, to, flash, id, arrived = std::move(arrived)] {
    if (flash && PoolingManager::Exists())
      if (vx::GameObject* fx = PoolingManager::Instance()->GetVFX(id, to, nullptr)) fx->transform().SetLocalScale({1, 1});
    if (vx::GameObject* f = fakeRef.Get()) {
      // A scale tween still running would go on resizing this copy after its next use has begun.
      // Switching the object off then marks it free, before arrived runs.
      vx::Tweens::Kill(f->transform());
      f->SetActive(false);
    }
    GameTool::AudioManager::Instance()->Shot("HeartCollect");
    if (arrived) arrived();
  });
}

void GamePlayCanvasController::SetPosHeart(vx::Vec2 startPos, int value) {
  // Hearts are added on landing, not on touch. The total is stored before ShowHeartMinus, which
  // refreshes the bar and would otherwise show the old number.
  Fly("HeartFake", startPos, heartRect.Get(), 1.f, "HeartItemCollectVFX", [this, value] {
    GameConfig::SetHeart(GameConfig::Heart() + float(value));
    ShowHeartMinus(false, value);
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  });
}

void GamePlayCanvasController::SetPosMagnet(vx::Vec2 startPos) {
  Fly("MagnetFake", startPos, magnetRect.Get(), 1.f, "MagnetItemCollectVFX", [this] { ActiveMagnet(true); });
}

void GamePlayCanvasController::SetPosKeyChest(vx::Vec2 startPos, int index) {
  // Lights the first child of each slot up to and including upTo. For index 2, slots 0 and 1 light
  // at once and slot 2 on landing; for index 0 the first call passes -1 and clears them all.
  auto fill = [this](int upTo) {
    for (int i = 0; i < int(keyChestRect.size()); ++i)
      if (keyChestRect[size_t(i)] && keyChestRect[size_t(i)]->transform().childCount() > 0)
        keyChestRect[size_t(i)]->transform().GetChild(0)->gameObject().SetActive(i <= upTo);
  };
  if (keyCheckParent) keyCheckParent->SetActive(true);
  fill(index - 1);
  // An index outside the slots gives no target, so the key flies to Fly's fixed point instead of
  // reading past the list.
  vx::GameObject* target = index >= 0 && index < int(keyChestRect.size()) ? keyChestRect[size_t(index)].Get() : nullptr;
  Fly("KeyChestFake", startPos, target, 1.25f, "KeyChestItemCollectVFX", [this, fill, index] {
    fill(index);
    Invoke("DisableKeyChest", 1.25f, [this] { DisableKeyChest(); });
  });
}

void GamePlayCanvasController::DisableKeyChest() {
  if (keyCheckParent) keyCheckParent->SetActive(false);
}

void GamePlayCanvasController::ShowHeartMinus(bool isMinus, int value) {
  RefreshTopBar();
  vx::GameObject* panel = heartMinusRect.Get();
  if (!panel) return;
  panel->SetActive(true);
  // The amount is expected in the panel's second child. The sign comes from isMinus alone, so
  // value is passed without one: true and 1 give "-1".
  if (panel->transform().childCount() > 1)
    if (auto* t = panel->transform().GetChild(1)->gameObject().GetComponent<vx::UIText>())
      t->text = std::string(isMinus ? "-" : "+") + std::to_string(value);
  PlayShow(panel);
  // A hide left over from an earlier change would cut this one short; cancelling it gives each
  // change its full 1.5 seconds.
  CancelInvoke("HideHeartMinus");
  Invoke("HideHeartMinus", 1.5f, [this] {
    if (heartMinusRect) heartMinusRect->SetActive(false);
  }, true);
}

void GamePlayCanvasController::KillMarker(const vx::ObjectRef& marker) {
  if (!marker) return;
  if (marker->transform().childCount() > 0) {
    vx::GameObject& first = marker->transform().GetChild(0)->gameObject();
    first.SetActive(true);
    PlayShow(&first);
  }
  // The "kill" look: the marker lights up in full colour.
  if (auto* img = marker->GetComponent<vx::UIImage>()) img->alpha = 1.f;
}

// The flag is set even when the scene has no marker, so killedRed() answers correctly either way.
void GamePlayCanvasController::KillRedEnemy() {
  killedRed_ = true;
  KillMarker(killRedEnemy);
}

void GamePlayCanvasController::KillBlueEnemy() {
  killedBlue_ = true;
  KillMarker(killBlueEnemy);
}
