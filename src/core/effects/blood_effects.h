// The game's own pooled effect behaviour: the flying body part of a defeated enemy and the
// blood particles, both coloured by the player's blood setting.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/effects/effect_looks.h"
#include "core/level_kind_query.h"
#include "platform/physics/rigidbody2d.h"


// Blood colour for the current setting: green when ModeBlood is on, red otherwise.
vx::Color CurrentBloodColor();

class SetInsideMaskEffBlood : public vx::Component {
 public:
  VX_TYPE_NAME("SetInsideMaskEffBlood")
  std::vector<vx::ObjectRef> particles;           // objects whose looks the dark-level mask applies to
  std::vector<vx::ObjectRef> listParticleSystem;  // objects whose BurstLook takes the blood colour

  void Fields(vx::FieldVisitor& f) override {
    f("particles", particles);
    f("listParticleSystem", listParticleSystem);
  }
  void OnEnable() override;
  void OnDisable() override;
  // In a dark-night level the particles show only inside sprite masks; elsewhere always.
  void SetEnable();
  void Recolor();

 private:
  void OnChangeBloodMode(vx::Component*, const GameTool::EventParam&);
};

class EffDeath : public vx::Component {
 public:
  VX_TYPE_NAME("EffDeath")
  std::string sprite_fire1 = "fire_green", sprite_fire2 = "fire_red";
  std::string sprite_ice1 = "ice_green", sprite_ice2 = "ice_red";
  std::string sprite_police1 = "police_green", sprite_police2 = "police_red";
  vx::Rigidbody2D* rb2 = nullptr;
  BodyPartLook* spriteRenderer = nullptr;
  float forceTorque = 30.f;
  vx::ObjectRef posSpawBlood;
  int numberEffBlood = 5;
  int _countEff = 0;
  bool isFire = false;
  bool isPolice = false;

  void Fields(vx::FieldVisitor& f) override {
    f("sprite_fire1", sprite_fire1);
    f("sprite_fire2", sprite_fire2);
    f("sprite_ice1", sprite_ice1);
    f("sprite_ice2", sprite_ice2);
    f("sprite_police1", sprite_police1);
    f("sprite_police2", sprite_police2);
    f("forceTorque", forceTorque);
    f("posSpawBlood", posSpawBlood);
    f("numberEffBlood", numberEffBlood);
    f("isFire", isFire);
    f("isPolice", isPolice);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Throws the part with velocity dir and starts its blood splashes.
  void AddFore(vx::Vec2 dir, bool isFire, bool isPolice);
  // The flood mode's throw: no blood, a head or a limb picture.
  void AddForeModeTsunami(vx::Vec2 dir, bool isFire, bool isHead);
  // Drawn behind the water surface.
  void SetLayerInWater();
  // Picks the picture for the owner and the blood setting.
  void SetSprite();

 private:
  void Throw(vx::Vec2 dir);
  vx::Routine BloodSequence();
  void SpawnSplash();
  void OnChangeBloodMode(vx::Component*, const GameTool::EventParam&);
  vx::RoutineId bloodRoutine_ = 0;
};
