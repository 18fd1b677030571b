#include "platformer/level/game_manager.h"

#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/ice_controller.h"

VX_REGISTER_COMPONENT(GameManager)

void GameManager::Awake() {
  waterCount = 0;
  SingletonComponent::Awake();
}

void GameManager::Update() {
  if (vx::Engine::Current().input().GetButtonDown("Swap")) Swap();
}

void GameManager::Swap() {
  HeroFx::PlaySound("PlayerSwap");
  bool wasFire = fire;
  fire = !fire;
  HeroController* from = wasFire ? static_cast<HeroController*>(FireController::Instance()) : IceController::Instance();
  HeroController* to = wasFire ? static_cast<HeroController*>(IceController::Instance()) : FireController::Instance();
  if (from->arrow) from->arrow->SetActive(false);
  from->SetWithChangePlayer();
  from->SetMagnet(false);
  if (to->arrow) to->arrow->SetActive(true);
  to->CheckMagnet();
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::SwapPlayer);
}

void GameManager::ResetSmoothTime() {
  if (justChangetime) justChangetime = false;
}

void GameManager::Die() { vx::Time::timeScale = 0; }
