/*
 * Lets a hero roll the box while standing on it and makes its sound follow its speed. The
 * collision callbacks record who touches the box and whether from above; FixedUpdate turns that
 * state into force and volume.
 */
#include "level_objects/hazards/box_moving.h"

#include "core/audio/audio_manager.h"
#include "core/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/hero/hero_controller.h"
#include "platformer/hero/target_box_detech.h"

VX_REGISTER_COMPONENT(BoxMoving)

namespace {
// Gives null for anything but an exactly tagged hero, which lets the enter and exit callbacks
// ignore floors and other boxes.
HeroController* HeroOf(const vx::Collision2D& c) {
  if (!c.gameObject) return nullptr;
  if (!c.gameObject->CompareTag(Tags::Player) && !c.gameObject->CompareTag(Tags::PlayerIce)) return nullptr;
  return c.gameObject->GetComponent<HeroController>();
}
}  // namespace

void BoxMoving::Awake() {
  audioSource = GetComponent<vx::AudioSource>();
  rigidBody = GetComponent<vx::Rigidbody2D>();
}

void BoxMoving::OnCollisionEnter2D(const vx::Collision2D& c) {
  HeroController* hero = HeroOf(c);
  if (!hero) return;
  player.Reset(hero);
  isPlayerCollision = true;
  BoxPosY = transform().position().y;
  // Height tells standing from pushing: a hero at y 2.0 on a box at 1.5 is 0.5 above and counts as
  // on top, while one level with the box does not.
  if (hero->transform().position().y - BoxPosY >= 0.1f) {
    targetBoxDetech.Reset(hero->targetBoxDetech);
    checkUp = true;
    hero->isAboveBox = true;
  }
}

void BoxMoving::OnCollisionStay2D(const vx::Collision2D& c) {
  // Exit clears the flag for whichever hero leaves, so a hero still touching sets it again here.
  if (c.gameObject && c.gameObject->tag.find(Tags::Player) != std::string::npos) isPlayerCollision = true;
}

void BoxMoving::OnCollisionExit2D(const vx::Collision2D& c) {
  HeroController* hero = HeroOf(c);
  if (!hero) return;
  isPlayerCollision = false;
  if (targetBoxDetech.Get() == hero->targetBoxDetech) targetBoxDetech.Reset();
  checkUp = false;
  hero->isAboveBox = false;
}

void BoxMoving::FixedUpdate() {
  if (!rigidBody) return;
  TargetBoxDetech* sensor = targetBoxDetech.Get();
  if (sensor && checkUp && sensor->_isCollisionBox) {
    // The box rolls against the way the standing hero walks.
    float axis = vx::Engine::Current().input().GetAxis("Horizontal");
    // With speed 7000 and a fixed step of 0.02, the force is 140 per step.
    float dt = vx::Time::fixedDeltaTime;
    if (axis > 0) rigidBody->AddForce({-speed * dt, 0});
    else if (axis < 0) rigidBody->AddForce({speed * dt, 0});
  }
  if (audioSource) {
    bool sounding = GameTool::AudioManager::sfxVolume() != 0 && isPlayerCollision;
    // Volume follows velocity, so a touched box at rest is silent.
    audioSource->SetVolume(sounding ? rigidBody->velocity().Length() : 0.f);
  }
}
