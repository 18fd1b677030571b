/*
 * Turns contacts and body motion into movement of other level objects: a lever's lean picks a
 * gate's goal or a mirror's angle, a pressed plate spins an object, a turning hub places
 * platforms, and a mover shuttles between two markers. The plate's contacts only set flags, which
 * Update reads to keep the motion going frame by frame. Markers are detached in Start so that they
 * hold still as goals. The mover also listens for the revive event while it is enabled.
 */
#include "level_objects/switches/body_driven.h"

#include <cmath>

#include "core/tags.h"
#include "core/audio/audio_manager.h"
#include "level_objects/markers.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/level_kinds/light_control.h"

VX_REGISTER_COMPONENT(gatCan)
VX_REGISTER_COMPONENT(RotateItem)
VX_REGISTER_COMPONENT(Rotate4ItemController)
VX_REGISTER_COMPONENT(phanLuc)
VX_REGISTER_COMPONENT(Congtacden)
VX_REGISTER_COMPONENT(aroundMe)

using markers::Detach;
using vx::Vec2;
using vx::math::MoveTowards;

namespace {
void Shot(const char* clip) { GameTool::AudioManager::Instance()->Shot(clip); }



// The z angle turned towards target by a spherical blend of factor t (shortest way round).
float SlerpAngle(float from, float to, float t) {
  // Wraps the difference into -180..180: from 350 to 10 gives 200 - 180 = 20, so the turn goes 20
  // degrees forward through zero, not 340 back.
  float d = std::fmod(to - from + 540.f, 360.f) - 180.f;
  return from + d * vx::math::Clamp01(t);
}

// The signed z angle in -180..180, the way the lever's lean is read.
float SignedAngle(float degrees) { return std::fmod(degrees + 540.f, 360.f) - 180.f; }
}  // namespace

// ---------------- pull lever ----------------

void gatCan::Fields(vx::FieldVisitor& f) {
  f("canSound", canSound);
  f("canSet", canSet);
  f("Rope", Rope);
  f("pos1", pos1);
  f("pos2", pos2);
  f("guong", guong);
}

void gatCan::Start() {
  rigidbody2D = GetComponent<vx::Rigidbody2D>();
  if (Rope) {
    Detach(pos1);
    Detach(pos2);
  }
}

// A rotation of 350 reads as -10 and picks pos1, 10 picks pos2, and exactly upright counts as
// pos1.
bool gatCan::LeansToPos2() const { return SignedAngle(transform().rotation()) > 0; }

// A lever with a Rope moves only that, one unit a second; the mirror is turned only when there is
// no Rope.
void gatCan::Update() {
  bool toPos2 = LeansToPos2();
  float dt = vx::Time::deltaTime;
  if (Rope) {
    vx::ObjectRef& goal = toPos2 ? pos2 : pos1;
    if (!goal) return;
    Vec2 target = goal->transform().position();
    vx::Transform& rope = Rope->transform();
    rope.SetPosition(MoveTowards(rope.position(), target, dt));
    // Spin is converted to radians so that one threshold serves both kinds of motion: 1.2 is about
    // 69 degrees a second, or 1.2 units a second of travel. The sound also needs half a unit left
    // to go, so a nudge at the end of the path is silent.
    float bodySpeed = rigidbody2D ? std::fabs(rigidbody2D->angularVelocity()) * vx::math::kDeg2Rad : 0.f;
    if (rigidbody2D) bodySpeed = std::max(bodySpeed, rigidbody2D->velocity().Length());
    if (canSound && bodySpeed > 1.2f && (target - rope.position()).Length() >= 0.5f) {
      Shot("GatCan");
      canSound = false;
    }
  } else if (guong) {
    // The mirror's own angle, so a holder can set the angles it swings between.
    vx::Transform& m = guong->transform();
    // Each frame covers a share dt of the angle still left, so the mirror slows as it nears its
    // goal: from 90 towards 0 at 60 frames a second, the first step is 1.5 degrees.
    m.SetLocalRotation(SlerpAngle(m.localRotation(), toPos2 ? 0.f : 90.f, dt));
  }
}

// Searching within the tag also accepts longer tags that contain the player's. After a touch
// re-arms the sound, canSet blocks further ones for half a second, so a hero bouncing on the lever
// can't re-arm it each time.
void gatCan::OnCollisionEnter2D(const vx::Collision2D& c) {
  if (!c.gameObject || c.gameObject->tag.find(Tags::Player) == std::string::npos || !canSet) return;
  canSound = true;
  canSet = false;
  CancelInvoke("ReSet");
  Invoke("ReSet", 0.5f, [this] { canSet = true; });
}

// ---------------- press plate and wheel ----------------

void RotateItem::Fields(vx::FieldVisitor& f) {
  f("canSound", canSound);
  f("mainObj", mainObj);
  f("pos1nut", pos1nut);
  f("pos2nut", pos2nut);
  f("nutbam", nutbam);
  f("speed", speed);
}

void RotateItem::Start() {
  Detach(pos1nut);
  Detach(pos2nut);
}

void RotateItem::OnTriggerStay2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::Player) down1 = true;
  else if (tag == Tags::PlayerIce) down2 = true;
  else if (tag == Tags::box) down3 = true;
}

void RotateItem::OnTriggerExit2D(vx::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::Player) down1 = false, canSound = true;
  else if (tag == Tags::PlayerIce) down2 = false, canSound = true;
  else if (tag == Tags::box) down3 = false, canSound = true;
}

// While pressed, the object turns 50 degrees a second; on release it keeps its angle and only the
// button slides back.
void RotateItem::Update() {
  float dt = vx::Time::deltaTime;
  if (down1 || down2 || down3) {
    down = true;
    speed = 50;
    if (canSound) {
      Shot("pushbutton");
      canSound = false;
    }
    if (mainObj) mainObj->transform().SetLocalRotation(mainObj->transform().localRotation() + speed * dt);
    if (nutbam && pos2nut)
      nutbam->transform().SetPosition(MoveTowards(nutbam->transform().position(), pos2nut->transform().position(), dt));
  } else {
    down = false;
    speed = 0;
    if (nutbam && pos1nut)
      nutbam->transform().SetPosition(MoveTowards(nutbam->transform().position(), pos1nut->transform().position(), dt));
  }
}

void Rotate4ItemController::Fields(vx::FieldVisitor& f) {
  f("point", point);
  f("ground", ground);
  f("centerPointObject", centerPointObject);
  f("speedRotate", speedRotate);
  f("direction", direction);
}

void Rotate4ItemController::Update() {
  if (!centerPointObject) return;
  vx::Transform& hub = centerPointObject->transform();
  // The hub turns before the points are read, so points that hang on it are followed without a
  // frame's lag. The platforms take only a position from them and so keep their own tilt.
  hub.SetLocalRotation(hub.localRotation() + speedRotate * float(direction) * vx::Time::deltaTime);
  for (size_t i = 0; i < ground.size() && i < point.size(); ++i) {
    if (!ground[i] || !point[i]) continue;
    ground[i]->transform().SetPosition(point[i]->transform().position() + Vec2{0, 0.14f});
  }
}

// ---------------- vent, light switch, mover ----------------

void phanLuc::Lift(vx::Collider2D& other) {
  // Replaces the whole velocity, so sideways speed is lost and a body's mass makes no difference.
  if (auto* rb = other.attachedRigidbody()) rb->SetVelocity({0, kLiftSpeed});
}

void Congtacden::OnTriggerEnter2D(vx::Collider2D& other) {
  // The switch latches: the first hero turns the light on and later entries do nothing.
  if (ison) return;
  const auto& o = other.gameObject();
  if (!o.CompareTag(Tags::Player) && !o.CompareTag(Tags::PlayerIce)) return;
  ison = true;
  LightControl::Instance()->TurnOnLight();
}

void aroundMe::Fields(vx::FieldVisitor& f) {
  f("z", z);
  f("pos1", pos1);
  f("pos2", pos2);
  f("speed", speed);
}

// Without pos1 the object just spins in Update and needs no goal.
void aroundMe::Start() {
  if (!pos1) return;
  Detach(pos1);
  Detach(pos2);
  pos = pos1->transform().position();
}

void aroundMe::OnEnable() {
  if (listening_) return;
  listening_ = true;
  GameTool::EventDispatcher::RegisterListener(EventID::RevivePlayer, GameTool::EventCallback::Bind(this, &aroundMe::OnRevive));
}

// The listener is removed with the same object and method it was registered with, and the flag
// keeps the two calls paired.
void aroundMe::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  GameTool::EventDispatcher::RemoveListener(EventID::RevivePlayer, GameTool::EventCallback::Bind(this, &aroundMe::OnRevive));
}

// The goal isn't touched: if it was pos2, the next Update finds the mover already there and sends
// it to pos1.
void aroundMe::OnRevive(vx::Component*, const GameTool::EventParam&) {
  if (pos2) transform().SetPosition(pos2->transform().position());
}

void aroundMe::Update() {
  if (!pos1) {
    transform().SetLocalRotation(transform().localRotation() + float(z));
    return;
  }
  vx::Transform& t = transform();
  t.SetPosition(MoveTowards(t.position(), pos, speed * vx::Time::deltaTime));
  // Exact comparison works because MoveTowards lands on the goal itself when it is within one
  // step. Without pos2 the goal stays, and the mover rests at pos1.
  if (t.position() == pos1->transform().position()) pos = pos2 ? pos2->transform().position() : pos;
  else if (pos2 && t.position() == pos2->transform().position()) pos = pos1->transform().position();
}
