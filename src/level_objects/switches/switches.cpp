/*
 * Turns contact with levers and push buttons into orders for a group's platforms and lasers. A
 * manager's Init tints the members and points each switch back at the manager, the link through
 * which switches report. A pushed lever does not swing by itself: it reports, and the manager
 * calls Press on it or on the whole group, then sets the targets going. A button records which
 * kinds of body are on it, and its manager treats the group as held from the first press until no
 * button is pressed.
 */
#include "level_objects/switches/switches.h"

#include <cmath>

#include "core/tags.h"
#include "core/audio/audio_manager.h"
#include "level_objects/lasers/on_off_laser.h"
#include "level_objects/switches/group_tint.h"
#include "level_objects/switches/platform_move_controller.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"

VX_REGISTER_COMPONENT(LeverPlatformMoveController)
VX_REGISTER_COMPONENT(LeverOnOffLaserController)
VX_REGISTER_COMPONENT(PushButtonPlatformMoveController)
VX_REGISTER_COMPONENT(PushButtonLaserOnOffController)
VX_REGISTER_COMPONENT(PlatformMoveLeverController)
VX_REGISTER_COMPONENT(PlatformMoveButtonController)
VX_REGISTER_COMPONENT(LeverOnOffLaserManager)
VX_REGISTER_COMPONENT(PushButtonOnOffLaserManager)

namespace {
void Shot(const char* clip) { GameTool::AudioManager::Instance()->Shot(clip); }

// Drops unset references and objects without a T, keeping the order of the rest, so the loops over
// the result need no null checks. The lookup is repeated on each call.
template <class T>
Resolved<T> Resolve(const std::vector<vx::ObjectRef>& refs) {
  Resolved<T> out(refs.size());
  for (auto& r : refs)
    if (r)
      if (auto* c = r->GetComponent<T>()) out.Add(c);
  return out;
}

bool IsHero(const vx::GameObject& o) { return o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerIce); }
}  // namespace

// ---------------- levers ----------------

void LeverPullBase::Fields(vx::FieldVisitor& f) {
  f("leverHandleObject", leverHandleObject);
  f("leverHandleColorDisplay", leverHandleColorDisplay);
  f("leverBaseColorDisplay", leverBaseColorDisplay);
  f("hinge", hinge);
  f("speedRotate", speedRotate);
  f("rotateLeft", rotateLeft);
  f("rotateRight", rotateRight);
  f("isRight", isRight);
  f("isPress", isPress);
  f("distanceWithChar", distanceWithChar);
  f("velocityWithChar", velocityWithChar);
  f("tutorialObj", tutorialObj);
  f("scaleTutorial", scaleTutorial);
}

void LeverPullBase::Start() {
  SetupStartRotate();
  UpdateTutorial();
}

// A push must come from outside the dead zone and head towards the lever. With the lever at 5,
// distance 0.3 and velocity 1, a hero at 4.5 moving at 1.2 pushes it, one at 4.8 is too close, and
// one at 5.5 needs a velocity of -1 or lower. The lever's present side plays no part.
bool LeverPullBase::Pushes(float x, float v, float leverX) const {
  return (x < leverX - distanceWithChar && v >= velocityWithChar) ||
         (x > leverX + distanceWithChar && v <= -velocityWithChar);
}

void LeverPullBase::OnTriggerStay2D(vx::Collider2D& other) {
  // The stay event repeats while the hero is inside, so without the isRotating test one push would
  // flip the group again and again during the swing.
  if (isRotating || !IsHero(other.gameObject())) return;
  vx::Rigidbody2D* rb = other.attachedRigidbody();
  if (!rb) return;
  if (Pushes(other.transform().position().x, rb->velocity().x, transform().position().x)) NotifyManager();
}

// Called by the manager. The lock and the new side are set before PressRotate, which picks its
// target angle from isRight and may release the lock at once.
void LeverPullBase::Press() {
  if (isRotating) return;
  isRotating = true;
  isPress = !isPress;
  isRight = !isRight;
  PressRotate();
  Shot("GatCan");
}

void LeverPullBase::PressRotate() {
  // With no handle there is no tween to clear the lock, so it is cleared here; otherwise the lever
  // would ignore later pushes.
  if (!leverHandleObject) {
    isRotating = false;
    return;
  }
  vx::Transform& handle = leverHandleObject->transform();
  vx::Tweens::Kill(handle);
  float target = isRight ? rotateRight : rotateLeft;
  // Measured from the present angle: from 45 to -45 at 180 degrees per second takes half a second.
  // A speed of zero or less gives duration 0.
  float duration = speedRotate > 0 ? std::fabs(target - handle.localRotation()) / speedRotate : 0.f;
  vx::Ref<LeverPullBase> self(this);
  vx::Tweens::RotateLocal(handle, target, duration).SetEase(vx::Ease::Linear).OnComplete([self] {
    if (!self) return;
    // From here the lever can be pushed again. The hint goes away once a swing has been completed.
    self->isRotating = false;
    if (self->tutorialObj) self->tutorialObj->SetActive(false);
  });
}

void LeverPullBase::SetActiveTutorial(bool value) {
  if (tutorialObj) tutorialObj->SetActive(value);
}

void LeverPullBase::SetColor(vx::Color c) {
  TintLook(leverHandleColorDisplay.Get(), c);
  TintLook(leverBaseColorDisplay.Get(), c);
}

// Puts the handle straight at the angle of its starting side, without tween or sound, so the first
// Press swings from there.
void LeverPullBase::SetupStartRotate() {
  if (hinge)
    if (auto* h = hinge->GetComponent<vx::HingeJoint2D>()) {
      if (isRight) h->SetLimits(-60, 0);
      else h->SetLimits(60, 0);
    }
  if (leverHandleObject) leverHandleObject->transform().SetLocalRotation(isRight ? rotateRight : rotateLeft);
}

void LeverPullBase::UpdateTutorial() {
  if (!tutorialObj) return;
  float s = scaleTutorial;
  // A negative x scale mirrors the hint for a lever that starts on the left.
  tutorialObj->transform().SetLocalScale({isRight ? s : -s, s});
}

// With no manager the push is lost altogether, the swing included, because Press is called from
// CheckAllLeverPress.
void LeverPlatformMoveController::NotifyManager() {
  if (auto* m = platformMoveLeverController.Get()) m->CheckAllLeverPress(this);
}

void LeverOnOffLaserController::NotifyManager() {
  if (auto* m = leverOnOffLaserManager.Get()) m->CheckAllLeverPress(this);
}

// ---------------- push buttons ----------------

void PushButtonBase::Fields(vx::FieldVisitor& f) {
  f("colorDisplay", colorDisplay);
  f("baseButtonChildObj", baseButtonChildObj);
}

void PushButtonBase::OnTriggerEnter2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::Player) isPressWithRed = true;
  else if (tag == Tags::PlayerIce) isPressWithBlue = true;
  else if (tag == Tags::box) isPressWithBox = true;
  // The flag is set before the check, which asks AnyBody. A body with another tag sets no flag,
  // though the check still runs.
  CheckPress();
}

void PushButtonBase::OnTriggerExit2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::Player) isPressWithRed = false;
  else if (tag == Tags::PlayerIce) isPressWithBlue = false;
  else if (tag == Tags::box) isPressWithBox = false;
  // The flag has to be cleared before this check. With both heroes on the button, red leaving
  // clears only its own flag and blue's stays set.
  CheckRelease();
}

// Has to run while the cap is up and before the first Press, since both cap movements are measured
// from startPos. Recording it with the cap already down would make the next press sink a further
// 0.1.
void PushButtonBase::GetStartPos() {
  if (baseButtonChildObj) startPos = baseButtonChildObj->transform().localPosition();
}

void PushButtonBase::Press() {
  if (!baseButtonChildObj) return;
  vx::Transform& cap = baseButtonChildObj->transform();
  // A quick press and release would otherwise leave two tweens pulling the same cap. Because the
  // goals come from startPos, cutting one short adds no drift: a cap at 0.2 goes to 0.1 and back
  // to 0.2.
  vx::Tweens::Kill(cap);
  vx::Tweens::MoveLocalY(cap, startPos.y - 0.1f, 0.1f).SetEase(vx::Ease::Linear);
}

void PushButtonBase::Release() {
  if (!baseButtonChildObj) return;
  vx::Transform& cap = baseButtonChildObj->transform();
  vx::Tweens::Kill(cap);
  vx::Tweens::MoveLocalY(cap, startPos.y, 0.1f).SetEase(vx::Ease::Linear);
}

void PushButtonBase::SetColor(vx::Color c) { TintLook(colorDisplay.Get(), c); }

void PushButtonPlatformMoveController::CheckPress() {
  if (!AnyBody() || isPress) return;
  isPress = true;
  // The manager sets isCheck on the whole group at the first press, so a second button pressed
  // meanwhile makes no sound and no report. Its isPress is set above all the same, because the
  // release test counts it.
  if (isCheck) return;
  isCheck = true;
  Shot("pushbutton");
  if (auto* m = platformMoveButtonController.Get()) m->CheckAllButtonPress();
}

void PushButtonPlatformMoveController::CheckRelease() {
  if (AnyBody()) return;
  // isCheck is left alone: the manager clears it for the whole group once no button is held.
  isPress = false;
  if (auto* m = platformMoveButtonController.Get()) m->CheckAllButtonRelease();
}

// There is no isCheck here, so a second button in a held group still sounds and reports; the
// manager's isPressing turns that report away.
void PushButtonLaserOnOffController::CheckPress() {
  if (!AnyBody() || isPress) return;
  isPress = true;
  Shot("pushbutton");
  if (auto* m = pushButtonOnOffLaserManager.Get()) m->CheckAllButtonPress();
}

void PushButtonLaserOnOffController::CheckRelease() {
  if (AnyBody()) return;
  isPress = false;
  if (auto* m = pushButtonOnOffLaserManager.Get()) m->CheckAllButtonRelease();
}

// ---------------- group managers ----------------

Resolved<PlatformMoveController> PlatformMoveBase::Platforms() const {
  return Resolve<PlatformMoveController>(Targets());
}

Resolved<OnOffLaserItemController> OnOffLaserItemManagerBase::Lasers() const {
  return Resolve<OnOffLaserItemController>(Targets());
}

void PlatformMoveLeverController::Fields(vx::FieldVisitor& f) {
  f("colorValue", colorValue);
  f("listLeverPlatformMove", platformWithLeverInfo.listLeverPlatformMove);
  f("listPlatformMove", platformWithLeverInfo.listPlatformMove);
  f("isAllPress", isAllPress);
}

void PlatformMoveLeverController::Init() {
  for (auto* p : Platforms()) p->SetColor(colorValue);
  for (auto* l : Resolve<LeverPlatformMoveController>(Switches())) {
    l->SetColor(colorValue);
    l->platformMoveLeverController.Reset(this);
  }
}

// With isAllPress the whole group swings together, otherwise just the lever that reported. The
// platforms turn round once per call in both cases, even when control is null.
void PlatformMoveLeverController::CheckAllLeverPress(LeverPullBase* control) {
  if (isAllPress) {
    for (auto* l : Resolve<LeverPlatformMoveController>(Switches())) l->Press();
  } else if (control) {
    control->Press();
  }
  for (auto* p : Platforms()) {
    p->Stop();
    // Each platform flips its own direction, so two that start with opposite isPress values stay
    // opposite. Stop and the flip come before Move, which reads isPress to choose the next
    // waypoint.
    p->isPress = !p->isPress;
    p->Move();
  }
}

void PlatformMoveLeverController::UpdatePlatformComponent() {
  for (auto* p : Platforms()) p->UpdateComponent();
}

void PlatformMoveButtonController::Fields(vx::FieldVisitor& f) {
  f("colorValue", colorValue);
  f("listPushButtonPlatformMove", platformWithPushButtonInfo.listPushButtonPlatformMove);
  f("listPlatformMove", platformWithPushButtonInfo.listPlatformMove);
}

void PlatformMoveButtonController::Init() {
  for (auto* p : Platforms()) p->SetColor(colorValue);
  for (auto* b : Resolve<PushButtonPlatformMoveController>(Switches())) {
    b->SetColor(colorValue);
    b->platformMoveButtonController.Reset(this);
  }
}

void PlatformMoveButtonController::CheckAllButtonPress() {
  // The first button starts the group; further presses while it is held stop here and do not
  // restart the platforms.
  if (isPressing) return;
  isPressing = true;
  for (auto* b : Resolve<PushButtonPlatformMoveController>(Switches())) {
    // Lowers the caps of the whole group, including buttons nobody stands on. This moves only the
    // cap and does not set isPress.
    b->Press();
    b->SetCheck(true);
  }
  for (auto* p : Platforms()) {
    p->Stop();
    // The direction is set outright, not flipped as with levers: held means towards the last
    // waypoint, released means back to the first.
    p->isPress = true;
    p->Move();
  }
}

// Relies on isPress following bodies and not caps, so buttons lowered along with the group do not
// keep it held.
bool PlatformMoveButtonController::AllButtonRelease() const {
  for (auto* b : Resolve<PushButtonPlatformMoveController>(Switches()))
    if (b->isPress) return false;
  return true;
}

void PlatformMoveButtonController::CheckAllButtonRelease() {
  // With A and B both held, A's release finds B still pressed and returns; B's release then lets
  // the group go. A release report while the group is not held also ends here.
  if (!isPressing || !AllButtonRelease()) return;
  isPressing = false;
  for (auto* b : Resolve<PushButtonPlatformMoveController>(Switches())) {
    b->SetCheck(false);
    // The caps of the whole group rise together, so a button left earlier stays down until the
    // last one is free.
    b->Release();
  }
  for (auto* p : Platforms()) {
    p->Stop();
    p->isPress = false;
    p->Move();
  }
}

void PlatformMoveButtonController::UpdatePlatformComponent() {
  for (auto* p : Platforms()) p->UpdateComponent();
}

void LeverOnOffLaserManager::Fields(vx::FieldVisitor& f) {
  f("colorValue", colorValue);
  f("listLeverForLaser", onOffLaserWithLeverInfo.listLeverForLaser);
  f("listLaserItem", onOffLaserWithLeverInfo.listLaserItem);
  f("isAllPress", isAllPress);
}

void LeverOnOffLaserManager::Init() {
  for (auto* l : Lasers()) l->SetColor(colorValue);
  for (auto* l : Resolve<LeverOnOffLaserController>(Switches())) {
    l->SetColor(colorValue);
    l->leverOnOffLaserManager.Reset(this);
  }
}

void LeverOnOffLaserManager::CheckAllLeverPress(LeverPullBase* control) {
  if (isAllPress) {
    for (auto* l : Resolve<LeverOnOffLaserController>(Switches())) l->Press();
  } else if (control) {
    control->Press();
  }
  // Comes after the lever loop, so a push gives each listed laser one call even when isAllPress
  // swings three levers.
  for (auto* l : Lasers()) l->LaserStatus();
}

void PushButtonOnOffLaserManager::Fields(vx::FieldVisitor& f) {
  f("colorValue", colorValue);
  f("listPushButtonForLaser", onOffLaserWithPushButtonInfo.listPushButtonForLaser);
  f("listLaserItem", onOffLaserWithPushButtonInfo.listLaserItem);
}

void PushButtonOnOffLaserManager::Init() {
  for (auto* l : Lasers()) l->SetColor(colorValue);
  for (auto* b : Resolve<PushButtonLaserOnOffController>(Switches())) {
    b->SetColor(colorValue);
    b->pushButtonOnOffLaserManager.Reset(this);
  }
}

void PushButtonOnOffLaserManager::CheckAllButtonPress() {
  // LaserStatus is not told whether the group was pressed or released, so isPressing keeps the
  // calls in step: one for the first press, one for the full release. Without it a second button
  // would add an extra call.
  if (isPressing) return;
  isPressing = true;
  for (auto* b : Resolve<PushButtonLaserOnOffController>(Switches())) b->Press();
  for (auto* l : Lasers()) l->LaserStatus();
}

bool PushButtonOnOffLaserManager::AllButtonRelease() const {
  for (auto* b : Resolve<PushButtonLaserOnOffController>(Switches()))
    if (b->isPress) return false;
  return true;
}

void PushButtonOnOffLaserManager::CheckAllButtonRelease() {
  // The lasers wait for the last button: while another is still pressed, neither they nor the caps
  // change.
  if (!isPressing || !AllButtonRelease()) return;
  isPressing = false;
  for (auto* b : Resolve<PushButtonLaserOnOffController>(Switches())) b->Release();
  for (auto* l : Lasers()) l->LaserStatus();
}
