// A coin: taken at a touch, or pulled in by a hero's magnet field and taken on arrival.
#pragma once
#include "core/effects/effect_looks.h"
#include "platform/registry.h"

class ObjectAnimator;

class CoinItem : public vx::Component {
 public:
  VX_TYPE_NAME("CoinItem")
  bool isMove = false;                  // flying towards a magnet
  ObjectAnimator* animator = nullptr;
  vx::Ref<vx::GameObject> targetMove;   // the hero whose magnet caught the coin
  vx::Vec2 offset{0, 0.2f};             // aim point relative to the target
  bool collected = false;               // credited once, whatever touches it afterwards
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  static constexpr float kStep = 0.15f;  // units per frame while flying
  static constexpr float kArrive = 0.1f;

  void Fields(vx::FieldVisitor& f) override { f("offset", offset); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;

 private:
  void Collect();
};
