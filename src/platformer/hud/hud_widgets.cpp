/*
 * Ties small HUD parts to the game's shared state. The swap button repaints from GameManager's
 * steered hero at start and on the SwapPlayer event, which GameManager posts after flipping its
 * flag. The pause panel hooks up its listeners in Awake and redraws its switches from GameConfig
 * when enabled, so the stored settings decide what is shown. Home and skip both refuse to act
 * while a scene is loading or leaving_ is set.
 */
#include "platformer/hud/hud_widgets.h"

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_toggle.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "core/scene_flow/scene_mgr.h"
#include "platformer/hud/hud_pages.h"
#include "platformer/level/game_manager.h"
#include "services/api.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(changeImage)
VX_REGISTER_COMPONENT(ButtonFollow)
VX_REGISTER_COMPONENT(PausePanel)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

void changeImage::Start() {
  if (FireController::Exists()) Pfire.Set(&FireController::Instance()->gameObject());
  if (IceController::Exists()) Pwater.Set(&IceController::Instance()->gameObject());
  // Both heroes start armed, so the first UpdateImage already sparkles on whichever one is
  // steered.
  fire = water = true;
  UpdateImage();
  EventDispatcher::RegisterListener(EventID::SwapPlayer, EventCallback::Bind(this, &changeImage::OnSwap));
  listening_ = true;
}

void changeImage::OnDestroy() {
  if (listening_) EventDispatcher::RemoveListener(EventID::SwapPlayer, EventCallback::Bind(this, &changeImage::OnSwap));
}

void changeImage::UpdateImage() {
  // A scene without a GameManager counts as steering the fire hero.
  bool steeredFire = !GameManager::Exists() || GameManager::Instance()->fire;
  trigger = steeredFire ? "swapred" : "swapblu";
  vx::GameObject* img = myImage ? myImage.Get() : &gameObject();
  if (auto* ui = img->GetComponent<vx::UIImage>()) ui->color = steeredFire ? fireColor : waterColor;
  if (auto* b = img->GetComponent<vx::UIButton>()) {
    b->normalColor = steeredFire ? fireColor : waterColor;
    b->pressedColor = b->normalColor.Darker(0.8f);
  }
  if (EffectStar.empty()) return;
  // Once per change of hero: the flags alternate.
  vx::GameObject* hero = steeredFire ? Pfire.Get() : Pwater.Get();
  // With fire steered first, fire drops to false and water stays true; the swap to water then uses
  // up water and arms fire again. A repeated call for the same hero finds its flag down and adds
  // no second effect. A missing hero leaves the flags as they were.
  bool& armed = steeredFire ? fire : water;
  if (!hero || !armed) return;
  armed = false;
  (steeredFire ? water : fire) = true;
  if (vx::GameObject* fx = vx::Engine::Current().Instantiate(EffectStar, hero->transform().position()))
    fx->transform().SetRotation(hero->transform().rotation());
}

// Builds the name lists by counting up from 0, so a name's place in the list equals its enum
// value. SpecialSkin has to stay the last channel, or those after it get no name.
void ButtonFollow::Fields(vx::FieldVisitor& f) {
  std::vector<const char*> channels;
  for (int i = 0; i <= int(ChannelID::SpecialSkin); ++i) channels.push_back(ChannelIDName(ChannelID(i)));
  std::vector<const char*> buttons;
  for (int i = 0; i < kButtonIDCount; ++i) buttons.push_back(ButtonIDName(ButtonID(i)));
  f.Enum("channelID", channelID, channels);
  f.Enum("buttonID", buttonID, buttons);
  f("button", button);
}

void ButtonFollow::OnEnable() {
  // OnEnable runs again at each reactivation; a second listener would report one click twice. The
  // flag is set only once a button is found, so a failed lookup is tried again next time.
  if (addedListener) return;
  vx::GameObject* o = button ? button.Get() : &gameObject();
  auto* b = o->GetComponent<vx::UIButton>();
  if (!b) return;
  addedListener = true;
  // The listener holds copies of the ids rather than this component, so later changes to the
  // fields do not reach it.
  ChannelID c = channelID;
  ButtonID id = buttonID;
  b->AddListener([c, id] { AnalyticsService::ButtonClick(c, id); });
}

namespace {
vx::UIToggle* ToggleOf(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIToggle>() : nullptr; }
// An unset reference, or an object without a button, is skipped, so a panel may leave out some of
// its buttons.
void OnClick(const vx::ObjectRef& r, std::function<void()> fn) {
  if (auto* b = r ? r->GetComponent<vx::UIButton>() : nullptr) b->AddListener(std::move(fn));
}
}  // namespace

void PausePanel::Awake() {
  if (auto* t = ToggleOf(musicToggle))
    t->onValueChanged.push_back([](bool on) {
      GameConfig::SetUseMusic(on);
      GameTool::AudioManager::Instance()->MusicOn(!on);
    });
  if (auto* t = ToggleOf(soundToggle))
    t->onValueChanged.push_back([this](bool on) {
      GameConfig::SetUseSoundFX(on);
      GameTool::AudioManager::Instance()->EffectOn(!on);
      GameTool::EventDispatcherExtension::PostEvent(this, EventID::SetSound, GameTool::EventParam(on));
    });
  if (auto* t = ToggleOf(vibrationToggle)) t->onValueChanged.push_back([](bool on) { GameConfig::SetUseVibrate(on); });
  // The blood switch reads the other way round: "on" is red blood.
  if (auto* t = ToggleOf(bloodToggle))
    t->onValueChanged.push_back([this](bool on) {
      GameConfig::SetModeBlood(!on);
      GameTool::EventDispatcherExtension::PostEvent(this, EventID::ChangeBloodMode);
    });
  OnClick(resumeButton, [this] { ResumeBtnClick(); });
  OnClick(homeButton, [this] { HomeBtnClick(); });
  OnClick(replayButton, [] { GamePlayCanvasController::Instance()->ReplayBtnClick(); });
  OnClick(skipButton, [this] { SkipLevelAdsBtnClick(); });
}

void PausePanel::OnEnable() { ShowSwitches(); }

// Sets the switches without notifying: a plain change would run the listeners from Awake, storing
// the values again and posting SetSound and ChangeBloodMode just because the panel opened. The
// blood switch is inverted here as it is there.
void PausePanel::ShowSwitches() {
  if (auto* t = ToggleOf(musicToggle)) t->SetIsOnWithoutNotify(GameConfig::UseMusic());
  if (auto* t = ToggleOf(soundToggle)) t->SetIsOnWithoutNotify(GameConfig::UseSoundFX());
  if (auto* t = ToggleOf(vibrationToggle)) t->SetIsOnWithoutNotify(GameConfig::UseVibrate());
  if (auto* t = ToggleOf(bloodToggle)) t->SetIsOnWithoutNotify(!GameConfig::ModeBlood());
}

void PausePanel::ResumeBtnClick() {
  HudPages::ShowPage("GamePage");
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
  if (API::Exists()) API::Instance()->HideBanner();
  vx::Time::timeScale = 1;
}

void PausePanel::HomeBtnClick() {
  if (SceneMgr::isLoading || leaving_) return;
  leaving_ = true;
  // The time scale is static and would outlive this scene, so it goes back to 1 before leaving.
  vx::Time::timeScale = 1;
  HomeFlags::Get().isHome = true;
  HomeFlags::Get().isWin = false;
  // The ad's result is ignored: home loads whether or not it was watched.
  auto home = [](bool) { SceneMgr::LoadSceneHome(); };
  if (API::Exists()) API::Instance()->ShowFull(home);
  else home(false);
}

void PausePanel::SkipLevelAdsBtnClick() {
  if (skipAsked_ || SceneMgr::isLoading || leaving_) return;
  skipAsked_ = true;
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::SkipInGame);
  // The panel may be gone when the video answers. The weak reference then gives null, and a
  // completed video still grants the skip.
  vx::Ref<PausePanel> self(this);
  auto done = [self](bool ok) {
    PausePanel* panel = self.Get();
    if (panel && !panel->skipAsked_) return;  // one answer per ask
    if (!ok) {
      // A refused or failed video leaves the page and the time scale alone and lets the player ask
      // again.
      if (panel) panel->skipAsked_ = false;
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::SkipInGame);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::SkipInGame);
    int level = GameConfig::CurrentLevel();
    // The unlocked level is only ever raised here, so skipping an old level loses no progress.
    if (level > GameConfig::GetlevelUnlock()) GameConfig::SetLevelUnLock(level);
    AnalyticsService::LogEvent("Lv_Com" + std::to_string(level));
    HudPages::ShowPage("GamePage");
    vx::Time::timeScale = 1;
    ToastMgr::Instance()->Show("Skip Level");
    // Goes on from the furthest unlocked level: skipping level 5 with 4 unlocked stores 5 and
    // loads 6, while skipping level 3 with 7 unlocked loads 8.
    int next = GameConfig::GetlevelUnlock() + 1;
    GameConfig::SetCurrentLevel(next);
    SceneMgr::LoadScene(next);
  };
  // With no API in the scene there is no video to show, and the ask ends as a cancel.
  if (API::Exists()) API::Instance()->ShowReward(done);
  else done(false);
}
