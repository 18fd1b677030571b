// The scene's pool of short-lived effects and small spawned objects. Copies are handed out by
// id and come back by being deactivated; the pool keeps every copy for the life of the scene.
#pragma once
#include <string>
#include <vector>

#include "core/pool/pooling_info.h"
#include "core/singleton.h"
#include "platform/registry.h"

class PoolingManager : public SingletonComponent<PoolingManager> {
 public:
  VX_TYPE_NAME("PoolingManager")

  std::vector<PoolingInfo> vfxPoolingInfo;
  std::vector<vx::Ref<vx::GameObject>> listVFXPool;  // every effect copy made, idle and busy
  std::vector<PoolingInfo> gameObjectPoolingInfo;
  std::vector<vx::Ref<vx::GameObject>> listObjectPool;

  // Templates the HUD and the word mode copy themselves.
  std::string keyIceFakePrefab = "Pool/KeyIceFake";
  std::string keyFireFakePrefab = "Pool/KeyFireFake";
  std::string heartFakePrefab = "Pool/HeartFake";
  std::string magnetFakePrefab = "Pool/MagnetFake";
  std::string keyChestFakePrefab = "Pool/KeyChestFake";
  std::string txtEffect = "Pool/TxtEffect";

  // The pool table (assets/<poolTable>), read when the scene sets no records in code.
  std::string poolTable = "pools/Level.json";

  void Fields(vx::FieldVisitor& f) override {
    f("poolTable", poolTable);
    f("keyIceFakePrefab", keyIceFakePrefab);
    f("keyFireFakePrefab", keyFireFakePrefab);
    f("heartFakePrefab", heartFakePrefab);
    f("magnetFakePrefab", magnetFakePrefab);
    f("keyChestFakePrefab", keyChestFakePrefab);
    f("txtEffect", txtEffect);
  }
  void Awake() override;
  void Start() override;

  // An idle effect copy of the id, activated; nullptr when the id has no effect record.
  vx::GameObject* GetVFX(NamePrefabPool name);
  // The same, placed at a world position under parent (the pool when nullptr).
  vx::GameObject* GetVFX(NamePrefabPool name, vx::Vec2 position, vx::Transform* parent);
  vx::GameObject* GetObject(NamePrefabPool name);
  vx::GameObject* GetObject(NamePrefabPool name, vx::Vec2 position, vx::Transform* parent);

  // Deactivates obj after time seconds of game time, whatever it is doing by then.
  void DisableObjectWithTime(vx::GameObject* obj, float time);
  // Stops every timed return and deactivates every direct child of the pool.
  void DisableAllObject();
  // Makes the advance copies of every record; runs once when the scene starts.
  void StartSpawnObject();
  // One more copy of the id that the level may need at once: called by the level's objects as
  // they start, so the pool is sized from what the level holds and does not grow in play. A
  // pool that must grow in play still does, with a warning.
  void Reserve(NamePrefabPool name, int copies = 1);

  // Reads a pool table; bad entries are logged with the file and field and skipped.
  bool LoadTable(const std::string& file);

 private:
  vx::GameObject* Take(std::vector<vx::Ref<vx::GameObject>>& list, const std::vector<PoolingInfo>& infos,
                       NamePrefabPool name, bool positioned, vx::Vec2 position, vx::Transform* parent);
  vx::GameObject* MakeCopy(const PoolingInfo& info, vx::Transform* under);
  vx::Routine TimeDisableObject(vx::Ref<vx::GameObject> obj, float time);
  const PoolingInfo* InfoOf(const std::vector<PoolingInfo>& infos, NamePrefabPool name) const;
  bool spawned_ = false;
  int reserved_[kNamePrefabPoolCount] = {};  // copies the level's objects asked for
};

// On a template: returns its copy to the pool timeDelay seconds after each activation.
class DelayDespawVFX : public vx::Component {
 public:
  VX_TYPE_NAME("DelayDespawVFX")
  float timeDelay = 3.f;
  void Fields(vx::FieldVisitor& f) override { f("timeDelay", timeDelay); }
  void OnEnable() override;
};
