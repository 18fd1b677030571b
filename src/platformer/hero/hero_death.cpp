// The dying and reviving half of the heroes.
#include <algorithm>

#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"
#include "platformer/hero/hero_controller.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"

using vx::Vec2;

// Both deaths begin here: the hero is hidden, frozen and locked, but stays in place until Revive
// undoes it. The callers test isDead first and schedule their own decision afterwards.
void HeroController::DeathCommon() {
  forceJump = false;
  isDead = true;
  canJump = canMove = false;
  HeroFx::LogEvent("Lv_Failed" + std::to_string(HeroFx::CurrentLevel()));
  if (col) col->SetEnabled(false);
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (m_Rigidbody2D) {
    m_Rigidbody2D->SetVelocity({0, 0});
    m_Rigidbody2D->SetAngularVelocity(0);
    m_Rigidbody2D->bodyType = vx::RigidbodyType2D::Static;
  }
  StopRandomIdle();
  vx::GameObject* fx = HeroFx::Spawn(IsRed() ? "DeadFireVFX" : "DeadIceVFX", transform().position() + Vec2{0, 0.5f});
  HeroFx::DespawnAfter(fx, 2.f);
  HeroFx::VibrateFailure();
  HeroFx::PlaySound("Die");
}

void HeroController::CharacterDead() {
  // DeathCommon sets isDead at once, so a second hit during the same death returns here and cannot
  // queue a second revive.
  if (isDead) return;
  DeathCommon();
  Invoke("ReviveDecision", 0.3f, [this] { ReviveDecision(); });
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::PlayerDead);
}

void HeroController::ExploreBoom() {
  if (isDead) return;
  DeathCommon();
  // Unlike CharacterDead, this path posts no PlayerDead yet; BombReviveDecision posts it if no
  // heart is left.
  Invoke("BombReviveDecision", 1.f, [this] { BombReviveDecision(); });
}

void HeroController::ReviveDecision() {
  bool hasCheckPoint = LevelManager::Instance()->IsHadCheckPoint(IsRed());
  // A revive starts when a heart is left, or when there is no checkpoint and the popup flag is
  // off. With 0 hearts and a checkpoint, the condition fails and Die() runs instead.
  if (HeroFx::Hearts() > 0 || (!hasCheckPoint && !HeroFx::AlwaysRevivePopup())) {
    HeroFx::ResetControl();
    StartCoroutine(ReviveRoutine());
  } else {
    GameManager::Instance()->Die();
  }
}

vx::Routine HeroController::ReviveRoutine() {
  LevelManager::Instance()->ActiveReviveCheckPointVFX(IsRed());
  co_await vx::WaitForSeconds(1.5f);
  HeroFx::ResetControl();
  // The free revive also arrives here with 0 hearts, so the count is read again after the wait and
  // lowered only when above zero.
  if (HeroFx::Hearts() > 0) {
    HeroFx::SetHearts(HeroFx::Hearts() - 1);
    HeroFx::ShowHeartMinus(1);
  }
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  Revive();
}

void HeroController::BombReviveDecision() {
  if (HeroFx::Hearts() > 0) {
    HeroFx::ResetControl();
    StartCoroutine(BombReviveRoutine());
  } else {
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::PlayerDead);
    GameManager::Instance()->Die();
  }
}

vx::Routine HeroController::BombReviveRoutine() {
  LevelManager::Instance()->ActiveReviveCheckPointVFX(IsRed());
  co_await vx::WaitForSeconds(1.5f);
  ReleaseAndRevive();
  // Both drones blow up at the same moment: the two heroes come back on the one heart that
  // both saw, and the count never goes below zero.
  HeroFx::SetHearts(std::max(0.f, HeroFx::Hearts() - 1));
  HeroFx::ShowHeartMinus(1);
}

void HeroController::ReleaseAndRevive() {
  HeroFx::ResetControl();
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  Revive();
}

void HeroController::ReviveDelayWithAds() {
  if (LevelManager::Instance()->IsHadCheckPoint(IsRed())) {
    // Time scale and page are restored before the routine starts, because Revive, which also sets
    // them, runs only after the 1.5 second wait. Neither branch takes a heart.
    vx::Time::timeScale = 1;
    HeroFx::ShowPage("GamePage");
    StartCoroutine(PaidReviveRoutine());
  } else {
    ReleaseAndRevive();
  }
}

vx::Routine HeroController::PaidReviveRoutine() {
  LevelManager::Instance()->ActiveReviveCheckPointVFX(IsRed());
  co_await vx::WaitForSeconds(1.5f);
  ReleaseAndRevive();
}

void HeroController::Revive() {
  vx::Time::timeScale = 1;
  // isDead clears now, but canMove and canJump keep the false from DeathCommon until the delayed
  // unlock below.
  forceJump = false;
  isDead = false;
  HeroFx::ShowPage("GamePage");
  auto* level = LevelManager::Instance();
  bool red = IsRed();
  Vec2 to = level->IsHadCheckPoint(red) ? level->GetCheckPointPos(red) : level->GetStartPointPos(red);
  Detach();
  transform().SetPosition(to);
  vx::GameObject* fx = HeroFx::Spawn(red ? "StarReviveFireVFX" : "StarReviveIceVFX", to + Vec2{0, 0.5f});
  HeroFx::DespawnAfter(fx, 2.f);
  // The collider comes back after the move, so it is not switched on at the place of death.
  if (col) col->SetEnabled(true);
  if (meshRenderer) meshRenderer->SetEnabled(true);
  if (m_Rigidbody2D) {
    m_Rigidbody2D->bodyType = vx::RigidbodyType2D::Dynamic;
    m_Rigidbody2D->SetVelocity({0, 0});
    m_Rigidbody2D->SetAngularVelocity(0);
  }
  // The hero is visible and dynamic for half a second before the three flags allow control again.
  Invoke("ReviveUnlock", 0.5f, [this] { forceJump = canJump = canMove = true; });
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::RevivePlayer);
  HeroFx::RestartBombCountdownIfDue();
}
