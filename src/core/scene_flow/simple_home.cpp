/*
 * Keeps a home screen's labels and play button in step with GameConfig. Start settles the current
 * level and any unpaid win coins before it calls Update itself, so the first texts already include
 * both. Update refreshes the texts on every call but works out playability only when the level
 * number changes. PlayGame does its own check before it loads.
 */
#include "core/scene_flow/simple_home.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "core/scene_flow/home_flags.h"

VX_REGISTER_COMPONENT(SimpleHome)

void SimpleHome::Start() {
  // Home always offers the first level not yet won; a won level's coins are paid here.
  GameConfig::SetCurrentLevel(GameConfig::GetlevelUnlock() + 1);
  if (HomeFlags::Get().isWin && HomeFlags::Get().collectedWinGold > 0) {
    GameConfig::SetGold(GameConfig::Gold() + float(HomeFlags::Get().collectedWinGold));
    // Zeroed after paying, so the next visit home adds nothing. With 100 gold and 20 collected,
    // gold becomes 120 once.
    HomeFlags::Get().collectedWinGold = 0;
  }
  if (vx::GameObject* o = playButton.Get()) {
    // The listener holds a Ref instead of a bare pointer, so a click that arrives after this
    // component is gone does nothing.
    if (auto* b = o->GetComponent<vx::UIButton>())
      b->AddListener([life = vx::Ref<SimpleHome>(this)] {
        if (auto* h = life.Get()) h->PlayGame();
      });
    else
      vx::Log::Warning("SimpleHome field 'playButton': '" + playButton.path + "' has no UIButton");
  }
  Update();
}

void SimpleHome::SetText(vx::ObjectRef& ref, const std::string& text) {
  if (vx::GameObject* o = ref.Get())
    if (auto* t = o->GetComponent<vx::UIText>(); t && t->text != text) t->text = text;
}

namespace {
// The campaign goes as far as the level scenes shipped; past them the home says so.
bool Playable(int level) {
  if (level > GameConfig::totalLevel || !SceneMgr::HasLevel(level)) return false;
  // Scene names are built from the mapped index, not from the level number, as the two may differ.
  int scene = SceneMgr::GetIndexLevel(level);
  return vx::Engine::Current().SceneExists(SceneMgr::nameSceneSLevel + std::to_string(scene));
}
}  // namespace

void SimpleHome::Update() {
  int level = GameConfig::CurrentLevel();
  if (level != shownLevel_) {
    // Starting from -1 makes the first call settle playability and the button.
    shownLevel_ = level;
    playable_ = Playable(level);
    if (vx::GameObject* b = playButton.Get()) b->SetActive(playable_);
  }
  SetText(levelText, playable_ ? "Level " + std::to_string(level) : "All levels won!");
  // Rounded down, so 12.7 shows as 12.
  SetText(coinText, std::to_string(int(std::floor(GameConfig::Gold()))));
  SetText(heartText, std::to_string(int(std::floor(GameConfig::Heart()))));
}

void SimpleHome::PlayGame() {
  if (SceneMgr::isLoading) return;
  int level = GameConfig::CurrentLevel();
  if (!Playable(level)) {
    vx::Log::Info("Comming Soon");
    return;
  }
  GameTool::AudioManager::Instance()->Shot("button");
  HomeFlags::Get().isHome = false;
  SceneMgr::LoadScene(level);
}
