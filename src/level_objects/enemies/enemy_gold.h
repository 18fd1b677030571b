// A row of gold piñatas: the hero slides through the whole row in one attack, and each piñata it
// passes pops a coin.
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"
#include "platformer/attack/attack_targets.h"

namespace vx {
class Collider2D;
}

// The row, tagged "EnemyGold": the hero attack slides between its two ends.
class EnemyGoldControl : public vx::Component, public GoldRowTarget {
 public:
  VX_TYPE_NAME("EnemyGoldControl")
  vx::ObjectRef endPos, startPos;
  int countEnemy = 8;
  void Fields(vx::FieldVisitor& f) override {
    f("endPos", endPos);
    f("startPos", startPos);
    f("countEnemy", countEnemy);
  }
  int RowCount() const override { return countEnemy; }
  vx::GameObject* RowStart() const override { return startPos.Get(); }
  vx::GameObject* RowEnd() const override { return endPos.Get(); }
};

// One piñata of a row: pops when the hero's attack trigger passes through it.
class EnemyGoldChild : public vx::Component {
 public:
  VX_TYPE_NAME("EnemyGoldChild")
  void Start() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};
