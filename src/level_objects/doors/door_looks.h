// Drawn stand-ins for the door and key art: a door in its hero's colour with a flame or a drop,
// keys with a soft outline and a gentle bob. A picture named in `sprite` replaces the drawing
// as soon as its file exists.
#pragma once
#include <string>

#include "platform/registry.h"
#include "platform/render/renderer.h"

class DoorLook : public vx::Renderer {
 public:
  VX_TYPE_NAME("DoorLook")
  bool isFire = true;
  vx::Vec2 size{1.1f, 1.6f};
  std::string sprite;
  float open = 0;  // 0 closed .. 1 open, eased towards the door's state

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void Draw(vx::Canvas& canvas) override;

 private:
  const std::string& OpenPicture();
  std::string openFor_, openSprite_;
};

enum class KeyKind : int { Fire = 0, Ice = 1, Chest = 2 };

class KeyLook : public vx::Renderer {
 public:
  VX_TYPE_NAME("KeyLook")
  KeyKind kind = KeyKind::Fire;
  float size = 0.5f;
  std::string sprite;
  float age = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Update() override;
  void Draw(vx::Canvas& canvas) override;
};

// True when the asset file exists (the drawn stand-in is used until then).
bool LookHasPicture(const std::string& sprite);
