/*
 * Drives two kinds of moving saw and handles the blade's contact with a hero. Saw runs back and
 * forth along one axis in FixedUpdate, while SawMoveItemController visits a list of points in a
 * loop in Update. SawAttack kills the hero it touches, marks the blade as bloody and throws a
 * splash. Its ChooseSprite is the one place that turns the blood state and blood mode into a look,
 * so it runs on waking, on a mode change and after a hit.
 */
#include "level_objects/hazards/saw.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "core/tags.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"

VX_REGISTER_COMPONENT(Saw)
VX_REGISTER_COMPONENT(SawAttack)
VX_REGISTER_COMPONENT(SawMoveItemController)

using vx::Vec2;

// --- rolling saw ---

void Saw::Fields(vx::FieldVisitor& f) {
  f("speedRotate", speedRotate);
  f("speedMove", speedMove);
  f("pos1", pos1);
  f("pos2", pos2);
  f("saw", saw);
  f("moveY", moveY);
  f("endsRelative", endsRelative);
}

void Saw::Awake() {
  move = speedMove;
  rotate = speedRotate;
}

void Saw::Start() {
  // Relative ends become world coordinates once, before the first move: with the blade at 10, ends
  // of -2 and 3 become 8 and 13. Clearing the flag keeps the offset from being added twice.
  if (!endsRelative) return;
  Vec2 p = Blade().position();
  float home = moveY ? p.y : p.x;
  pos1 += home;
  pos2 += home;
  endsRelative = false;
}

vx::Transform& Saw::Blade() const { return saw ? saw->transform() : transform(); }

void Saw::FixedUpdate() {
  vx::Transform& blade = Blade();
  Vec2 p = blade.position();
  float along = moveY ? p.y : p.x;
  // Direction is set from the position rather than flipped, so a blade that overshot an end is
  // still sent back inwards. This needs pos1 below pos2 and a positive speedMove.
  if (along <= pos1) {
    move = speedMove;
    rotate = -speedRotate;
  }
  if (along >= pos2) {
    move = -speedMove;
    rotate = speedRotate;
  }
  float dt = vx::Time::fixedDeltaTime;
  float step = float(move) * dt;
  blade.SetPosition(moveY ? Vec2{p.x, p.y + step} : Vec2{p.x + step, p.y});
  blade.SetLocalRotation(blade.localRotation() - float(rotate) * dt);
}

// --- the blade's contact ---

void SawAttack::Fields(vx::FieldVisitor& f) {
  f("spritesSawRedBlood", spritesSawRedBlood);
  f("spritesSawGreenBlood", spritesSawGreenBlood);
  f("spriteRenderer", spriteRenderer);
  f("bloodLook", bloodLook);
}

void SawAttack::Awake() { ChooseSprite(); }

void SawAttack::OnEnable() {
  GameTool::EventDispatcherExtension::RegisterListener(
      this, EventID::ChangeBloodMode, GameTool::EventCallback::Bind(this, &SawAttack::OnChangeBloodMode));
}

void SawAttack::OnDisable() {
  // The callback has to be bound to the same object and method as in OnEnable for the two to
  // match.
  GameTool::EventDispatcherExtension::RemoveListener(
      this, EventID::ChangeBloodMode, GameTool::EventCallback::Bind(this, &SawAttack::OnChangeBloodMode));
}

void SawAttack::OnChangeBloodMode(vx::Component*, const GameTool::EventParam&) { ChooseSprite(); }

void SawAttack::ChooseSprite() {
  const auto& set = GameConfig::ModeBlood() ? spritesSawGreenBlood : spritesSawRedBlood;
  // Each set holds the plain blade at 0 and the bloody one at 1; a set too short for the index
  // gives an empty name and so falls back to the shapes.
  size_t i = isBlood ? 1 : 0;
  currentSprite = i < set.size() ? set[i] : std::string();
  if (auto* o = spriteRenderer.Get())
    if (auto* r = o->GetComponent<vx::SpriteRenderer>()) {
      // Until the picture is drawn the shapes stand in for it.
      bool have = !currentSprite.empty() && std::filesystem::exists(vx::Engine::Current().AssetPath(currentSprite));
      if (have) r->sprite = currentSprite;
      r->SetEnabled(have);
    }
  if (auto* o = bloodLook.Get()) {
    o->SetActive(isBlood);
    for (auto* s : o->GetComponentsInChildren<vx::ShapeRenderer>(true)) s->fillColor = CurrentBloodColor();
  }
}

void SawAttack::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag == Tags::PlayerIce) {
    isBlood = true;
    IceController::Instance()->DeadIce();
  } else if (tag == Tags::Player) {
    isBlood = true;
    FireController::Instance()->DeadFire();
  } else {
    // Anything but a hero leaves here, before the splash and the new look.
    return;
  }
  BloodSplash(other.transform().position());
  ChooseSprite();
}

void SawAttack::BloodSplash(Vec2 hero) {
  // Without a pool the hit still counts; only the splash is left out.
  if (!PoolingManager::Exists()) return;
  vx::GameObject* fx = PoolingManager::Instance()->GetObject(NamePrefabPool::BloodEff, {hero.x, hero.y + 0.6f}, nullptr);
  if (!fx) return;
  if (auto* mask = fx->GetComponent<SetInsideMaskEffBlood>()) mask->SetEnable();
  // The angle between the two positions read as vectors from the origin; 90 when either is at it.
  Vec2 a = transform().position();
  float la = a.Length(), lb = hero.Length();
  float angle = 90.f;
  if (la > 0 && lb > 0) {
    // Rounding can push the cosine just past 1, where acos has no result, hence the clamp. A saw
    // at (3, 0) and a hero at (3, 3) give 0.707, so 45 degrees and a final turn of 135.
    float c = std::clamp((a.x * hero.x + a.y * hero.y) / (la * lb), -1.f, 1.f);
    angle = std::acos(c) * 57.29578f;
  }
  // Only the z turn exists in 2D; the splash faces along 90 + a.
  fx->transform().SetRotation(90.f + angle);
}

// --- path saw ---

void SawMoveItemController::Fields(vx::FieldVisitor& f) {
  f("speedRotate", speedRotate);
  f("directionRotate", directionRotate);
  f("speedMove", speedMove);
  f("timeStartDelayMove", timeStartDelayMove);
  f("listPosMove", listPosMove);
  f("sawTransform", sawTransform);
  f("indexTransformMove", indexTransformMove);
}

void SawMoveItemController::Advance() {
  ++indexTransformMove;
  // Past the last point the path goes on from the first, so the saw runs in a loop.
  if (indexTransformMove >= int(listPosMove.size())) indexTransformMove = 0;
}

void SawMoveItemController::Start() {
  if (listPosMove.empty()) {
    vx::Log::Warning("SawMoveItemController on " + gameObject().name + ": listPosMove has no points; the saw stays");
    return;
  }
  vx::Transform& blade = sawTransform ? sawTransform->transform() : transform();
  // With a usable start index the blade is placed on that point. Otherwise it stays where it
  // stands and the index becomes 0, which Advance then moves on to the next point.
  if (indexTransformMove >= 0 && indexTransformMove < int(listPosMove.size()) && listPosMove[size_t(indexTransformMove)])
    blade.SetPosition(listPosMove[size_t(indexTransformMove)]->transform().position());
  else
    indexTransformMove = 0;
  Advance();
  Invoke("StartMove", timeStartDelayMove, [this] { isMove = true; });
}

void SawMoveItemController::Update() {
  if (listPosMove.empty()) return;
  vx::Transform& blade = sawTransform ? sawTransform->transform() : transform();
  if (isMove) {
    // The index needs no check here because Start has brought it into range and Advance keeps it
    // there.
    vx::GameObject* point = listPosMove[size_t(indexTransformMove)].Get();
    if (point) {
      Vec2 to = point->transform().position();
      Vec2 p = blade.position();
      Vec2 d = to - p;
      float len = d.Length(), step = speedMove * vx::Time::deltaTime;
      // Landing exactly on the point prevents overshoot and also avoids dividing by a zero length.
      // With 5 units left and a step of 0.1, the blade covers 2 percent of the way.
      blade.SetPosition(len <= step ? to : p + d * (step / len));
      if (blade.position() == to) Advance();
    } else {
      // An empty entry is skipped at the cost of one frame.
      Advance();
    }
  }
  // Outside the isMove check, so the blade already spins during the start delay.
  blade.SetLocalRotation(blade.localRotation() + speedRotate * float(directionRotate) * vx::Time::deltaTime);
}
