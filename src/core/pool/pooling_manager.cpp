/*
 * Keeps copies of effect and object templates and hands them out again instead of building new
 * ones. Records come from the scene or, in Awake, from the JSON table; Start, or an earlier
 * Reserve, turns them into sleeping copies in two lists. Take serves both lists: it looks for an
 * inactive copy whose name is the id's text and builds one more when none is idle. Deactivating a
 * copy, directly or by a timer run on the pool, is all it takes to make it available again.
 */
#include "core/pool/pooling_manager.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

VX_REGISTER_COMPONENT(PoolingManager)
VX_REGISTER_COMPONENT(DelayDespawVFX)

namespace {
// A text's position here is its enum value, Jump being 6 in both, so a new id goes at the same
// place in the enum and in this list, and kNamePrefabPoolCount rises with it.
const std::vector<const char*> kPoolNames = {
    "DeadFireVFX",  "DeadIceVFX",         "StarReviveFireVFX",   "StarReviveIceVFX",     "ChangeCharacterVFX",
    "SmokeRuns",    "Jump",               "JumpDown",            "Enemidie",             "PhutMau",
    "EffDeath",     "RockFallBreak",      "BloodEff",            "CoinItemCollectVFX",   "CoinEnemyGold",
    "HeartItemCollectVFX", "MagnetItemCollectVFX", "KeyChestItemCollectVFX", "Boom", "CardChest"};
static_assert(kNamePrefabPoolCount == 20);
}  // namespace

const std::vector<const char*>& NamePrefabPoolNames() { return kPoolNames; }

const char* NamePrefabPoolName(NamePrefabPool id) {
  int i = int(id);
  return i >= 0 && i < kNamePrefabPoolCount ? kPoolNames[size_t(i)] : "";
}

// Matches the exact text, case included; out is left as it was when nothing matches.
bool ParseNamePrefabPool(std::string_view text, NamePrefabPool& out) {
  for (size_t i = 0; i < kPoolNames.size(); ++i)
    if (text == kPoolNames[i]) {
      out = NamePrefabPool(int(i));
      return true;
    }
  return false;
}

void PoolingManager::Awake() {
  if (!CheckInstance()) return;
  auto& engine = vx::Engine::Current();
  if (vfxPoolingInfo.empty() && gameObjectPoolingInfo.empty() && !poolTable.empty())
    LoadTable(engine.AssetPath(poolTable));
  // The templates of the advance copies are read while the scene loads, not in its first frame.
  vx::SceneLoader loader(engine);
  for (auto* infos : {&vfxPoolingInfo, &gameObjectPoolingInfo})
    for (auto& info : *infos)
      if (info.countStartSpawn > 0 && !info.prefabObject.Get() && !info.prefab.empty()) loader.Prepare(info.prefab);
}

void PoolingManager::Start() { StartSpawnObject(); }

// Appends to the record lists. The result is false only when the file cannot be opened, is not
// JSON or is not an object; a bad list or entry is logged and the result is still true.
bool PoolingManager::LoadTable(const std::string& file) {
  using nlohmann::json;
  std::ifstream in(file);
  if (!in) {
    vx::Log::Error(file + ": pool table not found");
    return false;
  }
  json doc;
  try {
    doc = json::parse(in);
  } catch (const std::exception& e) {
    vx::Log::Error(file + ": malformed JSON: " + e.what());
    return false;
  }
  if (!doc.is_object()) {
    vx::Log::Error(file + ": a pool table must be one object with \"vfx\" and \"gameObject\" lists");
    return false;
  }
  auto readList = [&](const char* key, std::vector<PoolingInfo>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) {
      vx::Log::Error(file + ": " + key + ": expected a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      std::string where = file + ": " + key + "[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        vx::Log::Error(where + ": expected an object");
        continue;
      }
      PoolingInfo info;
      auto id = e.find("namePrefab");
      if (id == e.end() || !id->is_string() || !ParseNamePrefabPool(id->get<std::string>(), info.namePrefab)) {
        vx::Log::Error(where + ".namePrefab: expected a pool id such as \"Jump\"");
        continue;
      }
      info.name = NamePrefabPoolName(info.namePrefab);
      // Without prefabType the record stays VFX, even in the gameObject list. StartSpawnObject
      // makes advance copies only where the type fits the list, so an entry there needs GAMEOBJECT
      // for its countStartSpawn to count.
      if (auto t = e.find("prefabType"); t != e.end()) {
        if (*t == "VFX") info.prefabType = PrefabPoolType::VFX;
        else if (*t == "GAMEOBJECT") info.prefabType = PrefabPoolType::GAMEOBJECT;
        else {
          vx::Log::Error(where + ".prefabType: expected \"VFX\" or \"GAMEOBJECT\"");
          continue;
        }
      }
      auto p = e.find("prefab");
      if (p == e.end() || !p->is_string() || p->get<std::string>().empty()) {
        vx::Log::Error(where + ".prefab: expected a template name");
        continue;
      }
      info.prefab = p->get<std::string>();
      // A bad count costs only the advance copies: 1001 is logged and the record is kept with 0,
      // so its id can still be handed out.
      if (auto c = e.find("countStartSpawn"); c != e.end()) {
        if (!c->is_number_integer() || c->get<int>() < 0 || c->get<int>() > 1000) {
          vx::Log::Error(where + ".countStartSpawn: expected a whole number from 0 to 1000");
        } else {
          info.countStartSpawn = c->get<int>();
        }
      }
      out.push_back(std::move(info));
    }
  };
  readList("vfx", vfxPoolingInfo);
  readList("gameObject", gameObjectPoolingInfo);
  return true;
}

// A live prefabObject wins over the template name; with neither, the result is nullptr. The copy
// takes the id's text as its name because Take and Reserve recognise copies by name, so a renamed
// copy is no longer found.
vx::GameObject* PoolingManager::MakeCopy(const PoolingInfo& info, vx::Transform* under) {
  auto& engine = vx::Engine::Current();
  vx::Vec2 at = under->position();
  vx::GameObject* copy = nullptr;
  if (vx::GameObject* live = info.prefabObject.Get()) copy = engine.Instantiate(*live, at, under);
  else if (!info.prefab.empty()) copy = engine.Instantiate(info.prefab, at, under);
  if (copy) copy->name = NamePrefabPoolName(info.namePrefab);
  return copy;
}

// Reuses the first idle copy of the id, else builds one and adds it to the list. Without
// positioned, a reused copy keeps the parent and place of its last use.
vx::GameObject* PoolingManager::Take(std::vector<vx::Ref<vx::GameObject>>& list, const std::vector<PoolingInfo>& infos,
                                     NamePrefabPool name, bool positioned, vx::Vec2 position, vx::Transform* parent) {
  const char* text = NamePrefabPoolName(name);
  vx::Transform* home = parent ? parent : &transform();
  for (auto& ref : list) {
    vx::GameObject* o = ref.Get();
    if (!o || o->activeSelf() || o->name != text) continue;
    if (positioned) {
      if (o->transform().parent() != home) o->transform().SetParent(home);
      o->transform().SetPosition(position);
    }
    // Activated last, so whatever runs on enabling sees the new parent and position.
    o->SetActive(true);
    return o;
  }
  const PoolingInfo* info = InfoOf(infos, name);
  if (!info) return nullptr;
  vx::GameObject* copy = MakeCopy(*info, &transform());
  if (copy) {
    int copies = 0;
    // Counted before the new copy is listed, hence the + 1 below: with three listed and all busy,
    // the warning says 4.
    for (auto& ref : list)
      if (vx::GameObject* o = ref.Get(); o && o->name == text) ++copies;
    char line[200];
    std::snprintf(line, sizeof line, "Pool '%s' grew to %d copies in play: the level needs more at once than it reserves",
                  text, copies + 1);
    vx::Log::Warning(line);
  }
  if (!copy) return nullptr;
  if (positioned) {
    if (home != &transform()) copy->transform().SetParent(home);
    copy->transform().SetPosition(position);
  }
  list.emplace_back(copy);
  return copy;
}

vx::GameObject* PoolingManager::GetVFX(NamePrefabPool name) { return Take(listVFXPool, vfxPoolingInfo, name, false, {}, nullptr); }
vx::GameObject* PoolingManager::GetVFX(NamePrefabPool name, vx::Vec2 position, vx::Transform* parent) {
  return Take(listVFXPool, vfxPoolingInfo, name, true, position, parent);
}
vx::GameObject* PoolingManager::GetObject(NamePrefabPool name) {
  return Take(listObjectPool, gameObjectPoolingInfo, name, false, {}, nullptr);
}
vx::GameObject* PoolingManager::GetObject(NamePrefabPool name, vx::Vec2 position, vx::Transform* parent) {
  return Take(listObjectPool, gameObjectPoolingInfo, name, true, position, parent);
}

void PoolingManager::StartSpawnObject() {
  // Reserve may get here before Start does; the flag lets whichever comes first do the work and
  // turns later calls into nothing.
  if (spawned_) return;
  spawned_ = true;
  auto& engine = vx::Engine::Current();
  // Advance copies are built under an inactive holder, so they wake for the first time when
  // handed out: a timer a template starts on activation must not run out on a later use.
  vx::GameObject* holder = engine.CreateObject("[pool spawning]", &transform());
  holder->SetActive(false);
  auto spawn = [&](const std::vector<PoolingInfo>& infos, PrefabPoolType type, std::vector<vx::Ref<vx::GameObject>>& list) {
    for (auto& info : infos) {
      if (info.prefabType != type) continue;
      for (int i = 0; i < info.countStartSpawn; ++i) {
        vx::GameObject* copy = MakeCopy(info, &holder->transform());
        // One failure gives up the rest of this record's count; the next record still gets its
        // turn.
        if (!copy) break;
        // Switched off before it leaves the holder: moved under an active pool while still on, it
        // would wake here.
        copy->SetActive(false);
        copy->transform().SetParent(&transform());
        list.emplace_back(copy);
      }
    }
  };
  spawn(vfxPoolingInfo, PrefabPoolType::VFX, listVFXPool);
  spawn(gameObjectPoolingInfo, PrefabPoolType::GAMEOBJECT, listObjectPool);
  engine.Destroy(holder);
}

// The first record of an id wins when there are several. The pointer goes into infos and holds
// only until that vector changes.
const PoolingInfo* PoolingManager::InfoOf(const std::vector<PoolingInfo>& infos, NamePrefabPool name) const {
  for (auto& i : infos)
    if (i.namePrefab == name) return &i;
  return nullptr;
}

// Requests add up per id, and copies already listed count towards the total, busy ones included.
// With countStartSpawn 2, three objects reserving one each raise the total to 1, 2 and 3, and only
// the third request builds a copy.
void PoolingManager::Reserve(NamePrefabPool name, int copies) {
  int id = int(name);
  if (id < 0 || id >= kNamePrefabPoolCount || copies <= 0) return;
  // The advance copies must exist before the counting below, or they would come on top of the
  // reserved ones.
  StartSpawnObject();
  reserved_[id] += copies;
  const char* text = NamePrefabPoolName(name);
  auto top = [&](const std::vector<PoolingInfo>& infos, std::vector<vx::Ref<vx::GameObject>>& list) {
    const PoolingInfo* info = InfoOf(infos, name);
    if (!info) return;
    int have = 0;
    for (auto& ref : list)
      if (vx::GameObject* o = ref.Get(); o && o->name == text) ++have;
    if (have >= reserved_[id]) return;
    // Built asleep like the advance copies, so each wakes first when handed out.
    auto& engine = vx::Engine::Current();
    vx::GameObject* holder = engine.CreateObject("[pool spawning]", &transform());
    holder->SetActive(false);
    for (; have < reserved_[id]; ++have) {
      vx::GameObject* copy = MakeCopy(*info, &holder->transform());
      if (!copy) break;
      copy->SetActive(false);
      copy->transform().SetParent(&transform());
      list.emplace_back(copy);
    }
    engine.Destroy(holder);
  };
  top(vfxPoolingInfo, listVFXPool);
  top(gameObjectPoolingInfo, listObjectPool);
}

// The timer belongs to the pool, not to obj, which is how DisableAllObject can stop it with the
// rest.
void PoolingManager::DisableObjectWithTime(vx::GameObject* obj, float time) {
  if (!obj) return;
  StartCoroutine(TimeDisableObject(vx::Ref<vx::GameObject>(obj), time));
}

// Holds a Ref across the wait, so an object destroyed meanwhile is skipped.
vx::Routine PoolingManager::TimeDisableObject(vx::Ref<vx::GameObject> obj, float time) {
  co_await vx::WaitForSeconds(time);
  if (vx::GameObject* o = obj.Get()) o->SetActive(false);
}

// Copies handed out under another parent are not children of the pool and are not switched off
// here.
void PoolingManager::DisableAllObject() {
  StopAllCoroutines();
  for (vx::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void DelayDespawVFX::OnEnable() { PoolingManager::Instance()->DisableObjectWithTime(&gameObject(), timeDelay); }
