/*
 * Fills the level panel's texts whenever it is enabled and handles its play button, which pays the
 * level's cost in lives before it leaves for the home scene.
 */
#include "platformer/level_kinds/level_info.h"

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"
#include "core/scene_flow/scene_mgr.h"
#include "platformer/hud/hud_pages.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(LevelInfo)

namespace {
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr) t->text = text;
}
}  // namespace

void LevelInfo::OnEnable() {
  SetText(costText, "Cost :" + std::to_string(GameConfig::StaminaCost));
  SetText(levelText, "Lv." + std::to_string(GameConfig::CurrentLevel()));
}

void LevelInfo::OnPlay() {
  if (SceneMgr::isLoading) return;
  clicked = true;
  // Without a lives system in the scene, play is free.
  auto* lives = livesManager ? livesManager->GetComponent<LivesSystem>() : nullptr;
  // TakeLives both tests and pays, so it is called once, and only after the isLoading check: a
  // press during loading costs nothing. A refusal shows the refill page and changes no scene.
  if (lives && !lives->TakeLives(GameConfig::StaminaCost)) {
    ToastMgr::Instance()->Show("You are out of Stamina.");
    HudPages::ShowPage("RefillPage");
    return;
  }
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  SceneMgr::LoadSceneHome();
}
