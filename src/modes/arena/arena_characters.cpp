/*
 * Puts the tower characters on show: skeleton animations, facing, the damage number over each and
 * the short change labels. The animation wrappers filter names before they reach the skeleton, and
 * the hero and enemy controllers play by name through them. Enemies keep their own damage in dame
 * and redraw it on each change, while the pair's number is only displayed here and its value comes
 * in from outside. Delayed steps hold a vx::Ref and test it, because the object may be gone by the
 * time they run.
 */
#include "modes/arena/arena_characters.h"

#include <cmath>

#include "modes/arena/arena_text_renderer.h"
#include "modes/arena/drag_object.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(ArenaPlayerAnimationController)
VX_REGISTER_COMPONENT(ArenaEnemyAnimationController)
VX_REGISTER_COMPONENT(ArenaPlayerController)
VX_REGISTER_COMPONENT(ArenaEnemyController)
VX_REGISTER_COMPONENT(ArenaBossController)
VX_REGISTER_COMPONENT(ArenaEnemyReducingDameController)
VX_REGISTER_COMPONENT(DameShowOfPlayController)

using arena::SpawnDirection;

namespace {
void SetText(const vx::ObjectRef& r, const std::string& text) {
  if (auto* t = r ? r->GetComponent<ArenaTextRenderer>() : nullptr) t->text = text;
}
// A change label: from its start it rises or sinks in 1 s with a springy ease, then goes.
void RunChange(const vx::ObjectRef& obj, const vx::ObjectRef& arrow, const vx::ObjectRef& label, vx::Vec2 start,
               float toY, bool up, const std::string& text) {
  vx::GameObject* o = obj.Get();
  if (!o) return;
  // A second change may arrive within the second the first one takes; without the kill two tweens
  // would write the same position.
  vx::Tweens::Kill(o->transform());
  o->SetActive(true);
  o->transform().SetLocalPosition(start);
  // Only the sign of the x scale turns the arrow; its y scale stays as it was set up.
  if (arrow) arrow->transform().SetLocalScale({up ? 0.5f : -0.5f, arrow->transform().localScale().y});
  SetText(label, text);
  vx::Ref<vx::GameObject> ref(o);
  vx::Tweens::MoveLocalY(o->transform(), toY, 1.f).SetEase(vx::Ease::OutBack).OnComplete([ref] {
    if (ref.Get()) ref->SetActive(false);
  });
}
}  // namespace

// ---------------------------------------------------------------- animation wrappers

vx::SkeletonAnimation* ArenaAnimationControllerBase::Anim() const {
  // A set skeleton reference is final: if that object lacks the component the result is null and
  // the children are not searched.
  if (skeleton) return skeleton->GetComponent<vx::SkeletonAnimation>();
  return gameObject().GetComponentInChildren<vx::SkeletonAnimation>(true);
}

void ArenaAnimationControllerBase::PlayAnim(const std::string& name, bool loop, float timeScale,
                                            std::function<void()> onComplete) {
  vx::SkeletonAnimation* a = Anim();
  if (!a || !a->HasAnimation(name)) return;
  // Asking for the name already on track 0 changes nothing, so the new timeScale and onComplete
  // are dropped too. A caller that depends on its callback has to allow for this, as for a name
  // the skeleton lacks.
  if (a->CurrentAnimation(0) == name) return;
  vx::TrackEntry* entry = a->state().SetAnimation(0, name, loop);
  if (!entry) return;
  entry->timeScale = timeScale;
  if (onComplete) entry->onComplete = [fn = std::move(onComplete)](vx::TrackEntry*) { fn(); };
}

// Empty without a skeleton. ArenaEnemyBase::Die compares this with the name it asked for to learn
// whether the animation was taken.
std::string ArenaAnimationControllerBase::Current() const {
  vx::SkeletonAnimation* a = Anim();
  return a ? a->CurrentAnimation(0) : "";
}

// ---------------------------------------------------------------- the hero pair

void ArenaPlayerBase::Fields(vx::FieldVisitor& f) {
  f("isRed", isRed);
  f("scaleChar", scaleChar);
  f("animationControl", animationControl);
  f("childObject", childObject);
  f("zoneParticle", zoneParticle);
}

ArenaPlayerAnimationController* ArenaPlayerController::anim() const {
  if (animationControl) return animationControl->GetComponent<ArenaPlayerAnimationController>();
  return gameObject().GetComponentInChildren<ArenaPlayerAnimationController>(true);
}

void ArenaPlayerController::Start() {
  if (auto* a = anim()) a->PlayAnim("idle", true);
  if (zoneParticle) zoneParticle->SetActive(false);
}

void ArenaPlayerController::Update() {
  if (isDrag) DragWithMouse();
}

void ArenaPlayerController::BeginDrag(vx::Vec2 pointerWorld) {
  // Keeps the grip point: with the pointer at (3, 2) and the hero at (1, 2) the offset is (2, 0),
  // so a pointer at (5, 4) puts the hero at (3, 4). Each hero stores its own offset, which keeps
  // the two apart while both are dragged.
  offsetWithMouse = pointerWorld - transform().position();
  isDrag = true;
  Lift(true);
}

void ArenaPlayerController::EndDrag() {
  isDrag = false;
  Lift(false);
}

void ArenaPlayerController::Lift(bool up) {
  // A dragged pair draws over the rooms' numbers it passes.
  for (vx::Renderer* r : gameObject().GetComponentsInChildren<vx::Renderer>(true)) r->sortingLayerName = up ? "Effects" : "Player";
}

void ArenaPlayerController::DragWithMouse() { transform().SetPosition(DragObject::Instance()->pointerWorld - offsetWithMouse); }

void ArenaPlayerController::Face(float side) {
  // The mirror goes on the child, so the root's own scale, and what else hangs under it, is not
  // flipped.
  if (childObject) childObject->transform().SetLocalScale({side * scaleChar, scaleChar});
}

void ArenaPlayerController::SetAttack() {
  static const char* kAttacks[] = {"attack", "attack2", "attack3"};
  // The range must match the number of names above, since the draw is used directly as an index.
  if (auto* a = anim()) a->PlayAnim(kAttacks[vx::Random::Range(0, 3)], true);
}

// Nothing to stop here: the looped attack goes on until WinOfRoom, Win or Die puts another
// animation on the track.
void ArenaPlayerController::EndAttack() {}

void ArenaPlayerController::Win() {
  if (auto* a = anim()) a->PlayAnim(Numbered("dance_", vx::Random::Range(1, 7)), true);
}

void ArenaPlayerController::WinOfRoom() {
  auto* a = anim();
  if (!a) return;
  // The callback runs when the dance ends, and the hero may have been destroyed with its tower by
  // then.
  vx::Ref<ArenaPlayerController> self(this);
  a->PlayAnim("dance_1", false, 1, [self] {
    if (auto* p = self.Get())
      if (auto* an = p->anim()) an->PlayAnim("idle", true);
  });
}

void ArenaPlayerController::Die() {
  // Our rig's fallen pose.
  if (auto* a = anim()) a->PlayAnim("die", false);
}

void ArenaPlayerController::PlayZone() {
  vx::GameObject* z = zoneParticle.Get();
  if (!z) return;
  // Damage can grow again while the flash still runs; it then starts over from 0.4 instead of two
  // tweens pulling at one scale.
  vx::Tweens::Kill(z->transform());
  z->SetActive(true);
  z->transform().SetLocalScale({0.4f, 0.4f});
  vx::Ref<vx::GameObject> ref(z);
  vx::Tweens::Scale(z->transform(), 1.3f, 0.5f).SetEase(vx::Ease::OutQuad).OnComplete([ref] {
    if (ref.Get()) ref->SetActive(false);
  });
}

// ---------------------------------------------------------------- enemies

void ArenaEnemyBase::Fields(vx::FieldVisitor& f) {
  f("scaleChar", scaleChar);
  f("animationControl", animationControl);
  f("childObject", childObject);
  f("damageInfoObj", damageInfoObj);
  f("dameShowText", dameShowText);
  f("dameChangeObject", dameChangeObject);
  f("arrowObject", arrowObject);
  f("dameChangeText", dameChangeText);
}

ArenaEnemyAnimationController* ArenaEnemyBase::anim() const {
  if (animationControl) return animationControl->GetComponent<ArenaEnemyAnimationController>();
  return gameObject().GetComponentInChildren<ArenaEnemyAnimationController>(true);
}

void ArenaEnemyBase::SetStart(vx::Vec2 position, SpawnDirection direction, int damage) {
  transform().SetLocalPosition(position);
  // An enemy on the right looks left, towards the middle of its room.
  float side = direction == SpawnDirection::Right ? -1.f : 1.f;
  if (childObject) childObject->transform().SetLocalScale({side * scaleChar, scaleChar});
  if (dameChangeObject) dameChangeObject->SetActive(false);
  SetDame(damage);
  if (auto* a = anim()) a->PlayAnim("idle", true);
}

// Changes of the number go through here so that the text follows dame; the virtual DameText adds
// the boss and dragon captions.
void ArenaEnemyBase::SetDame(int v) {
  dame = v;
  UpdateDisplayDameInfo();
}

void ArenaEnemyBase::InscreaseDame(int v) {
  SetDame(dame + v);
  ShowChange(v, true);
}

// Changes this character's number alone. The room's total, which decides the fight, is kept by
// RoomOfTowerController and has to be lowered there as well.
void ArenaEnemyBase::ReducingDame(int v) {
  SetDame(dame - v);
  ShowChange(v, false);
}

void ArenaEnemyBase::ShowChange(int value, bool increase) {
  // The label starts at height 1.5 and ends at 2 for a gain or at 1 for a loss.
  RunChange(dameChangeObject, arrowObject, dameChangeText, {0, 1.5f}, increase ? 2.f : 1.f, increase,
            Numbered(increase ? "+" : "-", value));
}

void ArenaEnemyBase::UpdateDisplayDameInfo() { SetText(dameShowText, DameText()); }

void ArenaEnemyBase::Die() {
  if (dead) return;
  // Set before anything is scheduled, so a repeated call cannot start a second death.
  dead = true;
  if (damageInfoObj) damageInfoObj->SetActive(false);
  vx::Ref<ArenaEnemyBase> self(this);
  auto* a = anim();
  if (a) {
    // With the animation the object is switched off 1 s after die_blood has ended, not 1 s after
    // the death.
    a->PlayAnim("die_blood", false, 1, [self] {
      if (auto* e = self.Get()) e->Invoke("DisableAfterDie", 1.f, [self] {
          if (auto* en = self.Get()) en->DisableAfterDie();
        });
    });
  }
  // Without a skeleton, or when it lacks die_blood, no completion will come, so the switch-off is
  // scheduled directly. When the animation was taken, Current() already returns its name and this
  // is skipped.
  if (!a || a->Current() != "die_blood") Invoke("DisableAfterDie", 1.f, [self] {
      if (auto* en = self.Get()) en->DisableAfterDie();
    });
}

void ArenaEnemyBase::DisableAfterDie() { gameObject().SetActive(false); }

void ArenaEnemyReducingDameController::Die() {
  // The dragon has no skeleton: it fades and sinks out of its room.
  if (dead) return;
  dead = true;
  if (damageInfoObj) damageInfoObj->SetActive(false);
  // The 0.8 s fade is over before the object is switched off at 1 s.
  if (childObject)
    for (vx::Renderer* r : childObject->GetComponentsInChildren<vx::Renderer>()) vx::Tweens::Fade(*r, 0.f, 0.8f);
  vx::Ref<ArenaEnemyBase> self(this);
  Invoke("DisableAfterDie", 1.f, [self] {
    if (auto* en = self.Get()) en->DisableAfterDie();
  });
}

// ---------------------------------------------------------------- the pair's number

void DameShowOfPlayController::Fields(vx::FieldVisitor& f) {
  f("dameChangeObject", dameChangeObject);
  f("arrowObject", arrowObject);
  f("dameChangeText", dameChangeText);
  f("dameShowText", dameShowText);
}

void DameShowOfPlayController::LateUpdate() {
  vx::GameObject* blue = playerBlueTrans.Get();
  vx::GameObject* red = playerRedTrans.Get();
  if (!isDameOfPlayerFollow || !blue || !red) return;
  vx::Vec2 b = blue->transform().position(), r = red->transform().position();
  // Halfway between the heroes in x and 1.5 above the blue one: blue at (-1, 2) and red at (1, 2)
  // give (0, 3.5).
  transform().SetPosition({(b.x + r.x) / 2, b.y + 1.5f});
}

void DameShowOfPlayController::SetValue(int damage) { SetText(dameShowText, std::to_string(damage)); }

void DameShowOfPlayController::ShowChange(const std::string& text, bool up) {
  RunChange(dameChangeObject, arrowObject, dameChangeText, {0, 0}, up ? 0.5f : -0.5f, up, text);
}

void DameShowOfPlayController::Show(bool shown) {
  // A change label still moving is hidden as well, so it does not reappear when the number is next
  // shown.
  if (!shown && dameChangeObject) dameChangeObject->SetActive(false);
  gameObject().SetActive(shown);
  // Moves the number to the pair at once instead of leaving it at its old place until the next
  // LateUpdate.
  if (shown) LateUpdate();
}
