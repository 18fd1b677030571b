/*
 * Runs one enemy of the flood run from spawn to death, and can be enabled again for reuse.
 * Enabling clears the old state, then waits for the skeleton before dressing it in a random skin
 * and looping a random scared animation. Die counts the kill, plays the death animation and
 * reports to the mode controller.
 */
#include "modes/tsunami/enemy_tsunami_mode.h"

#include "core/game_config.h"
#include "level_objects/enemies/mix_skin_enemy.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"

VX_REGISTER_COMPONENT(EnemyTsunamiMode)

void EnemyTsunamiMode::Awake() {
  vx::GameObject* hit = hitBox ? hitBox.Get() : &gameObject();
  coll2D = hit->GetComponent<vx::Collider2D>();
}

vx::SkeletonAnimation* EnemyTsunamiMode::Skeleton() const {
  return enemySkeleton ? enemySkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
}

void EnemyTsunamiMode::OnEnable() {
  if (effBlood) effBlood->SetActive(false);
  // These resets must come before WaitSkeleton: SetAnimation refuses a dead enemy, and a name left
  // from the last life would be skipped as a repeat.
  isDead = hasTarget = dying = false;
  currentNameAnim.clear();
  if (coll2D) coll2D->SetEnabled(true);
  StartCoroutine(WaitSkeleton());
}

vx::Routine EnemyTsunamiMode::WaitSkeleton() {
  // The skeleton may not be there yet on enable, and both the skin and the animation need it.
  co_await vx::WaitUntil([this] { return Skeleton() != nullptr; });
  skinType = vx::Random::Value() < 0.5f ? "Fire" : "Water";
  MixSkinEnemy::SetSkinSkeleton(Skeleton(), skinType);
  if (!animScarys.empty()) SetAnimation(animScarys[size_t(vx::Random::Range(0, int(animScarys.size())))], true, 1);
}

void EnemyTsunamiMode::SetAnimation(const std::string& name, bool loop, float time, std::function<void()> callBack) {
  if (isDead || name == currentNameAnim) return;
  vx::SkeletonAnimation* sk = Skeleton();
  if (!sk) return;
  if (!sk->HasAnimation(name)) {
    vx::Log::Warning("EnemyTsunamiMode '" + gameObject().name + "': no animation \"" + name + "\"");
    return;
  }
  vx::TrackEntry* entry = sk->state().SetAnimation(0, name, loop);
  if (!entry) return;
  entry->timeScale = time;
  // Recorded after the track has started, so a request that failed can be tried again.
  currentNameAnim = name;
  if (callBack) entry->Complete += [cb = std::move(callBack)](vx::TrackEntry*) { cb(); };
}

void EnemyTsunamiMode::Die() {
  // Either flag turns a repeated call away, so one life adds one kill.
  if (isDead || dying) return;
  dying = true;
  GameConfig::SetTotalKill(GameConfig::TotalKill() + 1);
  bool blood = GameConfig::ModeBlood();
  if (blood && effBlood) effBlood->SetActive(true);
  SetAnimation(blood ? "die_blood" : "die", false, 1);
  // Has to follow SetAnimation, which would otherwise reject the death animation; afterwards it
  // keeps other animations from replacing it.
  isDead = true;
  if (ModeTsunamiController::Exists()) ModeTsunamiController::Instance()->SetDataPower(1);
  if (coll2D) coll2D->SetEnabled(false);
}
