// Keys. The heroes' own door keys are markers (the hero takes them in its contact handler by the
// tags "KeyFire" and "KeyIce"); the chest key counts across levels.
#pragma once
#include "platform/registry.h"

class KeyFItem : public vx::Component {
 public:
  VX_TYPE_NAME("KeyFItem")
  // Taken by the fire hero: the key hides itself so that it reads as picked up.
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};

class KeyIItem : public vx::Component {
 public:
  VX_TYPE_NAME("KeyIItem")
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};

class KeyChest : public vx::Component {
 public:
  VX_TYPE_NAME("KeyChest")
  void Start() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  // "KeyChest" followed by the level number: 1 once that level's chest key was taken.
  static std::string StoredKey(int level);
};
