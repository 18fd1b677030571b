/*
 * Throws body parts, spawns their blood splashes and keeps both in step with the blood setting.
 * Both components listen for ChangeBloodMode only while enabled. A throw stores the owner flags
 * before a picture is chosen, and AddFore also starts a coroutine that takes splashes from the
 * pool at intervals. Each splash gets its mask mode as it leaves the pool.
 */
#include "core/effects/blood_effects.h"

#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "platform/object.h"

VX_REGISTER_COMPONENT(SetInsideMaskEffBlood)
VX_REGISTER_COMPONENT(EffDeath)

using GameTool::EventCallback;
using GameTool::EventDispatcherExtension::RegisterListener;
using GameTool::EventDispatcherExtension::RemoveListener;

vx::Color CurrentBloodColor() { return GameConfig::ModeBlood() ? GameConfig::greenBloodColor : GameConfig::redBloodColor; }

namespace {
// Changes every EffectLook on the object, not just the first; other components fail the cast and
// stay as they are.
void SetMask(vx::GameObject* o, bool dark) {
  if (!o) return;
  for (auto& c : o->components())
    if (auto* look = dynamic_cast<EffectLook*>(c.get()))
      look->maskInteraction = dark ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::None;
}
}  // namespace

// ---------------- SetInsideMaskEffBlood ----------------

void SetInsideMaskEffBlood::OnEnable() {
  // The setting may have changed while this object was disabled and not listening, so the colour
  // is read again on each enable.
  Recolor();
  RegisterListener(this, EventID::ChangeBloodMode, EventCallback::Bind(this, &SetInsideMaskEffBlood::OnChangeBloodMode));
}

void SetInsideMaskEffBlood::OnDisable() {
  // This newly bound callback still matches the registered one, because equality compares target,
  // method bytes and name rather than identity.
  RemoveListener(this, EventID::ChangeBloodMode, EventCallback::Bind(this, &SetInsideMaskEffBlood::OnChangeBloodMode));
}

void SetInsideMaskEffBlood::Recolor() {
  vx::Color c = CurrentBloodColor();
  // The looks read startColor on each draw, so pieces already in flight change colour too.
  for (auto& ref : listParticleSystem)
    if (vx::GameObject* o = ref.Get())
      if (auto* ps = o->GetComponent<BurstLook>()) ps->startColor = c;
}

void SetInsideMaskEffBlood::SetEnable() {
  bool dark = DarkLevelQuery::IsLevelDarkLight();
  for (auto& ref : particles) SetMask(ref.Get(), dark);
}

void SetInsideMaskEffBlood::OnChangeBloodMode(vx::Component*, const GameTool::EventParam&) { Recolor(); }

// ---------------- EffDeath ----------------

void EffDeath::Awake() {
  // Either component may be absent, so the methods below test these pointers before use.
  rb2 = GetComponent<vx::Rigidbody2D>();
  spriteRenderer = GetComponent<BodyPartLook>();
}

void EffDeath::OnEnable() {
  RegisterListener(this, EventID::ChangeBloodMode, EventCallback::Bind(this, &EffDeath::OnChangeBloodMode));
}

void EffDeath::OnDisable() {
  RemoveListener(this, EventID::ChangeBloodMode, EventCallback::Bind(this, &EffDeath::OnChangeBloodMode));
}

void EffDeath::SetSprite() {
  if (!spriteRenderer) return;
  bool green = GameConfig::ModeBlood();
  // Police is tested first, so it wins when both flags are set; neither flag means ice.
  if (isPolice) spriteRenderer->sprite = green ? sprite_police1 : sprite_police2;
  else if (isFire) spriteRenderer->sprite = green ? sprite_fire1 : sprite_fire2;
  else spriteRenderer->sprite = green ? sprite_ice1 : sprite_ice2;
}

void EffDeath::Throw(vx::Vec2 dir) {
  if (!rb2) return;
  // The argument is the velocity itself, neither normalized nor scaled.
  rb2->SetVelocity(dir);
  rb2->AddTorque(forceTorque);
}

void EffDeath::AddFore(vx::Vec2 dir, bool fire, bool police) {
  isFire = fire;
  isPolice = police;
  // Two running sequences would share _countEff and spend one budget between them.
  if (bloodRoutine_) StopCoroutine(bloodRoutine_);
  bloodRoutine_ = StartCoroutine(BloodSequence());
  Throw(dir);
  SetSprite();
}

void EffDeath::AddForeModeTsunami(vx::Vec2 dir, bool fire, bool isHead) {
  isFire = fire;
  // A reused part may still hold this flag from an earlier AddFore.
  isPolice = false;
  Throw(dir);
  if (spriteRenderer) {
    if (fire) spriteRenderer->sprite = isHead ? sprite_fire1 : sprite_fire2;
    else spriteRenderer->sprite = isHead ? sprite_ice1 : sprite_ice2;
  }
}

void EffDeath::SetLayerInWater() {
  if (!spriteRenderer) return;
  spriteRenderer->sortingLayerName = "Door";
  spriteRenderer->sortingOrder = -5;
}

vx::Routine EffDeath::BloodSequence() {
  _countEff = 0;
  if (spriteRenderer)
    spriteRenderer->maskInteraction =
        DarkLevelQuery::IsLevelDarkLight() ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::None;
  // AddFore starts this routine before it throws; the wait puts the first splash after the
  // velocity and picture are set.
  co_await vx::WaitForSeconds(0.01f);
  // The budget counts splashes after the first, so the default 5 makes six in all.
  while (gameObject().activeInHierarchy()) {
    SpawnSplash();
    ++_countEff;
    if (_countEff > numberEffBlood) break;
    // With the default budget this wait runs five times, so the last splash comes about 6 seconds
    // after the first. The loop then checks again that the part is still active.
    co_await vx::WaitForSeconds(1.2f);
  }
}

void EffDeath::SpawnSplash() {
  // Without a spawn object the splash appears at the part's own centre.
  vx::Vec2 at = posSpawBlood ? posSpawBlood->transform().position() : transform().position();
  vx::GameObject* splash = PoolingManager::Instance()->GetObject(NamePrefabPool::BloodEff, at, nullptr);
  if (!splash) return;
  if (auto* mask = splash->GetComponent<SetInsideMaskEffBlood>()) mask->SetEnable();
  // A part at 30 degrees gives a splash at -60.
  splash->transform().SetRotation(transform().rotation() - 90.f);
}

void EffDeath::OnChangeBloodMode(vx::Component*, const GameTool::EventParam&) { SetSprite(); }
