/*
 * Streams the track from a queue of placed pieces and a cursor, posSpawNextMap, that marks where
 * the next one goes. When a piece's probe leaves the view in a live run, SpawMap retires the front
 * of the queue, and PlacePiece fetches a random piece, fills it and moves the cursor to its joint.
 * Item probes switch their objects off so the pools can hand them out again, and AutoFar shifts
 * parts by the same speed ratio that widens the gaps between pieces.
 */
#include "modes/tsunami/maps_manager.h"

#include "core/tags.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/tsunami_camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(MapsManager)
VX_REGISTER_COMPONENT(MapController)
VX_REGISTER_COMPONENT(CheckBeCameVisibleMap)
VX_REGISTER_COMPONENT(CheckBeCameVisibleItem)
VX_REGISTER_COMPONENT(AutoFar)

using vx::Vec2;

namespace {
float SpeedRatio() { return ModeTsunamiController::Exists() ? ModeTsunamiController::Instance()->speedRatio() : 0.f; }
MapController* ControllerOf(vx::GameObject* o) { return o ? o->GetComponent<MapController>() : nullptr; }
}  // namespace

void MapsManager::Fields(vx::FieldVisitor& f) {
  f("mapStart", mapStart);
  f("posSpaw", posSpaw);
  f("itemSpaw1", itemSpaw1);
  f("enemySpaw1", enemySpaw1);
  f("listMapsSpaw", listMapsSpaw);
  f("listCoinSpaw", listCoinSpaw);
}

void MapsManager::Awake() {
  if (!CheckInstance()) return;
  if (listMapsSpaw.empty()) vx::Log::Error("MapsManager '" + gameObject().name + "'.listMapsSpaw: no map pieces to stream");
}

void MapsManager::Start() {
  started_ = true;
  MapController* start = ControllerOf(mapStart.Get());
  if (!start) {
    vx::Log::Error("MapsManager '" + gameObject().name + "'.mapStart: no start piece with a MapController");
    return;
  }
  start->SetSortingLayerTerrain();
  posSpawNextMap = start->Joint();
  listMapHasSpaw.clear();
  // The start piece heads the queue, so the first SpawMap retires it like any other piece.
  listMapHasSpaw.emplace_back(mapStart.Get());
  SpawMapFirst(false);
}

int MapsManager::RandomIndexMap() {
  int n = int(listMapsSpaw.size());
  // With a single template the loop below could never draw a different index and would not end.
  if (n <= 1) return indexMapHasRandom = 0;
  int i;
  do i = vx::Random::Range(0, n);
  while (i == indexMapHasRandom);
  return indexMapHasRandom = i;
}

void MapsManager::PlacePiece(float x) {
  if (listMapsSpaw.empty()) return;
  int index = RandomIndexMap();
  // The piece has to stand at x before CreatItemInMap and Joint run, since both read world
  // positions of objects on it.
  vx::GameObject* piece = GetMap(index, {x, 0}, nullptr);
  MapController* mc = ControllerOf(piece);
  if (!mc) return;
  mapSpaw.Reset(piece);
  mapSpawController = mc;
  mc->CreatItemInMap();
  posSpawNextMap = mc->Joint();
  listMapHasSpaw.emplace_back(piece);
}

void MapsManager::SpawMapFirst(bool isRevive) {
  // PlacePiece moves the cursor, so the second pass attaches to the first piece. After a revive at
  // speed ratio 0.4 each piece gets a gap of 0.4 * 2.5 = 1 unit; at the first start there is none.
  for (int k = 0; k < 2; ++k) PlacePiece(posSpawNextMap.x + (isRevive ? SpeedRatio() * DCFS : 0.f));
}

void MapsManager::SpawMap() {
  if (!listMapHasSpaw.empty()) {
    // Retiring comes before placing, so the piece just switched off can be picked again by this
    // same call.
    if (vx::GameObject* oldest = listMapHasSpaw.front().Get()) oldest->SetActive(false);
    listMapHasSpaw.erase(listMapHasSpaw.begin());
  }
  PlacePiece(posSpawNextMap.x + SpeedRatio() * DCFS);
}

void MapsManager::ResetMap() {
  for (auto& r : listMapHasSpaw)
    if (r) r->SetActive(false);
  listMapHasSpaw.clear();
  // What stood on the retired track goes back to the pools with it.
  for (auto* pool : {&listItemPool, &listCoinsPool})
    for (auto& r : *pool)
      if (r && r->activeSelf()) r->SetActive(false);
  vx::GameObject* start = mapStart.Get();
  MapController* mc = ControllerOf(start);
  if (!mc) return;
  // The start piece moves to the cursor, past the retired track, instead of back to its first
  // place: with the cursor at 120 the new track begins at 120.
  start->transform().SetPosition({posSpawNextMap.x, 0});
  posSpawNextMap = mc->Joint();
  listMapHasSpaw.emplace_back(start);
  if (auto* probe = mc->checkBeCameVisibleMap ? mc->checkBeCameVisibleMap->GetComponent<CheckBeCameVisibleMap>() : nullptr)
    probe->hasSetPos = true;
  start->SetActive(true);
  SpawMapFirst(true);
}

// Finds a switched-off object by its name, which the Get methods set to the lookup key when they
// make one; renaming a pooled object takes it out of reuse. It is activated last, so its OnEnable
// already finds it in the new place. Null means the caller must make a new one.
vx::GameObject* MapsManager::Reuse(std::vector<vx::Ref<vx::GameObject>>& pool, const std::string& name, Vec2 position,
                                   vx::Transform* parent, bool) {
  for (auto& r : pool) {
    vx::GameObject* o = r.Get();
    if (!o || o->activeSelf() || o->name != name) continue;
    o->transform().SetParent(parent, true);
    o->transform().SetPosition(position);
    o->SetActive(true);
    return o;
  }
  return nullptr;
}

vx::GameObject* MapsManager::GetMap(int index, Vec2 position, vx::Transform* parent) {
  if (index < 0 || index >= int(listMapsSpaw.size())) return nullptr;
  std::string name = "Map" + std::to_string(index);
  vx::Transform* under = parent ? parent : &transform();
  if (vx::GameObject* o = Reuse(listMapsPool, name, position, under, false)) return o;
  vx::GameObject* o = vx::Engine::Current().Instantiate(listMapsSpaw[size_t(index)], position, under);
  if (!o) {
    vx::Log::Error("MapsManager '" + gameObject().name + "'.listMapsSpaw[" + std::to_string(index) + "]: template \"" +
                   listMapsSpaw[size_t(index)] + "\" could not be made");
    return nullptr;
  }
  o->name = name;
  listMapsPool.emplace_back(o);
  return o;
}

vx::GameObject* MapsManager::GetItem(const std::string& templateName, Vec2 position, vx::Transform* parent) {
  if (vx::GameObject* o = Reuse(listItemPool, templateName, position, parent, false)) return o;
  vx::GameObject* o = vx::Engine::Current().Instantiate(templateName, position, parent);
  if (!o) return nullptr;
  o->name = templateName;
  listItemPool.emplace_back(o);
  return o;
}

vx::GameObject* MapsManager::GetCoin(const std::string& templateName, Vec2 position, vx::Transform* parent) {
  if (vx::GameObject* o = Reuse(listCoinsPool, templateName, position, parent, false)) return o;
  vx::GameObject* o = vx::Engine::Current().Instantiate(templateName, position, parent);
  if (!o) return nullptr;
  o->name = templateName;
  listCoinsPool.emplace_back(o);
  return o;
}

std::string MapsManager::GetObjCoin() {
  if (listCoinSpaw.empty()) return {};
  return listCoinSpaw[size_t(vx::Random::Range(0, int(listCoinSpaw.size())))];
}

// --- one piece ---

void MapController::Start() {
  if (rootStart) rootStart->SetActive(false);
}

Vec2 MapController::Joint() const {
  return posSpawNextMap ? posSpawNextMap->transform().position() : transform().position();
}

void MapController::CreatItemInMap() {
  // Holds off the streaming of a further piece until this one has been seen, when OnBecameVisible
  // clears the flag.
  if (auto* probe = checkBeCameVisibleMap ? checkBeCameVisibleMap->GetComponent<CheckBeCameVisibleMap>() : nullptr)
    probe->hasSetPos = true;
  MapsManager* maps = MapsManager::Instance();
  for (auto& p : posSpawItem)
    if (p) maps->GetItem(maps->itemSpaw1, p->transform().position(), nullptr);
  for (auto& p : posSpawEnemy)
    if (p) maps->GetItem(maps->enemySpaw1, p->transform().position(), nullptr);
  for (auto& p : posSpawCoin) {
    if (!p) continue;
    std::string group = maps->GetObjCoin();
    if (!group.empty()) maps->GetCoin(group, {p->transform().position().x, 0}, nullptr);
  }
  SetSortingLayerTerrain();
}

// Gives each terrain its own sorting order from a counter shared by all pieces. From 5, a piece
// with two terrains gets 5 and 6 and leaves 7 for the next piece; the null entries mark where the
// counter steps. The renderer pointers are kept after the first call, so terrains must not lose or
// gain renderers later.
void MapController::SetSortingLayerTerrain() {
  MapsManager* maps = MapsManager::Instance();
  if (!gathered_) {
    gathered_ = true;
    for (auto& t : listTerrains) {
      if (!t) continue;
      for (auto* r : t->GetComponentsInChildren<vx::Renderer>(true)) terrainRenderers_.push_back(r);
      terrainRenderers_.push_back(nullptr);  // the end of one terrain
    }
  }
  for (vx::Renderer* r : terrainRenderers_) {
    if (r) r->sortingOrder = maps->indexSortLayer;
    else maps->indexSortLayer += 1;
  }
}

void MapController::ResetMap() {
  for (auto& t : listTerrains)
    if (t) t->SetActive(true);
}

// --- probes ---

void VisibilityProbe::LateUpdate() {
  // Only a change of visibility raises an event. Since OnEnable clears seen_, an object placed
  // ahead of the camera reports no leaving before it has come into view.
  Vec2 c = transform().position() + offset;
  Vec2 half = size * 0.5f;
  bool now = TsunamiCamera::Sees(c - half, c + half);
  if (now == seen_) return;
  seen_ = now;
  if (now) OnBecameVisible();
  else OnBecameInvisible();
}

void CheckBeCameVisibleMap::OnBecameInvisible() {
  if (hasSetPos || !ModeTsunamiController::isPlayGame) return;
  MapsManager::Instance()->SpawMap();
}

void CheckBeCameVisibleItem::OnBecameInvisible() {
  if (!hasShow) return;
  vx::GameObject* o = item ? item.Get() : &gameObject();
  o->SetActive(false);
}

// --- parts that move off ---

void AutoFar::Start() {
  // -100 means that no height has been recorded yet. OnEnable can run before Start, so it makes
  // the same test and falls back on the current height.
  if (PosY == -100) PosY = transform().localPosition().y;
}

void AutoFar::OnEnable() {
  if (!autoFar) return;
  vx::Tweens::Kill(transform());
  float y = PosY == -100 ? transform().localPosition().y : PosY;
  // Besides the sideways shift, this restores the recorded height, which LocalMoveToY took to 0 in
  // the part's last use.
  transform().SetLocalPosition({SpeedRatio() * MapsManager::DCFS, y});
  if (auto* c = GetComponent<vx::Collider2D>()) c->SetEnabled(true);
}

void AutoFar::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag != Tags::Player && tag != Tags::PlayerIce) return;
  // With the collider off, a second hero cannot restart the rise; OnEnable turns it on again.
  if (auto* c = GetComponent<vx::Collider2D>()) c->SetEnabled(false);
  LocalMoveToY();
}

void AutoFar::LocalMoveToY() { vx::Tweens::MoveLocalY(transform(), 0, riseSeconds); }
