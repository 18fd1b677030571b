// The background behind the run: tiles 30 units wide that leapfrog ahead once they leave the screen.
#pragma once
#include <vector>

#include "core/singleton.h"
#include "modes/tsunami/maps_manager.h"
#include "platform/fields.h"
#include "platform/registry.h"

class BGItem : public VisibilityProbe {
 public:
  VX_TYPE_NAME("BGItem")
  bool hasSetPos = false;

 protected:
  void OnBecameVisible() override { hasSetPos = false; }
  void OnBecameInvisible() override;
};

class BGManager : public SingletonComponent<BGManager> {
 public:
  VX_TYPE_NAME("BGManager")
  static constexpr float kTileWidth = 30.f;
  std::vector<vx::ObjectRef> listItem;
  int indexSetPosBG = 0;

  void Fields(vx::FieldVisitor& f) override { f("listItem", listItem); }
  void Start() override { ResetBG(); }

  // Lays every tile out again from x 0.
  void ResetBG();
  // Moves a tile to the next free place ahead.
  void SetPos(BGItem& item);
};
