/*
 * Moves level pieces by writing their transforms each frame: elevators by comparing the weights
 * standing on them, plates by sliding gates between two markers, chains by resizing a line, its
 * collider and its end piece together. Contact callbacks record weights and flags, and the Update
 * methods act on them. An elevator drives the wheel it looked up in Start, which shifts its links
 * and hides those out of range. The RopePlateBase plates and the chains keep their flags in engine
 * state, one per kind, so a change made by one component moves its whole kind; their Start methods
 * reset it.
 */
#include "level_objects/ropes/ropes.h"

#include <algorithm>
#include <cmath>

#include "core/tags.h"
#include "core/audio/audio_manager.h"
#include "level_objects/markers.h"
#include "platform/audio/audio_source.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/platform_effector2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"

VX_REGISTER_COMPONENT(RopeElevator)
VX_REGISTER_COMPONENT(FixedWheelController)
VX_REGISTER_COMPONENT(controllerRope)
VX_REGISTER_COMPONENT(ControllRope3)
VX_REGISTER_COMPONENT(controllerRope2)
VX_REGISTER_COMPONENT(xich)
VX_REGISTER_COMPONENT(dauxich)
VX_REGISTER_COMPONENT(movexich)
VX_REGISTER_COMPONENT(BridgeChain)
VX_REGISTER_COMPONENT(RopeMoveCheckPlatform)

using markers::Detach;
using vx::Vec2;
using vx::math::MoveTowards;

namespace {
void Shot(const char* clip) { GameTool::AudioManager::Instance()->Shot(clip); }



// The step is a distance and MoveTowards stops at the goal, so calling this every frame is
// harmless once the piece has arrived. A missing piece or marker makes it do nothing, which lets a
// plate leave its second rope or button empty.
void Slide(vx::ObjectRef& what, vx::ObjectRef& to, float step) {
  if (!what || !to) return;
  what->transform().SetPosition(MoveTowards(what->transform().position(), to->transform().position(), step));
}

// A missing object counts as distance 0, so a plate without a gate never passes the "still has way
// to go" test for its sound.
float Distance(vx::ObjectRef& a, vx::ObjectRef& b) {
  if (!a || !b) return 0;
  return (a->transform().position() - b->transform().position()).Length();
}

// Each kind of shared plate keeps one state for the whole level.
struct ControllerRopeState : RopePlateBase::Shared {};
// A type of its own, though it adds nothing: state is looked up by type, so merging the two would
// make one kind of plate open the other's gates.
struct ControllRope3State : RopePlateBase::Shared {};
struct ChainsMoving {
  bool len = false;
};
}  // namespace

// ---------------- pulley elevators ----------------

void RopeElevator::Fields(vx::FieldVisitor& f) {
  f("fixedWheel", fixedWheel);
  f("siblingRopeElevator", siblingRopeElevator);
  f("speed", speed);
  f("skinWidth", skinWidth);
  f("collisionMask", collisionMask);
  f("parentTrans", parentTrans);
  f("chains", chains);
}

void RopeElevator::Start() {
  collider = GetComponent<vx::BoxCollider2D>();
  rigi = GetComponent<vx::Rigidbody2D>();
  if (fixedWheel) fixedWheelController = fixedWheel->GetComponent<FixedWheelController>();
  // Only fills the holder when the level data left it empty; with no parent either, Moving falls
  // back to the platform itself.
  if (!parentTrans && transform().parent()) parentTrans.Set(&transform().parent()->gameObject());
  near_.reserve(16);
  hits_.reserve(16);
  // Both heroes and a few boxes: riders step on in play.
  riders_.reserve(8);
}

RopeElevator* RopeElevator::Sibling() const {
  return siblingRopeElevator ? siblingRopeElevator->GetComponent<RopeElevator>() : nullptr;
}

// Only the strictly heavier side acts, so linked platforms don't both drive the pair in one frame,
// and equal weights rest. Both ways must be free before either moves, which keeps the two steps
// equal and opposite: with 2 against 1, this side sinks one step and the sibling rises by its own.
void RopeElevator::Update() {
  RopeElevator* other = Sibling();
  if (other && sumWeight > other->sumWeight && CanMoveDownwards() && other->CanMoveUpwards()) {
    Moving({0, -1});
    other->Moving({0, 1});
  }
  UpdateChain();
}

void RopeElevator::OnCollisionEnter2D(const vx::Collision2D& c) {
  if (!c.rigidbody || !c.gameObject) return;
  // A body touching with two of its shapes still weighs once.
  for (auto& r : riders_)
    if (r.Get() == c.gameObject) return;
  riders_.emplace_back(c.gameObject);
  sumWeight += c.rigidbody->mass;
  c.gameObject->transform().SetParent(&transform(), true);
}

// An exit from a body that isn't on the list changes nothing, so weight is only taken off for a
// rider that was counted.
void RopeElevator::OnCollisionExit2D(const vx::Collision2D& c) {
  if (!c.gameObject) return;
  auto it = std::find_if(riders_.begin(), riders_.end(), [&](auto& r) { return r.Get() == c.gameObject; });
  if (it == riders_.end()) return;
  riders_.erase(it);
  if (c.rigidbody) sumWeight -= c.rigidbody->mass;
  // Adding and subtracting masses can leave a tiny rounding remainder, which would make an empty
  // platform outweigh its empty sibling and sink.
  if (sumWeight < 1e-4f) sumWeight = 0;
  // A rider that has been given another parent in the meantime, such as the sibling platform,
  // keeps it.
  if (c.gameObject->transform().parent() == &transform()) c.gameObject->transform().SetParent(nullptr, true);
}

// Triggers and the platform itself don't block. The exception for heroes and stones holds only on
// the way up: one under a sinking platform stops the pair.
bool RopeElevator::InTheWay(const vx::Collider2D& c, bool up) const {
  const vx::GameObject& o = c.gameObject();
  if (c.isTrigger || &o == &gameObject()) return false;
  // A platform rising under a hero or a stone lifts it on.
  return !(up && (o.CompareTag(Tags::Player) || o.CompareTag(Tags::PlayerIce) || o.CompareTag(Tags::Stone)));
}

bool RopeElevator::ExistBarrier(Vec2 dir, float yPos) {
  if (!collider) return false;
  Vec2 c = transform().TransformPoint(collider->offset);
  float half = std::fabs(collider->size->x * transform().lossyScale().x) * 0.5f;
  // The strip is drawn in by two skin widths on each side so that walls flush with the platform's
  // sides don't count. A platform 2 wide centred on x = 0 with skin 0.04 is tested from -0.92 to
  // 0.92.
  float left = c.x - half + 2 * skinWidth, right = c.x + half - 2 * skinWidth;
  bool up = dir.y > 0;
  auto& physics = vx::Engine::Current().physics();
  // Every ray lies in the strip they sweep, and whatever a ray hits touches the strip: with
  // nothing in the way there, no ray needs casting (the common case, a platform in open air).
  physics.OverlapAreaAll({left, yPos}, {right, yPos + dir.y * skinWidth}, near_, collisionMask.bits);
  if (std::none_of(near_.begin(), near_.end(), [&](const vx::Collider2D* n) { return InTheWay(*n, up); })) return false;
  // Dividing by the ray count less one puts the first ray on the left end of the strip and the
  // last on the right end.
  for (int i = 0; i < kBarrierRays; ++i) {
    float x = left + (right - left) * float(i) / float(kBarrierRays - 1);
    physics.RaycastAll({x, yPos}, dir, skinWidth, hits_, collisionMask.bits);
    for (auto& hit : hits_)
      if (InTheWay(*hit.collider, up)) return true;
  }
  return false;
}

// The test starts one skin width below the bottom edge and reaches one further: with the bottom at
// -0.5 and skin 0.04 it covers -0.54 to -0.58. The absolute value keeps the edge right under a
// mirrored scale. Without a collider the answer is no, so the pair stays still.
bool RopeElevator::CanMoveDownwards() {
  if (!collider) return false;
  float bottom = transform().TransformPoint(collider->offset).y - std::fabs(collider->size->y * transform().lossyScale().y) * 0.5f;
  return !ExistBarrier({0, -1}, bottom - skinWidth);
}

bool RopeElevator::CanMoveUpwards() {
  if (!collider) return false;
  float top = transform().TransformPoint(collider->offset).y + std::fabs(collider->size->y * transform().lossyScale().y) * 0.5f;
  return !ExistBarrier({0, 1}, top + skinWidth);
}

// At speed 0.03 the step is 0.03 at 60 frames a second and 0.06 at 30, so 1.8 units a second
// either way. The holder is moved rather than the platform, taking along whatever else hangs on
// it. The wheel is told the direction only and uses its own speed.
void RopeElevator::Moving(Vec2 dir) {
  // The step is per frame at 60 frames a second, whatever the frame rate.
  float step = speed * vx::Time::deltaTime * 60.f;
  vx::Transform& p = parentTrans ? parentTrans->transform() : transform();
  p.SetPosition(p.position() + dir * step);
  if (fixedWheelController) fixedWheelController->OnElevatorMovement(dir);
}

// Links at or above the wheel's height are hidden, as if wound onto it. Hidden links are tested
// too, so they show again once they are back below.
void RopeElevator::UpdateChain() {
  if (!fixedWheel) return;
  float wheelY = fixedWheel->transform().position().y;
  for (auto& link : chains)
    if (link) link->SetActive(link->transform().position().y < wheelY);
}

void FixedWheelController::Fields(vx::FieldVisitor& f) {
  f("chains", chains);
  f("fixedWheelRight", fixedWheelRight);
  f("ropeLeft", ropeLeft);
  f("isLeft", isLeft);
  f("movingSpeed", movingSpeed);
}

// Rising shifts the links towards +x, anything else towards -x. Visibility must be worked out
// after the shift, or links would show or hide one move late.
void FixedWheelController::OnElevatorMoving(Vec2 dir) {
  if (!isLeft) return;
  UpdateChainsPosition(dir.y > 0 ? movingSpeed : -movingSpeed);
  UpdateChain();
}

void FixedWheelController::UpdateChainsPosition(float s) {
  for (auto& link : chains)
    if (link) link->transform().SetPosition(link->transform().position() + Vec2{s, 0});
}

void FixedWheelController::UpdateChain() {
  if (!fixedWheelRight) return;
  float lo = transform().position().x, hi = fixedWheelRight->transform().position().x;
  // The two wheels may stand in either order; without the swap a reversed pair would give an empty
  // range and hide every link.
  if (lo > hi) std::swap(lo, hi);
  for (auto& link : chains) {
    if (!link) continue;
    float x = link->transform().position().x;
    link->SetActive(x >= lo && x <= hi);
  }
}

// ---------------- press plates ----------------

void RopePlateBase::Fields(vx::FieldVisitor& f) {
  f("Rope", Rope);
  f("pos1", pos1);
  f("pos2", pos2);
  f("Rope2", Rope2);
  f("pos1_2", pos1_2);
  f("pos2_2", pos2_2);
  f("nutbam", nutbam);
  f("pos1nut", pos1nut);
  f("pos2nut", pos2nut);
  f("speed", speed);
}

void controllerRope::Fields(vx::FieldVisitor& f) {
  RopePlateBase::Fields(f);
  f("canSound", canSound);
}

RopePlateBase::Shared& controllerRope::state() { return vx::Engine::Current().State<ControllerRopeState>(); }
RopePlateBase::Shared& ControllRope3::state() { return vx::Engine::Current().State<ControllRope3State>(); }

// The markers may be children of the pieces they guide, so they are detached first; otherwise a
// goal would move along with the gate chasing it. Resetting the shared state keeps an earlier
// press from holding the gates.
void RopePlateBase::Start() {
  for (auto* r : {&pos1, &pos2, &pos1_2, &pos2_2, &pos1nut, &pos2nut}) Detach(*r);
  state() = Shared{};
}

// Setting the flag on every stay, not just on entry, matters because plates share it: when one of
// two boxes on different plates leaves, down3 is cleared, and the other box's next stay sets it
// again.
void RopePlateBase::OnTriggerStay2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  Shared& s = state();
  if (tag == Tags::Player) s.down1 = true;
  else if (tag == Tags::PlayerIce) s.down2 = true;
  else if (tag == Tags::box) s.down3 = true;
}

void RopePlateBase::OnTriggerExit2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  Shared& s = state();
  if (tag == Tags::Player) s.down1 = false;
  else if (tag == Tags::PlayerIce) s.down2 = false;
  else if (tag == Tags::box) s.down3 = false;
  else return;
  canSound = true;
}

// Each plate moves its own pieces from the shared flags, so pressing one opens the gates of all
// plates of its kind. The click needs more than 0.1 left to travel, so an open gate stays silent,
// and it plays once until a body leaves this plate.
void RopePlateBase::Update() {
  Shared& s = state();
  s.down = s.down1 || s.down2 || s.down3;
  float step = speed * vx::Time::deltaTime;
  if (s.down) {
    Slide(Rope, pos2, step);
    Slide(Rope2, pos2_2, step);
    Slide(nutbam, pos2nut, step);
    if (sounds() && canSound && Distance(Rope, pos2) > 0.1f) {
      Shot("pushbutton");
      canSound = false;
    }
  } else {
    Slide(Rope, pos1, step);
    Slide(Rope2, pos1_2, step);
    Slide(nutbam, pos1nut, step);
  }
}

void controllerRope2::Fields(vx::FieldVisitor& f) {
  f("Rope", Rope);
  f("pos1", pos1);
  f("pos2", pos2);
  f("Rope_2", Rope_2);
  f("pos1_2", pos1_2);
  f("pos2_2", pos2_2);
  f("nutbam", nutbam);
  f("pos1nut", pos1nut);
  f("pos2nut", pos2nut);
  f("speed", speed);
  f("canSound", canSound);
  f("deNut", deNut);
  f("timeSlider", timeSlider);
  f("timeOpen", timeOpen);
}

void controllerRope2::Start() {
  for (auto* r : {&pos1, &pos2, &pos1_2, &pos2_2, &pos1nut, &pos2nut}) Detach(*r);
  down = down1 = down2 = down3 = false;
  t = 0;
  ShowBar();
}

void controllerRope2::OnTriggerStay2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::Player) down1 = true;
  else if (tag == Tags::PlayerIce) down2 = true;
  else if (tag == Tags::box) down3 = true;
}

void controllerRope2::OnTriggerExit2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::Player) down1 = false;
  else if (tag == Tags::PlayerIce) down2 = false;
  else if (tag == Tags::box) down3 = false;
  else return;
  canSound = true;
}

void controllerRope2::ShowBar() {
  sliderMaxValue = deNut ? timeOpen : 0;
  sliderValue = deNut ? t : 0;
  if (!timeSlider) return;
  vx::Transform& fill = timeSlider->transform();
  // With 1.5 of 3 seconds left the fill is half as wide. A timeOpen of zero gives an empty bar
  // instead of a division by zero.
  float k = timeOpen > 0 ? vx::math::Clamp01(t / timeOpen) : 0.f;
  fill.SetLocalScale({k, fill.localScale().y});
}

void controllerRope2::Update() {
  down = down1 || down2 || down3;
  float dt = vx::Time::deltaTime;
  float step = speed * dt;
  if (down) {
    Slide(Rope, pos2, step);
    Slide(Rope_2, pos2_2, step);
    Slide(nutbam, pos2nut, step);
    if (canSound && Distance(Rope, pos2) > 0.1f) {
      Shot("pushbutton");
      canSound = false;
    }
    // Refilled on every pressed frame, so the countdown starts from the full time when the last
    // body leaves.
    if (deNut) t = timeOpen;
  } else {
    Slide(nutbam, pos1nut, step);
    if (deNut) {
      // The gate holds while the bar runs down, then closes at a unit a second.
      t -= dt;
      if (t < 0) {
        // Held at zero, the time drops below it again on the next released frame, so the gate
        // keeps closing until it reaches pos1.
        t = 0;
        Slide(Rope, pos1, dt);
      }
    } else {
      Slide(Rope, pos1, step);
      Slide(Rope_2, pos1_2, step);
    }
  }
  ShowBar();
}

// ---------------- chains ----------------

bool& xich::len() { return vx::Engine::Current().State<ChainsMoving>().len; }

void xich::Fields(vx::FieldVisitor& f) {
  f("sr", sr);
  f("col", col);
  f("dau", dau);
  f("xichlen", xichlen);
  f("height", height);
  f("colliderHeight", colliderHeight);
}

// Chains start at rest; the flag is raised when a chain end leaves a stop.
void xich::Start() {
  len() = false;
  Apply();
}

// Everything hangs down from the chain's origin. A box is placed by its centre, so it is shifted
// by half its height to keep its top there: height 1 gives centre -0.5 and a span from 0 to -1.
void xich::Apply() {
  if (sr)
    if (auto* l = sr->GetComponent<vx::LineRenderer>()) {
      l->useWorldSpace = false;
      l->positions = {{0, 0}, {0, -height}};
    }
  if (col)
    if (auto* b = col->GetComponent<vx::BoxCollider2D>()) {
      b->size = vx::Vec2{b->size->x, colliderHeight};
      b->offset = vx::Vec2{b->offset->x, -colliderHeight * 0.5f};
    }
  if (dau) dau->transform().SetLocalPosition({dau->transform().localPosition().x, -height});
}

// The first chain to reach its limit is pinned to the limit sizes and clears the shared flag,
// which halts the other chains as well, wherever they are.
void xich::Update() {
  if (!len()) return;
  if (xichlen) {
    height -= 0.01f;
    colliderHeight -= 0.02f;
    if (height <= kShortest) {
      height = kShortest;
      colliderHeight = kShortestCollider;
      len() = false;
    }
  } else {
    height += 0.01f;
    colliderHeight += 0.02f;
    if (height >= kLongest) {
      height = kLongest;
      colliderHeight = kLongestCollider;
      len() = false;
    }
  }
  Apply();
}

// Collision and trigger callbacks do the same, so a stop works whether its collider is solid or a
// trigger.
void dauxich::OnCollisionEnter2D(const vx::Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag(Tags::pos)) xich::len() = false;
}
void dauxich::OnCollisionExit2D(const vx::Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag(Tags::pos)) xich::len() = true;
}
void dauxich::OnTriggerEnter2D(vx::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::pos)) xich::len() = false;
}
void dauxich::OnTriggerExit2D(vx::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::pos)) xich::len() = true;
}

void movexich::Start() { rend = GetComponent<vx::LineRenderer>(); }

void movexich::Update() {
  if (!xich::len() || !rend) return;
  // Taken from the clock rather than summed up; while the chains stand still the last offset stays
  // on the line.
  offset = vx::Time::time * scrollSpeed;
  rend->linkOffset = offset;
}

// ---------------- bridge and rope platforms ----------------

void BridgeChain::Awake() {
  audioSource = GetComponent<vx::AudioSource>();
  rigidbody = GetComponent<vx::Rigidbody2D>();
}

void BridgeChain::Update() {
  // The speed is passed on as the volume unscaled: 0.4 units a second asks for 0.4, and a plank at
  // rest for silence.
  if (audioSource && rigidbody) audioSource->SetVolume(rigidbody->velocity().Length());
}

void RopeMoveCheckPlatform::Awake() {
  boxCollider = GetComponent<vx::BoxCollider2D>();
  // Whole turns and sign are dropped, so -90 reads as 90 and 360 as 0, with a small tolerance on
  // both sides of level. It is read once here, so turning the platform later doesn't change its
  // effector.
  float z = std::fmod(std::fabs(transform().rotation()), 360.f);
  if (z > 1e-3f && z < 360.f - 1e-3f)
    if (auto* e = GetComponent<vx::PlatformEffector2D>()) e->SetEnabled(false);
}
