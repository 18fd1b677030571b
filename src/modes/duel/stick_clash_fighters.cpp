/*
 * Moves and animates the heroes and the enemies of the duel, without deciding who wins. The
 * manager calls the fight methods directly, while outcomes and resets arrive as events that the
 * fighters register for in Start and drop in OnDestroy. Animation goes through
 * StickClashAnimationBase, which adds the character's prefix and runs the alpha fades in Update.
 * Creep and boss share the enemy base and differ in how they approach, what skin is stored and
 * which numbers it may take. Both stay registered all the time, so isActive decides which one
 * reacts.
 */
#include "modes/duel/stick_clash_fighters.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/random.h"

VX_REGISTER_COMPONENT(CharacterStickClashAnimationController)
VX_REGISTER_COMPONENT(EnemyStickClashAnimationController)
VX_REGISTER_COMPONENT(CharacterStickClashBoyController)
VX_REGISTER_COMPONENT(CharacterStickClashGirlController)
VX_REGISTER_COMPONENT(CreepStickClashController)
VX_REGISTER_COMPONENT(BossStickClashController)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

namespace {
void Sound(const std::string& name) { GameTool::AudioManager::Instance()->Shot(name); }

// Adds or removes one listener. The binding is built anew for either direction, so a removal must
// name the same object, event and method as the registration.
template <class T>
void Listen(T* self, bool on, EventID id, void (T::*method)(vx::Component*, const GameTool::EventParam&)) {
  if (on) EventDispatcher::RegisterListener(id, EventCallback::Bind(self, method));
  else EventDispatcher::RemoveListener(id, EventCallback::Bind(self, method));
}
}  // namespace

// --- animation wrappers ---

vx::SkeletonAnimation* StickClashAnimationBase::playerSkeleton() const { return GetComponent<vx::SkeletonAnimation>(); }

// Gives the length without playing anything, or 0 without a skeleton. A nameChar of "X" turns
// "idle" into "X_idle"; an empty one leaves the name alone.
float StickClashAnimationBase::Duration(const std::string& name) const {
  auto* s = playerSkeleton();
  return s ? s->Duration(nameChar.empty() ? name : nameChar + "_" + name) : 0.f;
}

// Returns the length of the animation so that callers can wait for it, or 0 without a skeleton.
float StickClashAnimationBase::PlayAnimation(const std::string& name, bool loop, bool force) {
  auto* s = playerSkeleton();
  if (!s) return 0;
  std::string full = nameChar.empty() ? name : nameChar + "_" + name;
  // Repeating the running animation does not restart it unless force is set. The track is checked
  // as well as the remembered name, since something else may have changed the track meanwhile.
  if (!force && currentAnimationState == name && s->CurrentAnimation(0) == full) return s->Duration(full);
  currentAnimationState = name;
  s->state().SetAnimation(0, full, loop);
  return s->Duration(full);
}

// Builds the look from a numbered body skin and optional parts: prefix "C" and number 2 give "C2",
// with a sword skin added behind it.
void StickClashAnimationBase::SetSkin(int number, const std::vector<std::string>& extraParts) {
  auto* s = playerSkeleton();
  if (!s) return;
  std::vector<std::string> parts{skinPrefix + std::to_string(number)};
  parts.insert(parts.end(), extraParts.begin(), extraParts.end());
  s->SetCombinedSkin(parts.front(), parts);
}

void StickClashAnimationBase::SetAlpha(float a) {
  alphaSkeleton = a;
  if (auto* s = playerSkeleton()) s->SetAlpha(a);
}

// Sets flags and leaves the work to Update, which goes on from the present alpha, so a fade turned
// round halfway does not jump.
void StickClashAnimationBase::FadeIn() {
  fadeInAlpha = true;
  fadeOutAlpha = false;
}

void StickClashAnimationBase::FadeOut() {
  fadeOutAlpha = true;
  fadeInAlpha = false;
}

// Moves the running fade by one frame. Equal flags mean that there is nothing to fade.
void StickClashAnimationBase::Update() {
  if (fadeInAlpha == fadeOutAlpha) return;
  float step = vx::Time::deltaTime * speedFade;
  if (fadeInAlpha) {
    if (alphaSkeleton < 1) {
      // The present value is shown before the step is added, so an overshoot never reaches the
      // skeleton. With steps of 0.4 from 0, the frames show 0, 0.4 and 0.8; the value is then 1.2,
      // and the next frame sets exactly 1 and ends the fade.
      SetAlpha(alphaSkeleton);
      alphaSkeleton += step;
    } else {
      SetAlpha(1);
      fadeInAlpha = false;
    }
  } else {
    if (alphaSkeleton > 0) {
      SetAlpha(alphaSkeleton);
      alphaSkeleton -= step;
    } else {
      SetAlpha(0);
      fadeOutAlpha = false;
    }
  }
}

// --- heroes ---

CharacterStickClashAnimationController* CharacterStickClashController::characterAnimationController() const {
  return GetComponent<CharacterStickClashAnimationController>();
}

void CharacterStickClashController::Start() {
  // ResetOriginal returns the hero to this spot, so the manager has to place the fighters before
  // this runs.
  startPos = transform().position();
  startScale = transform().localScale();
  ApplySkin();
  if (auto* a = characterAnimationController()) a->PlayAnimation("idle_sword", true);
  Listen<CharacterStickClashController>(this, true, EventID::StickClashModeWinStep, &CharacterStickClashController::OnWinStep);
  Listen<CharacterStickClashController>(this, true, EventID::StickClashModeWinLevel, &CharacterStickClashController::OnWinLevel);
  Listen<CharacterStickClashController>(this, true, EventID::StickClashModeLose, &CharacterStickClashController::OnLose);
  Listen<CharacterStickClashController>(this, true, EventID::StickClashModeNextLevel, &CharacterStickClashController::OnReset);
  Listen<CharacterStickClashController>(this, true, EventID::StickClashModeReplayLevel, &CharacterStickClashController::OnReset);
  registered_ = true;
}

void CharacterStickClashController::OnDestroy() {
  // An object destroyed before its Start has no listeners to remove.
  if (!registered_) return;
  Listen<CharacterStickClashController>(this, false, EventID::StickClashModeWinStep, &CharacterStickClashController::OnWinStep);
  Listen<CharacterStickClashController>(this, false, EventID::StickClashModeWinLevel, &CharacterStickClashController::OnWinLevel);
  Listen<CharacterStickClashController>(this, false, EventID::StickClashModeLose, &CharacterStickClashController::OnLose);
  Listen<CharacterStickClashController>(this, false, EventID::StickClashModeNextLevel, &CharacterStickClashController::OnReset);
  Listen<CharacterStickClashController>(this, false, EventID::StickClashModeReplayLevel, &CharacterStickClashController::OnReset);
}

// Dresses the hero in the selected skin and weapon as stored at this moment. A negative weapon
// number, meaning none is selected, falls back to sword 0.
void CharacterStickClashController::ApplySkin() {
  auto* a = characterAnimationController();
  if (!a) return;
  int sword = GameConfig::SelectedWeapon();
  a->SetSkin(GameConfig::SelectedSkin(), {"Sword/S" + std::to_string(sword < 0 ? 0 : sword)});
}

// Runs to the meeting point in one second, then loops the first attack animation. attackAnims must
// hold at least one entry, because front() is read without a check.
void CharacterStickClashController::RunToAttack() {
  auto* a = characterAnimationController();
  if (a) a->PlayAnimation("run_sword", true);
  move_.Kill();
  move_ = vx::Tweens::MoveX(transform(), posMoveXAttack, 1.f).SetEase(vx::Ease::Linear).OnComplete([this] {
    if (auto* anim = characterAnimationController()) anim->PlayAnimation(attackAnims.front(), true);
  });
}

// Used for the later steps, when the hero already stands at the meeting point. The 1.5 seconds
// cover the enemy's half-second step forward and its one-second approach.
void CharacterStickClashController::AttackInPlace() {
  if (auto* a = characterAnimationController()) a->PlayAnimation("idle_sword", true);
  CancelInvoke("Attack");
  Invoke("Attack", 1.5f, [this] {
    if (auto* a = characterAnimationController()) a->PlayAnimation(attackAnims.front(), true);
  });
}

void CharacterStickClashController::WinStep() {
  if (auto* a = characterAnimationController()) a->PlayAnimation("idle_sword", true);
}

void CharacterStickClashController::WinPose() {
  // The upper bound of Range is exclusive, so this draws 0 or 1 and picks either pose with equal
  // chance.
  if (auto* a = characterAnimationController()) a->PlayAnimation(vx::Random::Range(0, 2) == 0 ? "win_sword_1" : "win_sword_2", true);
}

void CharacterStickClashBoyController::Win() {
  Sound("YeahMale");
  WinPose();
}

void CharacterStickClashGirlController::Win() {
  Sound("YeahFemale");
  WinPose();
}

void CharacterStickClashController::Lose() {
  Sound("Die");
  if (auto* a = characterAnimationController()) a->PlayAnimation("lose", false);
}

// The tween and the delayed attack are stopped first; left running, they would move the hero away
// again or start an attack after the reset.
void CharacterStickClashController::ResetOriginal() {
  move_.Kill();
  CancelInvoke("Attack");
  transform().SetPosition(startPos);
  transform().SetLocalScale(startScale);
  ApplySkin();
  if (auto* a = characterAnimationController()) a->PlayAnimation("idle_sword", true);
}

// Grows the effect from 0.4 to 1.4 in 0.6 seconds and then hides it. Heroes without an effect
// object skip it.
void CharacterStickClashController::PlayUpgradeVFX() {
  vx::GameObject* fx = upgradeVFX.Get();
  if (!fx) return;
  fx->SetActive(true);
  fx->transform().SetLocalScale({0.4f, 0.4f});
  // Drops the tween of an earlier upgrade, whose completion would otherwise hide the effect in the
  // middle of the new run.
  vx::Tweens::Kill(fx->transform());
  vx::Ref<vx::GameObject> ref(fx);
  vx::Tweens::Scale(fx->transform(), 1.4f, 0.6f).SetEase(vx::Ease::OutCubic).OnComplete([ref] {
    // The reference is asked again because the effect object may be gone by the time the tween
    // ends.
    if (auto* o = ref.Get()) o->SetActive(false);
  });
}

// --- enemies ---

EnemyStickClashAnimationController* EnemyStickClashController::enemyAnimationController() const {
  return GetComponent<EnemyStickClashAnimationController>();
}

void EnemyStickClashController::Start() {
  startPos = transform().position();
  // The height kept here is the ground line that Update holds the shadow to.
  if (auto* s = shadowFakeObj.Get()) startShadowPos = s->transform().position();
  ApplySkin();
  if (auto* a = enemyAnimationController()) a->PlayAnimation("idle", true);
  Listen<EnemyStickClashController>(this, true, EventID::StickClashModeWinStep, &EnemyStickClashController::OnLoseEvent);
  Listen<EnemyStickClashController>(this, true, EventID::StickClashModeWinLevel, &EnemyStickClashController::OnLoseEvent);
  Listen<EnemyStickClashController>(this, true, EventID::StickClashModeLose, &EnemyStickClashController::OnWinEvent);
  Listen<EnemyStickClashController>(this, true, EventID::StickClashModeNextStep, &EnemyStickClashController::OnNextStep);
  Listen<EnemyStickClashController>(this, true, EventID::StickClashModeReplayLevel, &EnemyStickClashController::OnReset);
  Listen<EnemyStickClashController>(this, true, EventID::StickClashModeNextLevel, &EnemyStickClashController::OnReset);
  registered_ = true;
}

void EnemyStickClashController::OnDestroy() {
  if (!registered_) return;
  Listen<EnemyStickClashController>(this, false, EventID::StickClashModeWinStep, &EnemyStickClashController::OnLoseEvent);
  Listen<EnemyStickClashController>(this, false, EventID::StickClashModeWinLevel, &EnemyStickClashController::OnLoseEvent);
  Listen<EnemyStickClashController>(this, false, EventID::StickClashModeLose, &EnemyStickClashController::OnWinEvent);
  Listen<EnemyStickClashController>(this, false, EventID::StickClashModeNextStep, &EnemyStickClashController::OnNextStep);
  Listen<EnemyStickClashController>(this, false, EventID::StickClashModeReplayLevel, &EnemyStickClashController::OnReset);
  Listen<EnemyStickClashController>(this, false, EventID::StickClashModeNextLevel, &EnemyStickClashController::OnReset);
}

// The shadow follows the enemy sideways but keeps its starting height, so it stays on the ground
// while the boss is in the air.
void EnemyStickClashController::Update() {
  if (auto* s = shadowFakeObj.Get()) s->transform().SetPosition({transform().position().x, startShadowPos.y});
}

void EnemyStickClashController::ApplySkin() {
  if (auto* a = enemyAnimationController()) a->SetSkin(StoredSkin());
}

void EnemyStickClashController::SetShadow(bool on) {
  if (auto* s = shadowFakeObj.Get()) s->SetActive(on);
}

// Shows or hides the enemy at once through its alpha and shadow; the object itself stays active.
void EnemyStickClashController::ShowAsActive(bool shown) {
  if (auto* a = enemyAnimationController()) {
    // A fade still running would overwrite the alpha set below on the next Update.
    a->fadeInAlpha = a->fadeOutAlpha = false;
    a->SetAlpha(shown ? 1.f : 0.f);
  }
  SetShadow(shown);
}

// End of the approach for creep and boss alike: remaining movement is dropped and the attack loop
// begins.
void EnemyStickClashController::Arrived() {
  move_.Kill();
  vx::Tweens::Kill(transform());
  EnemyAttackAnim();
}

// Opens a later step: the enemy returns to its start, moves one unit to the left in half a second,
// slightly overshooting, and then begins its normal approach. From a start at 7.75 the approach
// begins at 6.75.
void EnemyStickClashController::DelayFightNextStep() {
  if (!isActive) return;
  move_.Kill();
  transform().SetPosition(startPos);
  if (auto* a = enemyAnimationController()) a->PlayAnimation("idle", true);
  move_ = vx::Tweens::MoveX(transform(), startPos.x - 1.f, 0.5f).SetEase(vx::Ease::OutBack).OnComplete([this] { Fight(); });
}

void EnemyStickClashController::EnemyAttackAnim() {
  if (!isActive) return;
  // Ends a previous loop first, so two loops never compete for the same skeleton.
  StopAttackLoop();
  attackLoop_ = StartCoroutine(AttackLoop());
}

// Plays random attacks one after another until StopAttackLoop ends it; an empty list ends it at
// once.
vx::Routine EnemyStickClashController::AttackLoop() {
  while (!attackAnims.empty()) {
    const std::string& name = attackAnims[size_t(vx::Random::Range(0, int(attackAnims.size())))];
    float length = 0.3f;
    // Forced, so drawing the same attack twice in a row restarts it. The minimum of 0.1 seconds
    // keeps an animation of length 0 from turning the loop into a change on every frame.
    if (auto* a = enemyAnimationController()) length = std::max(0.1f, a->PlayAnimation(name, true, true));
    co_await vx::WaitForSeconds(length);
  }
}

void EnemyStickClashController::StopAttackLoop() {
  StopCoroutine(attackLoop_);
  attackLoop_ = 0;
}

void EnemyStickClashController::Win() {
  // Creep and boss both listen for the outcome, so this check keeps the one that is not fighting
  // from cheering too.
  if (!isActive) return;
  StopAttackLoop();
  Sound("EnemyYeah");
  if (auto* a = enemyAnimationController()) a->PlayAnimation("idle", true, true);
}

void EnemyStickClashController::Lose() {
  if (!isActive) return;
  // The loop must end before the losing animation starts, or its next attack would replace it.
  StopAttackLoop();
  Sound("EnemyDead");
  SetShadow(false);
  if (auto* a = enemyAnimationController()) {
    a->PlayAnimation("lose", false, true);
    // Starts the fade while the losing animation plays; the shadow is already gone by then.
    a->FadeOut();
  }
}

// Brings the active enemy back into view for the following step. The fade in starts from whatever
// alpha the fade out in Lose has left.
void EnemyStickClashController::SetNextStep() {
  // The enemy that no longer fights this step stays out of sight.
  if (!isActive) {
    ShowAsActive(false);
    return;
  }
  SetShadow(true);
  if (auto* a = enemyAnimationController()) {
    a->PlayAnimation("idle", true);
    a->FadeIn();
  }
}

// Returns the enemy to its start for a new or repeated level. Loop and tweens stop first so that
// they cannot override the position and the idle animation set here.
void EnemyStickClashController::ResetOriginal() {
  StopAttackLoop();
  move_.Kill();
  vx::Tweens::Kill(transform());
  transform().SetPosition(startPos);
  if (!isActive) {
    ShowAsActive(false);
    return;
  }
  ApplySkin();
  ShowAsActive(true);
  if (auto* a = enemyAnimationController()) a->PlayAnimation("idle", true, true);
}

// The creep covers the distance in one second whatever its length, so a start further away means a
// faster run and not a later arrival.
void CreepStickClashController::Fight() {
  if (!isActive) return;
  if (auto* a = enemyAnimationController()) a->PlayAnimation("run_sword", true);
  move_.Kill();
  move_ = vx::Tweens::MoveX(transform(), posMoveXAttack, 1.f).SetEase(vx::Ease::Linear).OnComplete([this] { Arrived(); });
}

int CreepStickClashController::StoredSkin() const { return GameConfig::StickClashCreepSkinSelectedID(); }

void CreepStickClashController::RandomSkinID() {
  if (!isActive) return;
  // Draws 0 to 3, as the upper bound is exclusive. The number is stored before ApplySkin, which
  // reads it back through StoredSkin.
  GameConfig::SetStickClashCreepSkinSelectedID(vx::Random::Range(0, 4));
  ApplySkin();
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeEnemyLevel);
}

// The boss waits half a second and then jumps for another half, so it arrives after one second,
// just like the creep.
void BossStickClashController::Fight() {
  if (!isActive) return;
  if (auto* a = enemyAnimationController()) a->PlayAnimation("jump", true);
  move_.Kill();
  // The path starts where the boss stands at this moment, which in later steps is one unit ahead
  // of startPos.
  vx::Vec2 from = transform().position();
  vx::Vec2 to{posMoveXAttack, from.y};
  float height = jumpHeight;
  // One jump: a straight line in x with a parabola of the given height on top.
  move_ = vx::Tweens::To([] { return 0.f; },
                         [this, from, to, height](float t) {
                           vx::Vec2 p = vx::Vec2::Lerp(from, to, t);
                           // The added height is 0 at both ends and peaks at t = 0.5. With a
                           // height of 2, t = 0.25 adds 4 * 2 * 0.25 * 0.75 = 1.5 and t = 0.5 adds
                           // the full 2.
                           p.y += 4.f * height * t * (1.f - t);
                           transform().SetPosition(p);
                         },
                         1.f, 0.5f, this)
              .SetDelay(0.5f)
              .SetEase(vx::Ease::Linear)
              .OnComplete([this] { Arrived(); });
}

int BossStickClashController::StoredSkin() const { return GameConfig::StickClashBossSkinSelectedID(); }

void BossStickClashController::RandomSkinID() {
  if (!isActive) return;
  // Boss skins run from 1 to 7, unlike the creep's, which start at 0.
  GameConfig::SetStickClashBossSkinSelectedID(vx::Random::Range(1, 8));
  ApplySkin();
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeEnemyLevel);
}
