/*
 * Shows a coloured bubble while a hero of the wrong type is in the trigger. The trigger callbacks
 * set the show flag, directly or through a delayed Hide, and Update turns it into animations:
 * "_on" once, then a looping "_idle" when that completes, and "_off" when the flag drops.
 */
#include "level_objects/enemies/enemy_show_emoji_by_color.h"

#include "level_objects/enemies/enemy_control.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platformer/attack/attack_controller.h"

VX_REGISTER_COMPONENT(EnemyShowEmojiByColor)

void EnemyShowEmojiByColor::Awake() {
  bongBong = GetComponent<vx::SkeletonAnimation>();
  parent = gameObject().GetComponentInParent<EnemyControl>();
  started = false;
  Play(Prefix() + "_off", false);
}

std::string EnemyShowEmojiByColor::Prefix() const {
  return parent && parent->type == TypeEnemy::Fire ? "red" : "blue";
}

void EnemyShowEmojiByColor::Play(const std::string& name, bool loop) {
  // Update asks for "_off" on every hidden frame; without this test the animation would restart
  // each time.
  if (name == currentNameAnim) return;
  currentNameAnim = name;
  if (bongBong) bongBong->state().SetAnimation(0, name, loop);
}

bool EnemyShowEmojiByColor::IsWrongHero(vx::Collider2D& other) const {
  auto* attack = other.GetComponent<AttackController>();
  return attack && parent && !parent->frightened && attack->typeEnemyAttack != parent->type;
}

void EnemyShowEmojiByColor::OnTriggerEnter2D(vx::Collider2D& other) {
  if (!IsWrongHero(other)) return;
  show = true;
  // A hero who returns within the half second after leaving cancels the pending hide, so the
  // bubble does not flicker at the edge.
  CancelInvoke("Hide");
}

void EnemyShowEmojiByColor::OnTriggerExit2D(vx::Collider2D& other) {
  if (!IsWrongHero(other)) return;
  CancelInvoke("Hide");
  switching = true;
  Invoke("Hide", 0.5f, [this] { show = false; });
}

void EnemyShowEmojiByColor::Update() {
  if (show && !started) {
    started = true;
    currentNameAnim = Prefix() + "_on";
    if (!bongBong) return;
    // The handler runs later, so it checks that the component still exists and still wants to
    // show.
    vx::Ref<EnemyShowEmojiByColor> self(this);
    if (vx::TrackEntry* e = bongBong->state().SetAnimation(0, currentNameAnim, false))
      e->Complete += [self](vx::TrackEntry*) {
        if (auto* me = self.Get(); me && me->show) me->Play(me->Prefix() + "_idle", true);
      };
  } else if (!show) {
    started = false;
    Play(Prefix() + "_off", false);
  }
}

void EnemyShowEmojiByColor::EndShow() {
  CancelInvoke("Hide");
  gameObject().SetActive(false);
}
