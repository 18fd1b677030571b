#include "level_objects/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "core/scene_flow/scene_mgr.h"
#include "core/tags.h"
#include "level_objects/collectibles/coin_item.h"
#include "level_objects/doors/keys.h"
#include "level_objects/doors/open_door.h"
#include "level_objects/enemies/cage.h"
#include "level_objects/enemies/enemy_control.h"
#include "level_objects/hazards/saw.h"
#include "level_objects/switches/group_check.h"
#include "level_objects/switches/switches.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platformer/attack/attack_controller.h"
#include "platformer/attack/attack_targets.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "platformer/level_kinds/light_control.h"
#include "platformer/revive/time_rewards_hs.h"

namespace LevelCheck {

namespace {

// The managers every level's components reach for; a level without one would play with a part
// of itself silently unwired.
std::string MissingManager(vx::Engine& e) {
  struct Need {
    bool present;
    const char* what;
  } needs[] = {
      {e.FindObjectOfType<GameManager>(true) != nullptr, "no level flow (GameManager)"},
      {e.FindObjectOfType<LevelManager>(true) != nullptr, "no checkpoints (LevelManager)"},
      {e.FindObjectOfType<GamePlayCanvasController>(true) != nullptr, "no HUD (GamePlayCanvasController)"},
      {e.FindObjectOfType<LevelProgressNotes>(true) != nullptr, "no level-kind notes (LevelProgressNotes)"},
      {e.FindObjectOfType<TimeRewardsHS>(true) != nullptr, "no revive page (TimeRewardsHS)"},
      {e.FindObjectOfType<PoolingManager>(true) != nullptr, "no pool (PoolingManager)"},
      {e.FindObjectOfType<GameTool::AudioManager>(true) != nullptr, "no sound (GameTool.AudioManager)"},
  };
  for (auto& n : needs)
    if (!n.present) return n.what;
  vx::Camera* cam = e.FindObjectOfType<vx::Camera>(true);
  if (!cam) return "no camera (Camera)";
  if (!cam->GetComponent<vx::CameraFollow>()) return "camera '" + cam->gameObject().name + "' has no CameraFollow";
  return "";
}

// A hero without its attack trigger can never beat its enemy.
std::string HeroProblem(HeroController* hero, const char* kind) {
  if (!hero) return std::string("no ") + kind;
  if (!hero->gameObject().GetComponentInChildren<AttackController>(true))
    return "hero '" + hero->gameObject().name + "' has no attack trigger (AttackController)";
  return "";
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return buf;
}

// Where an object sits in the scene, "Root/Child", so a finding points at it.
std::string PathOf(const vx::GameObject& o) {
  std::string path = o.name;
  for (vx::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return "'" + path + "'";
}

struct Box {
  vx::Vec2 lo, hi;
  bool Overlaps(const Box& b, float by) const {
    return std::min(hi.x, b.hi.x) - std::max(lo.x, b.lo.x) > by && std::min(hi.y, b.hi.y) - std::max(lo.y, b.lo.y) > by;
  }
};

// The world rectangle around a collider's shape (rotated shapes by their corners).
bool WorldBox(const vx::Collider2D& c, Box& out) {
  const vx::Transform& t = c.transform();
  std::vector<vx::Vec2> pts;
  if (auto* b = dynamic_cast<const vx::BoxCollider2D*>(&c)) {
    vx::Vec2 h = b->size.get() * 0.5f + vx::Vec2{b->edgeRadius, b->edgeRadius};
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f}) pts.push_back(t.TransformPoint(c.offset.get() + vx::Vec2{sx * h.x, sy * h.y}));
  } else if (auto* r = dynamic_cast<const vx::CircleCollider2D*>(&c)) {
    vx::Vec2 s = t.lossyScale();
    float rad = r->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    vx::Vec2 m = t.TransformPoint(c.offset);
    pts = {m - vx::Vec2{rad, rad}, m + vx::Vec2{rad, rad}};
  } else if (auto* p = dynamic_cast<const vx::PolygonCollider2D*>(&c)) {
    for (auto q : p->points) pts.push_back(t.TransformPoint(c.offset.get() + q));
  } else if (auto* e = dynamic_cast<const vx::EdgeCollider2D*>(&c)) {
    for (auto q : e->points) pts.push_back(t.TransformPoint(c.offset.get() + q));
  }
  if (pts.empty()) return false;
  out = {pts[0], pts[0]};
  for (auto q : pts) {
    out.lo = {std::min(out.lo.x, q.x), std::min(out.lo.y, q.y)};
    out.hi = {std::max(out.hi.x, q.x), std::max(out.hi.y, q.y)};
  }
  return true;
}

bool Live(const vx::Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Screens, the camera rig and the pool are not part of the level's ground.
bool OutsideTheWorld(const vx::GameObject& o) {
  return o.GetComponentInParent<vx::UICanvas>() || o.GetComponentInParent<vx::Camera>() ||
         o.GetComponentInParent<PoolingManager>() || o.dontDestroyOnLoad;
}

// The rectangle the camera may show: the level's bounds, or the view it starts with.
bool CameraBounds(vx::Engine& e, Box& out) {
  auto* follow = vx::CameraFollow::Main();
  if (!follow) return false;
  if (follow->useBounds) {
    out = {follow->boundsMin, follow->boundsMax};
    return true;
  }
  vx::Vec2 half = e.render().ViewHalfExtents(), at = follow->transform().position();
  out = {at - half, at + half};
  return true;
}

// What the player must reach or avoid must be where the camera can show it: the pieces of play
// and every drawn collider. An undrawn wall may stand just outside the view, and a drawn rope
// may run up out of it.
void OutOfBounds(vx::Engine& e, std::vector<std::string>& out) {
  Box view;
  if (!CameraBounds(e, view)) return;
  constexpr float kSlack = 0.05f;
  std::set<const vx::GameObject*> seen;
  std::vector<const vx::GameObject*> outside;
  auto check = [&](const vx::Component& c) {
    const vx::GameObject& o = c.gameObject();
    if (!seen.insert(&o).second || OutsideTheWorld(o)) return;
    vx::Vec2 p = o.transform().position();
    if (p.x < view.lo.x - kSlack || p.x > view.hi.x + kSlack || p.y < view.lo.y - kSlack || p.y > view.hi.y + kSlack)
      outside.push_back(&o);
  };
  for (auto* c : e.FindObjectsOfType<vx::Collider2D>(true))
    if (c->gameObject().GetComponentInChildren<vx::Renderer>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<HeroController>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<EnemyControl>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<HeroDoor>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<KeyFItem>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<KeyIItem>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<CoinItem>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<Cage>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<LeverPullBase>(true)) check(*c);
  for (auto* c : e.FindObjectsOfType<PushButtonBase>(true)) check(*c);
  // One line per piece: the parts of an object that is out go with it.
  std::set<const vx::GameObject*> outSet(outside.begin(), outside.end());
  for (const vx::GameObject* o : outside) {
    bool partOfAnother = false;
    for (vx::Transform* t = o->transform().parent(); t && !partOfAnother; t = t->parent())
      partOfAnother = outSet.count(&t->gameObject()) > 0;
    if (partOfAnother) continue;
    vx::Vec2 p = o->transform().position();
    out.push_back("object " + PathOf(*o) + " at (" + Num(p.x) + ", " + Num(p.y) + ") is outside the camera bounds (" +
                  Num(view.lo.x) + ", " + Num(view.lo.y) + ")-(" + Num(view.hi.x) + ", " + Num(view.hi.y) + ")");
  }
}

// What kills a hero at a touch: black goo, spikes and laser beams, the saw's blade, and the
// other hero's element.
bool Deadly(const vx::Collider2D& c, bool fire) {
  const std::string& tag = c.gameObject().tag;
  if (tag == Tags::black) return true;
  if (tag == (fire ? Tags::watter : Tags::Fire)) return true;
  return c.gameObject().GetComponent<SawAttack>() != nullptr;
}

void HeroInHazard(vx::Engine& e, HeroController* hero, bool fire, std::vector<std::string>& out) {
  if (!hero) return;
  auto* body = hero->gameObject().GetComponent<vx::Collider2D>();
  Box at;
  if (!body || !WorldBox(*body, at)) return;
  for (auto* c : e.FindObjectsOfType<vx::Collider2D>(true)) {
    Box b;
    if (c == body || !Live(*c) || !Deadly(*c, fire) || !WorldBox(*c, b) || !at.Overlaps(b, 0.f)) continue;
    out.push_back("hero " + PathOf(hero->gameObject()) + " starts inside the hazard " + PathOf(c->gameObject()));
  }
}

// Solid ground that overlaps other solid ground: the heroes snag on the seams, and it is
// usually a piece placed twice or a typo in a size. Pieces that only touch are fine.
void OverlappingGround(vx::Engine& e, std::vector<std::string>& out) {
  struct Solid {
    const vx::Collider2D* c;
    Box b;
  };
  std::vector<Solid> solids;
  for (auto* c : e.FindObjectsOfType<vx::Collider2D>(true)) {
    if (c->isTrigger || !Live(*c) || OutsideTheWorld(c->gameObject())) continue;
    if (auto* rb = c->gameObject().GetComponentInParent<vx::Rigidbody2D>(); rb && rb->bodyType != vx::RigidbodyType2D::Static)
      continue;
    Box b;
    if (WorldBox(*c, b)) solids.push_back({c, b});
  }
  constexpr float kSeam = 0.02f;
  for (size_t i = 0; i < solids.size(); ++i)
    for (size_t j = i + 1; j < solids.size(); ++j)
      if (&solids[i].c->gameObject() != &solids[j].c->gameObject() && solids[i].b.Overlaps(solids[j].b, kSeam))
        out.push_back("static colliders " + PathOf(solids[i].c->gameObject()) + " and " +
                      PathOf(solids[j].c->gameObject()) + " overlap");
}

}  // namespace

std::vector<std::string> Findings(vx::Engine& e) {
  std::vector<std::string> out;
  if (int n = e.lastLoadErrorCount(); n > 0)
    out.push_back(std::to_string(n) + (n == 1 ? " bad entry" : " bad entries") + " (see the errors above)");
  auto* fireHero = e.FindObjectOfType<FireController>(true);
  auto* iceHero = e.FindObjectOfType<IceController>(true);
  if (auto p = HeroProblem(fireHero, "fire hero (FireController)"); !p.empty()) out.push_back(p);
  if (auto p = HeroProblem(iceHero, "ice hero (IceController)"); !p.empty()) out.push_back(p);
  if (auto p = MissingManager(e); !p.empty()) out.push_back(p);
  bool red = false, blue = false;
  for (auto* enemy : e.FindObjectsOfType<EnemyControl>(true)) {
    red |= enemy->type == TypeEnemy::Fire;
    blue |= enemy->type == TypeEnemy::Water;
  }
  // A rescue level is won through its cage; an ordinary one needs an enemy of each colour.
  if (!e.FindObjectOfType<Cage>(true)) {
    if (!red) out.push_back("no enemy for the fire hero (an EnemyControl of type Fire)");
    if (!blue) out.push_back("no enemy for the ice hero (an EnemyControl of type Water)");
  }
  // The level's kind asks for its own pieces.
  if (auto* notes = e.FindObjectOfType<LevelProgressNotes>(true)) {
    if (notes->IsLevelRescue() && !e.FindInterface<CageOpening>()) out.push_back("a rescue level without a cage (Cage)");
    if (notes->IsLevelDarkLight() && !e.FindObjectOfType<LightControl>(true))
      out.push_back("a dark-night level without its light (LightControl)");
    if (GameConfig::useModeBoom && notes->IsLevelBoom2() && !e.FindInterface<BombCountdown>())
      out.push_back("a bomb level without its drones (BoomActiveManager)");
  }
  // A key opens its colour's door; either one alone is a level that cannot be finished as meant.
  bool fireDoor = e.FindObjectOfType<OpenDoor>(true), iceDoor = e.FindObjectOfType<openDoorIce>(true);
  for (auto* k : e.FindObjectsOfType<KeyFItem>(true))
    if (!fireDoor) out.push_back("fire key " + PathOf(k->gameObject()) + " but no fire door");
  for (auto* k : e.FindObjectsOfType<KeyIItem>(true))
    if (!iceDoor) out.push_back("ice key " + PathOf(k->gameObject()) + " but no ice door");
  bool fireKey = e.FindObjectOfType<KeyFItem>(true), iceKey = e.FindObjectOfType<KeyIItem>(true);
  for (auto* d : e.FindObjectsOfType<OpenDoor>(true))
    if (!fireKey) out.push_back("fire door " + PathOf(d->gameObject()) + " but no fire key");
  for (auto* d : e.FindObjectsOfType<openDoorIce>(true))
    if (!iceKey) out.push_back("ice door " + PathOf(d->gameObject()) + " but no ice key");
  for (auto& g : SwitchGroupCheck::Problems(e)) out.push_back(g);
  OutOfBounds(e, out);
  HeroInHazard(e, fireHero, true, out);
  HeroInHazard(e, iceHero, false, out);
  OverlappingGround(e, out);
  return out;
}

std::string Problem(vx::Engine& e) {
  auto all = Findings(e);
  return all.empty() ? "" : all.front();
}

void OnSceneLoaded(vx::Engine& e, const std::string& scene) {
  // The campaign's levels and the mechanism test levels.
  if (scene.rfind(SceneMgr::nameSceneSLevel, 0) != 0 && scene.rfind("Test_", 0) != 0) return;
  auto findings = Findings(e);
  if (findings.empty()) return;
  for (auto& f : findings) vx::Log::Error(e.ScenePath(scene) + ": level refused: " + f);
  SceneMgr::LoadSceneHome();
}

}  // namespace LevelCheck
