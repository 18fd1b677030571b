// The heroes' start points and checkpoints in a level (red = the fire hero).
#pragma once
#include "core/singleton.h"
#include "platform/registry.h"

class LevelManager : public SingletonComponent<LevelManager> {
 public:
  VX_TYPE_NAME("LevelManager")
  vx::Vec2 startPointRed, startPointBlue;
  // The checkpoint flags the heroes touched last; empty until then.
  vx::Ref<vx::GameObject> checkPointRed, checkPointBlue;

  void Fields(vx::FieldVisitor& f) override {
    f("startPointRed", startPointRed);
    f("startPointBlue", startPointBlue);
  }
  bool IsHadCheckPoint(bool isRed) const { return bool(isRed ? checkPointRed : checkPointBlue); }
  // The origin when the hero has no checkpoint.
  vx::Vec2 GetCheckPointPos(bool isRed) const;
  vx::Vec2 GetStartPointPos(bool isRed) const { return isRed ? startPointRed : startPointBlue; }
  void SetPosStartPoint(bool isRed, vx::Vec2 pos) { (isRed ? startPointRed : startPointBlue) = pos; }
  void SetCheckPoint(bool isRed, vx::Transform& t) { (isRed ? checkPointRed : checkPointBlue).Reset(&t.gameObject()); }
  bool IsCompareCheckPoint(bool isRed, const vx::Transform& t) const {
    auto* cp = (isRed ? checkPointRed : checkPointBlue).Get();
    return cp && cp == &t.gameObject();
  }
  // The hero's flag plays its revive particles (nothing without a checkpoint).
  void ActiveReviveCheckPointVFX(bool isRed);
};
