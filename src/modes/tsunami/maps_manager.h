// The endless track: a fixed start piece, then map pieces drawn at random from the templates,
// each filled with blocks, enemies and coins and joined at its joint. Pieces, blocks, enemies
// and coin groups are reused by name from three pools; nothing on the track is destroyed.
#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {
class Renderer;
}

class MapController;

class MapsManager : public SingletonComponent<MapsManager> {
 public:
  VX_TYPE_NAME("MapsManager")
  // The extra gap per unit of speed ratio.
  static constexpr float DCFS = 2.5f;

  vx::ObjectRef mapStart;
  std::vector<vx::ObjectRef> posSpaw;
  std::string itemSpaw1 = "Tsunami/Block";
  std::string enemySpaw1 = "Tsunami/Enemy";
  int indexSortLayer = 0;
  std::vector<std::string> listMapsSpaw;
  std::vector<std::string> listCoinSpaw;
  std::vector<vx::Ref<vx::GameObject>> listMapsPool;
  std::vector<vx::Ref<vx::GameObject>> listMapHasSpaw;
  std::vector<vx::Ref<vx::GameObject>> listItemPool;
  std::vector<vx::Ref<vx::GameObject>> listCoinsPool;
  int indexMapHasRandom = 0;
  vx::Ref<vx::GameObject> mapSpaw;
  MapController* mapSpawController = nullptr;
  vx::Vec2 posSpawNextMap;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

  void SpawMapFirst(bool isRevive);
  void SpawMap();
  void ResetMap();
  int RandomIndexMap();
  vx::GameObject* GetMap(int index, vx::Vec2 position, vx::Transform* parent);
  vx::GameObject* GetItem(const std::string& templateName, vx::Vec2 position, vx::Transform* parent);
  vx::GameObject* GetCoin(const std::string& templateName, vx::Vec2 position, vx::Transform* parent);
  std::string GetObjCoin();

 private:
  vx::GameObject* Reuse(std::vector<vx::Ref<vx::GameObject>>& pool, const std::string& name, vx::Vec2 position,
                        vx::Transform* parent, bool log);
  void PlacePiece(float x);
  bool started_ = false;
};

// One map piece: its spawn points, terrain renderers, joint and visibility probe.
class MapController : public vx::Component {
 public:
  VX_TYPE_NAME("MapController")
  vx::ObjectRef rootStart;
  std::vector<vx::ObjectRef> posSpawItem, posSpawEnemy, posSpawCoin;
  std::vector<vx::ObjectRef> listTerrains;
  vx::ObjectRef posSpawNextMap;
  vx::ObjectRef checkBeCameVisibleMap;

  void Fields(vx::FieldVisitor& f) override {
    f("rootStart", rootStart);
    f("posSpawItem", posSpawItem);
    f("posSpawEnemy", posSpawEnemy);
    f("posSpawCoin", posSpawCoin);
    f("listTerrains", listTerrains);
    f("posSpawNextMap", posSpawNextMap);
    f("checkBeCameVisibleMap", checkBeCameVisibleMap);
  }
  void Start() override;

  void CreatItemInMap();
  void SetSortingLayerTerrain();
  // Where the next piece attaches (the piece's own position without a joint).
  vx::Vec2 Joint() const;
  void ResetMap();

 private:
  std::vector<vx::Renderer*> terrainRenderers_;  // gathered once: a reused piece sorts without a search
  bool gathered_ = false;
};

// Watches whether the camera sees a box around the object.
class VisibilityProbe : public vx::Component {
 public:
  vx::Vec2 size{20, 12};  // world units, centred on the object
  vx::Vec2 offset;

  void Fields(vx::FieldVisitor& f) override {
    f("size", size);
    f("offset", offset);
  }
  void OnEnable() override { seen_ = false; }
  void LateUpdate() override;
  bool seen() const { return seen_; }

 protected:
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 private:
  bool seen_ = false;
};

// The probe of a map piece: leaving the screen after being seen streams the next piece in.
class CheckBeCameVisibleMap : public VisibilityProbe {
 public:
  VX_TYPE_NAME("CheckBeCameVisibleMap")
  bool hasSetPos = false;

 protected:
  void OnBecameVisible() override { hasSetPos = false; }
  void OnBecameInvisible() override;
};

// The probe of a block, enemy or coin group: gone from the screen after being seen, it goes back to its pool.
class CheckBeCameVisibleItem : public VisibilityProbe {
 public:
  VX_TYPE_NAME("CheckBeCameVisibleItem")
  vx::ObjectRef item;
  bool hasShow = false;

  void Fields(vx::FieldVisitor& f) override {
    VisibilityProbe::Fields(f);
    f("item", item);
  }
  void OnEnable() override {
    VisibilityProbe::OnEnable();
    hasShow = false;
  }

 protected:
  void OnBecameVisible() override { hasShow = true; }
  void OnBecameInvisible() override;
};

// A part of a piece that stands further off as the run speeds up, and rises into place when a hero comes near.
class AutoFar : public vx::Component {
 public:
  VX_TYPE_NAME("AutoFar")
  bool autoFar = true;
  float PosY = -100;
  float riseSeconds = 0.5f;

  void Fields(vx::FieldVisitor& f) override {
    f("autoFar", autoFar);
    f("riseSeconds", riseSeconds);
  }
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void LocalMoveToY();
};
