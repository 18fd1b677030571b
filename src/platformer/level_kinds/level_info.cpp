#include "platformer/level_kinds/level_info.h"

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"
#include "platformer/hud/hud_hooks.h"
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
  if (HudHooks::IsLoading()) return;
  clicked = true;
  if (takeLives && !takeLives(GameConfig::StaminaCost)) {
    ToastMgr::Instance()->Show("You are out of Stamina.");
    HudHooks::ShowPage("RefillPage");
    return;
  }
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  HudHooks::LoadHome();
}
