/*
 * Drives a platform along its waypoints one tween at a time, with each finished leg starting the
 * next from its completion callback until the end of the run. A switch group stops the running
 * leg, sets or flips isPress and calls Move, which steps the index one place in that direction.
 * Awake fits the start waypoint, collider, colour strip, track and rotation to the level's fields
 * before any of this. Heroes ride by becoming children of the platform on contact, unless it
 * stands on its side.
 */
#include "level_objects/switches/platform_move_controller.h"

#include <cmath>

#include "core/tags.h"
#include "level_objects/switches/group_tint.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/platform_effector2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

VX_REGISTER_COMPONENT(PlatformMoveController)
VX_REGISTER_COMPONENT(SetParent)

void PlatformMoveController::Fields(vx::FieldVisitor& f) {
  f("listTransMove", listTransMove);
  f.Enum("platformDirection", platformDirection, {"STRAIGHT", "ANGLE90", "ANGLE270"});
  f("activePlatfomEffector", activePlatfomEffector);
  f("activeLine", activeLine);
  f("speedMove", speedMove);
  f.Enum("easeMove", easeMove, vx::EaseNames());
  f("movePosCurrentIndex", movePosCurrentIndex);
  f("isPress", isPress);
  f("colorDisplaySprite", colorDisplaySprite);
  f("ropeLinerender", ropeLinerender);
  f("mainSpriteRender", mainSpriteRender);
  f("sizeMainSprite", sizeMainSprite);
}

void PlatformMoveController::Awake() {
  // These pointers have to be fetched before the set-up below, whose steps quietly skip a missing
  // collider, effector or SetParent.
  platformCollider = GetComponent<vx::BoxCollider2D>();
  effector = GetComponent<vx::PlatformEffector2D>();
  setParent = GetComponent<SetParent>();
  // Our levels carry no stored authoring results: the set-up runs as the level starts.
  UpdateComponent();
  SetupDirection();
  SetupPlatformEffector();
  SetUpLine();
}

vx::Vec2 PlatformMoveController::Waypoint(int i) const {
  // A bad index or an unset waypoint counts as the platform's own place, so a leg towards it has
  // length 0 and moves nothing.
  if (i < 0 || size_t(i) >= listTransMove.size() || !listTransMove[size_t(i)]) return transform().position();
  return listTransMove[size_t(i)]->transform().position();
}

void PlatformMoveController::Stop() { leg_.Kill(); }

// The index steps when a leg starts, not when it ends, so it names the waypoint being approached.
// Halfway from 0 to 1 it is already 1; if isPress is then cleared, the next Move steps it to 0 and
// the platform turns straight back.
void PlatformMoveController::Move() {
  int last = int(listTransMove.size()) - 1;
  if (last < 0) return;
  if (isPress) {
    if (movePosCurrentIndex < last) ++movePosCurrentIndex;
    // Only the leg that reaches the end of the run uses easeMove; the legs between are linear.
    currentEaseMove = movePosCurrentIndex == last ? easeMove : vx::Ease::Linear;
  } else {
    if (movePosCurrentIndex > 0) --movePosCurrentIndex;
    currentEaseMove = movePosCurrentIndex == 0 ? easeMove : vx::Ease::Linear;
  }
  // Catches a stored index outside the list: with three waypoints and isPress set, 7 passes the
  // step above unchanged and becomes 2 here.
  movePosCurrentIndex = std::min(std::max(movePosCurrentIndex, 0), last);
  vx::Vec2 goal = Waypoint(movePosCurrentIndex);
  float distance = (goal - transform().position()).Length();
  // A leg of 6 units at speed 2 takes 3 seconds. A speed of zero or less gives duration 0 instead
  // of a division by zero or a negative time.
  float duration = speedMove > 0 ? distance / speedMove : 0.f;
  // The callback keeps this leg's direction and goal by value, so its test for the end of the run
  // does not depend on later changes to the fields. The Ref covers a platform that is gone by the
  // time the leg completes.
  bool forward = isPress;
  int goalIndex = movePosCurrentIndex;
  leg_.Kill();
  vx::Ref<PlatformMoveController> self(this);
  leg_ = vx::Tweens::Move(transform(), goal, duration).SetEase(currentEaseMove).OnComplete([self, forward, goalIndex, last] {
    PlatformMoveController* me = self.Get();
    if (!me) return;
    if (forward ? goalIndex == last : goalIndex == 0) return;
    me->Move();
  });
}

void PlatformMoveController::SetColor(vx::Color c) {
  TintLook(colorDisplaySprite.Get(), c);
  if (ropeLinerender)
    if (auto* l = ropeLinerender->GetComponent<vx::LineRenderer>()) l->color = c.WithAlpha(0.55f);
}

// SetupPos comes first because the track is drawn from the waypoint positions, the first of which
// it moves.
void PlatformMoveController::UpdateComponent() {
  SetupPos();
  UpdateRopeLinerender();
  UpdateSizeCollider();
  UpdateSizeOfColorDisplay();
}

// Pins waypoint 0 to where the platform stands, so a run back ends where it began. Calling this
// while the platform is away from its start makes that spot the new start.
void PlatformMoveController::SetupPos() {
  if (!listTransMove.empty() && listTransMove[0]) listTransMove[0]->transform().SetPosition(transform().position());
}

void PlatformMoveController::UpdateRopeLinerender() {
  if (!ropeLinerender) return;
  auto* l = ropeLinerender->GetComponent<vx::LineRenderer>();
  if (!l) return;
  l->useWorldSpace = true;
  l->positions.clear();
  // One waypoint or none makes no track, so the line collapses to two equal points.
  if (listTransMove.size() < 2) {
    l->positions = {{0, 0}, {0, 0}};
    return;
  }
  for (size_t i = 0; i < listTransMove.size(); ++i) l->positions.push_back(Waypoint(int(i)));
}

void PlatformMoveController::UpdateSizeCollider() {
  if (!platformCollider || !mainSpriteRender) return;
  if (auto* s = mainSpriteRender->GetComponent<vx::SpriteRenderer>()) {
    // The world scale brings in the parents' scaling, and the absolute value keeps the size
    // positive for a mirrored sprite: width 2 at scale -1.5 gives 3.
    vx::Vec2 scale = mainSpriteRender->transform().lossyScale();
    platformCollider->size = {std::fabs(s->size.x * scale.x), std::fabs(s->size.y * scale.y)};
  }
}

void PlatformMoveController::UpdateSizeOfColorDisplay() {
  if (!colorDisplaySprite || !mainSpriteRender) return;
  auto* s = mainSpriteRender->GetComponent<vx::SpriteRenderer>();
  // The strip is scaled by the ratio of the sprite's size to sizeMainSprite: a sprite 3.2 wide
  // against 1.6 gives 2. A zero in either part would divide by zero, so the strip then keeps its
  // scale.
  if (!s || sizeMainSprite.x == 0 || sizeMainSprite.y == 0) return;
  colorDisplaySprite->transform().SetLocalScale(
      {std::fabs(s->size.x / sizeMainSprite.x), std::fabs(s->size.y / sizeMainSprite.y)});
}

// Overwrites the rider component's flag as well as the rotation, so a platform on its side does
// not pick up heroes that touch it.
void PlatformMoveController::SetupDirection() {
  switch (platformDirection) {
    case PlatformDirection::STRAIGHT:
      transform().SetRotation(0);
      if (setParent) setParent->isCanCheckCollision = true;
      break;
    case PlatformDirection::ANGLE90:
      transform().SetRotation(90);
      if (setParent) setParent->isCanCheckCollision = false;
      break;
    case PlatformDirection::ANGLE270:
      transform().SetRotation(270);
      if (setParent) setParent->isCanCheckCollision = false;
      break;
  }
}

void PlatformMoveController::SetupPlatformEffector() {
  if (effector) effector->SetEnabled(activePlatfomEffector);
}

void PlatformMoveController::SetUpLine() {
  if (ropeLinerender) ropeLinerender->SetActive(activeLine);
  // The platform may be listed as its own waypoint; it is left out here, or hiding the track would
  // hide the platform too.
  for (auto& w : listTransMove)
    if (w && w.Get() != &gameObject())
      for (auto* r : w->GetComponentsInChildren<vx::Renderer>(true)) r->SetEnabled(activeLine);
}

// Only halts the platform and records the direction; it stays put until Move is called.
void PlatformMoveController::SetMove(bool pressValue) {
  Stop();
  isPress = pressValue;
}

void PlatformMoveController::SetMoveOpposite() {
  Stop();
  isPress = !isPress;
}

// ---------------- riders ----------------

void SetParent::OnCollisionEnter2D(const vx::Collision2D& c) {
  if (!isCanCheckCollision || !c.gameObject) return;
  if (!c.gameObject->CompareTag(Tags::Player) && !c.gameObject->CompareTag(Tags::PlayerIce)) return;
  c.gameObject->transform().SetParent(&transform(), true);
}

void SetParent::OnCollisionExit2D(const vx::Collision2D& c) {
  if (!isCanCheckCollision || !c.gameObject || !c.gameObject->activeInHierarchy()) return;
  if (!c.gameObject->CompareTag(Tags::Player) && !c.gameObject->CompareTag(Tags::PlayerIce)) return;
  // A hero may have gained another parent before this exit arrives, for example by touching a
  // second platform first, and must not be torn off that one.
  if (c.gameObject->transform().parent() == &transform()) c.gameObject->transform().SetParent(nullptr, true);
}
