// The heroes' exit doors: the fire hero's OpenDoor, the ice hero's openDoorIce and the door both
// heroes share, openDoorVa. A door opens while its hero stands in it with its key; it never
// decides the outcome, it only asks the level flow to check for the win.
#pragma once
#include "platform/per_engine.h"
#include <string>

#include "core/tags.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

class ObjectAnimator;
class HeroController;

// True in the scenes whose heroes stay in front of their doors after the win (the rescue
// levels): build index b with (b - 1 > 10 and (b - 1) mod 10 = 5), or b = 4.
bool IsRescueBuildIndex(int buildIndex);
// The active scene's position in the project's build list, -1 when it is not listed.
int ActiveSceneBuildIndex();

// What the fire and the ice door share; the two concrete doors fill in the hero's side.
class HeroDoor : public vx::Component {
 public:
  bool isOpen = false;
  ObjectAnimator* anim = nullptr;

  void Awake() override;
  void OnTriggerStay2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;

  // Where the hero walks when it enters: the centre marker's x, its y minus 0.5.
  vx::Vec2 GetVictoryPos() const;
  bool isRescueLevel() const { return IsRescueBuildIndex(ActiveSceneBuildIndex()); }

 protected:
  virtual std::string_view HeroTag() const = 0;
  virtual HeroController* Hero() const = 0;
  virtual const char* OpenClip() const = 0;
  virtual const char* CloseClip() const = 0;
  virtual bool AsksForWin() const = 0;
  virtual const vx::ObjectRef& Centre() const = 0;
  virtual void Register() = 0;

 private:
  vx::Routine WaitWin();
};

class OpenDoor : public HeroDoor {
 public:
  VX_TYPE_NAME("OpenDoor")
  vx::ObjectRef FireDoor;
  // The last fire door created (one per level); the hero reads it to find its door.
  static inline vx::Ref<OpenDoor> Instance;

  void Fields(vx::FieldVisitor& f) override { f("FireDoor", FireDoor); }

 protected:
  std::string_view HeroTag() const override { return Tags::Player; }
  HeroController* Hero() const override;
  const char* OpenClip() const override { return "doorFire"; }
  const char* CloseClip() const override { return "doorFireClose"; }
  bool AsksForWin() const override { return true; }
  const vx::ObjectRef& Centre() const override { return FireDoor; }
  void Register() override { Instance.Reset(this); }
};

class openDoorIce : public HeroDoor {
 public:
  VX_TYPE_NAME("openDoorIce")
  vx::ObjectRef IceDoor;
  static inline vx::Ref<openDoorIce> Instance;

  void Fields(vx::FieldVisitor& f) override { f("IceDoor", IceDoor); }

 protected:
  std::string_view HeroTag() const override { return Tags::PlayerIce; }
  HeroController* Hero() const override;
  const char* OpenClip() const override { return "DoorIceOpen"; }
  const char* CloseClip() const override { return "DoorIceClose"; }
  // The ice door leaves the win check to the fire door and the attacks.
  bool AsksForWin() const override { return false; }
  const vx::ObjectRef& Centre() const override { return IceDoor; }
  void Register() override { Instance.Reset(this); }
};

// A door both heroes enter together; the heart effect shows the first time both stand in it.
class openDoorVa : public vx::Component {
 public:
  VX_TYPE_NAME("openDoorVa")
  bool openVaF = false, openVaI = false;
  std::string heartEffect;  // template of the effect
  vx::ObjectRef pos1;       // where the effect appears
  vx::ObjectRef VaDoor;
  bool win = true;          // one-shot latch
  static inline vx::PerEngine<bool> openVa{false};

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;
};
