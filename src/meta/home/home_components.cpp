/*
 * Wires the home screen's buttons and switches in Awake and lets them act through the audio, page
 * and configuration singletons, each manager's Instance() being used only after its Exists()
 * check. The settings switches work in two directions: listeners attached in Awake store a new
 * choice, and OnEnable copies the stored choices back into the switches. The settings button
 * instead polls the page and popup state every frame to decide whether it takes input.
 */
#include "meta/home/home_components.h"

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/ui_toggle.h"

VX_REGISTER_COMPONENT(HomeSetting)
VX_REGISTER_COMPONENT(SettingStartGame)
VX_REGISTER_COMPONENT(AndroidBackButton)
VX_REGISTER_COMPONENT(ButtonSound)

using namespace homeui;

namespace {
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
vx::UIToggle* ToggleOf(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIToggle>() : nullptr; }
}  // namespace

void HomeSetting::Awake() {
  vx::GameObject* o = button ? button.Get() : &gameObject();
  // The listener holds a Ref instead of a bare this, so a click that comes after this component is
  // gone does nothing.
  if (auto* b = o->GetComponent<vx::UIButton>())
    b->AddListener([life = vx::Ref<HomeSetting>(this)] {
      if (life) life->SettingClick();
    });
}

void HomeSetting::Update() {
  vx::GameObject* o = button ? button.Get() : &gameObject();
  auto* b = o->GetComponent<vx::UIButton>();
  if (!b) return;
  // Starts as allowed: a missing page manager, no default page, an empty page name or the default
  // page itself keep it so, and then any one of the four menu popups on screen turns it off.
  bool free = true;
  if (GameTool::UIManager::Exists()) {
    auto* pages = GameTool::UIManager::Instance();
    const Page* home = pages->GetDefaultPage();
    free = !home || pages->GetCurrentPage().empty() || pages->GetCurrentPage() == home->name;
  }
  if (free && MainMenuManager::Exists()) {
    MainMenuManager* m = MainMenuManager::Instance();
    free = !Shown(m->dailyRewardPopup) && !Shown(m->specialSkin) && !Shown(m->lotteryPopup) &&
           !Shown(m->openChestPopup);
  }
  b->interactable = free;
}

void HomeSetting::SettingClick() {
  Sound("button");
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowPage("SettingPage");
}

void SettingStartGame::Awake() {
  OnClick(openButton, this, &SettingStartGame::Setting);
  OnClick(closeButton, this, &SettingStartGame::btnXSetting);
  // These switches read "on" when the sound is on; each click also clicks.
  if (auto* t = ToggleOf(musicToggle))
    t->onValueChanged.push_back([](bool on) {
      Sound("button");
      GameConfig::SetUseMusic(on);
      if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->MusicOn(!on);
    });
  if (auto* t = ToggleOf(soundToggle))
    t->onValueChanged.push_back([](bool on) {
      Sound("button");
      GameConfig::SetUseSoundFX(on);
      if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->EffectOn(!on);
    });
  if (auto* t = ToggleOf(vibrationToggle))
    t->onValueChanged.push_back([](bool on) {
      Sound("button");
      GameConfig::SetUseVibrate(on);
    });
}

void SettingStartGame::OnEnable() {
  // Set without notifying, since the listeners from Awake would otherwise play the button sound
  // and store the value again at every opening.
  if (auto* t = ToggleOf(musicToggle)) t->SetIsOnWithoutNotify(GameConfig::UseMusic());
  if (auto* t = ToggleOf(soundToggle)) t->SetIsOnWithoutNotify(GameConfig::UseSoundFX());
  if (auto* t = ToggleOf(vibrationToggle)) t->SetIsOnWithoutNotify(GameConfig::UseVibrate());
}

void SettingStartGame::Setting() {
  Sound("Click");
  Show(popup, true);
}

void SettingStartGame::btnXSetting() {
  Sound("Click");
  // Opened as a page, the settings must be left through the page manager; opened by Setting() on
  // top of another page, hiding the popup is enough.
  if (GameTool::UIManager::Exists() && GameTool::UIManager::Instance()->GetCurrentPage() == "SettingPage")
    GameTool::UIManager::Instance()->ShowDefaultPage();
  else
    Show(popup, false);
}

void AndroidBackButton::Update() {
  if (!vx::Engine::Current().input().GetButtonDown("Back")) return;
  auto* b = GetComponent<vx::UIButton>();
  // The back key obeys the same rule as a tap: a disabled button is not clicked.
  if (b && b->IsInteractable()) b->Click();
}

void ButtonSound::Awake() {
  if (auto* b = GetComponent<vx::UIButton>()) b->AddListener([] { Sound("button"); });
  if (auto* t = GetComponent<vx::UIToggle>()) t->onValueChanged.push_back([](bool) { Sound("button"); });
}

void ButtonSound::OnEnable() {
  auto* t = GetComponent<vx::UIToggle>();
  // isAll is tested before isMusic, so a switch with both set shows the overall mute; with neither
  // set it shows the effects volume.
  if (!t || isVibrate) return;
  // The switch reads "on" when that sound is off (its picture is the crossed-out speaker).
  if (isAll) t->SetIsOnWithoutNotify(GameTool::AudioManager::IsMute());
  else if (isMusic) t->SetIsOnWithoutNotify(GameTool::AudioManager::musicVolume() == 0);
  else t->SetIsOnWithoutNotify(GameTool::AudioManager::sfxVolume() == 0);
}
