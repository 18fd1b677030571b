/*
 * Records a checkpoint per hero in LevelManager and plays the flag's effects. A touch passes from
 * the trigger through the hero's tag to SetCheckPointStatus, which asks the level manager first
 * and celebrates only a new checkpoint. ActiveReviveParticle shares the flag's pop but records
 * nothing.
 */
#include "platformer/level/checkpoint_controller.h"

#include "core/audio/audio_manager.h"
#include "core/tags.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platformer/level/level_manager.h"

VX_REGISTER_COMPONENT(CheckPointController)

void CheckPointController::Fields(vx::FieldVisitor& f) {
  f("checkPointSpriteRender", checkPointSpriteRender);
  f("checkPointTextAnimator", checkPointTextAnimator);
  f("reviveParticle", reviveParticle);
  f("checkPointSuccessParticle", checkPointSuccessParticle);
  f("checkPointSpriteOff", checkPointSpriteOff);
  f("checkPointSpriteOn", checkPointSpriteOn);
  f("displayFromScale", displayFromScale);
  f("displayDuration", displayDuration);
}

void CheckPointController::Start() {
  // Both effects start switched off, so neither plays as the level opens.
  if (reviveParticle) reviveParticle->SetActive(false);
  if (checkPointSuccessParticle) checkPointSuccessParticle->SetActive(false);
}

void CheckPointController::OnTriggerEnter2D(vx::Collider2D& other) {
  // The flag is true for the hero tagged Player and false for PlayerIce; other colliders are
  // ignored.
  if (other.gameObject().CompareTag(Tags::Player)) SetCheckPointStatus(true);
  else if (other.gameObject().CompareTag(Tags::PlayerIce)) SetCheckPointStatus(false);
}

void CheckPointController::SetCheckPointStatus(bool isRed) {
  auto* level = LevelManager::Instance();
  // Once the level manager already has this flag for this hero, walking over it again must not
  // replay the caption, sound and particles.
  if (level->IsCompareCheckPoint(isRed, transform())) {
    vx::Log::Info(isRed ? "HAD CHECK POINT RED" : "HAD CHECK POINT BLUE");
    return;
  }
  vx::Log::Info(isRed ? "NEW CHECK POINT RED" : "NEW CHECK POINT BLUE");
  Replay(checkPointSuccessParticle);
  PlayDisplayAnim();
  textAnimation = "CheckPointSuccess";
  if (checkPointTextAnimator) {
    // The caption plays from its start: switched off and on again.
    checkPointTextAnimator->SetActive(false);
    checkPointTextAnimator->SetActive(true);
  }
  if (checkPointSpriteRender && !checkPointSpriteOn.empty())
    if (auto* sr = checkPointSpriteRender->GetComponent<vx::SpriteRenderer>()) sr->sprite = checkPointSpriteOn;
  // Feeds the comparison at the top, which is what stops the next touch.
  level->SetCheckPoint(isRed, transform());
  GameTool::AudioManager::Instance()->Shot("CheckPointSuccess");
}

void CheckPointController::ActiveReviveParticle() {
  Replay(reviveParticle);
  PlayDisplayAnim();
}

void CheckPointController::Replay(vx::ObjectRef& effect) {
  if (!effect) return;
  // Activating an object that is already active would not restart its effect, so it goes off
  // first.
  effect->SetActive(false);
  effect->SetActive(true);
}

void CheckPointController::PlayDisplayAnim() {
  ++displayPlays;
  if (!checkPointSpriteRender) return;
  vx::Transform& t = checkPointSpriteRender->transform();
  // A pop still running would pull on the same scale as the new one, so it is stopped before the
  // scale is reset. OutBack swells a little past 1 before settling there.
  displayTween_.Kill();
  t.SetLocalScale({displayFromScale, displayFromScale});
  displayTween_ = vx::Tweens::Scale(t, 1.f, displayDuration).SetEase(vx::Ease::OutBack);
}
