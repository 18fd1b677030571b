#include "platformer/hero/hero_fx.h"

#include "core/audio/audio_manager.h"
#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "core/pool/pooling_manager.h"
#include "platform/engine.h"
#include "platformer/attack/attack_targets.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "services/analytics_service.h"
#include "services/api.h"

namespace HeroFx {

vx::GameObject* Spawn(const std::string& poolName, vx::Vec2 pos) {
  // Effects are decoration: without a pool in the scene nothing is shown.
  if (!PoolingManager::Exists()) return nullptr;
  NamePrefabPool id;
  if (!ParseNamePrefabPool(poolName, id)) return nullptr;
  return PoolingManager::Instance()->GetVFX(id, pos, nullptr);
}

void DespawnAfter(vx::GameObject* object, float delay) {
  if (object && PoolingManager::Exists()) PoolingManager::Instance()->DisableObjectWithTime(object, delay);
}

void PlaySound(const std::string& name) { GameTool::AudioManager::Instance()->Shot(name); }
void VibrateFailure() { Vibration::Vibrate(HapticTypes::Failure); }
void LogEvent(const std::string& name) { AnalyticsService::LogEvent(name); }
int CurrentLevel() { return GameConfig::CurrentLevel(); }
float Hearts() { return GameConfig::Heart(); }
void SetHearts(float hearts) { GameConfig::SetHeart(hearts); }
bool AlwaysRevivePopup() { return API::Exists() && API::Instance()->levelRemote.AlwaysRevivePopup; }
void ResetControl() {
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ResetControl();
}
void ShowHeartMinus(int count) {
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ShowHeartMinus(true, count);
}
void ShowPage(const std::string& page) {
  // A scene without screens (the hero sandbox) has no page manager to ask.
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowPage(page);
}
void RestartBombCountdownIfDue() {
  // A hero back from the dead in a bomb level, after an enemy fell, gets its drone again.
  if (!GameConfig::useModeBoom || !LevelProgressNotes::Exists() || !LevelProgressNotes::Instance()->IsLevelBoom2()) return;
  auto* bomb = vx::Engine::Current().FindInterface<BombCountdown>();
  if (bomb && bomb->HasKillEnemy()) bomb->RestartCoundown();
}

}  // namespace HeroFx
