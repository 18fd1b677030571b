// Switches and the colour groups they drive: levers that a running hero pushes over, push
// buttons held down by a hero or a box, and the group managers that move every target of their
// group (moving platforms, on/off lasers) when one of their switches acts.
#pragma once
#include <array>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace vx {
class Collider2D;
class SpriteRenderer;
}  // namespace vx

class PlatformMoveController;
class OnOffLaserItemController;
class PlatformMoveLeverController;
class PlatformMoveButtonController;
class LeverOnOffLaserManager;
class PushButtonOnOffLaserManager;

// --- levers ---

class LeverPullBase : public vx::Component {
 public:
  vx::ObjectRef leverHandleObject;        // the handle that turns
  vx::ObjectRef leverHandleColorDisplay;  // sprites tinted with the group colour (either may be empty)
  vx::ObjectRef leverBaseColorDisplay;
  vx::ObjectRef hinge;                    // an object whose HingeJoint2D holds the handle (optional)
  float speedRotate = 240;                // degrees per second
  float rotateLeft = 30, rotateRight = -30;  // the handle's two rest angles, degrees
  bool isRight = false;
  bool isPress = false;
  float distanceWithChar = 0.4f;
  float velocityWithChar = 0.5f;
  bool isRotating = false;
  bool isActiveTutorial = false;
  vx::ObjectRef tutorialObj;
  float scaleTutorial = 0.5f;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  // Every physics step a hero stays in the lever's trigger: the push test.
  void OnTriggerStay2D(vx::Collider2D& other) override;

  void Press();
  void PressRotate();
  void SetActiveTutorial(bool value);
  void SetColor(vx::Color colorValue);
  // Level set-up: the hinge's limits and the handle's starting angle; the hint's facing.
  void SetupStartRotate();
  void UpdateTutorial();
  // True when the hero's position x and speed v push a lever standing at leverX.
  bool Pushes(float x, float v, float leverX) const;

 protected:
  // Tells the group that this lever was pushed (nothing without a manager).
  virtual void NotifyManager() = 0;
};

class LeverPlatformMoveController : public LeverPullBase {
 public:
  VX_TYPE_NAME("LeverPlatformMoveController")
  vx::Ref<PlatformMoveLeverController> platformMoveLeverController;

 protected:
  void NotifyManager() override;
};

class LeverOnOffLaserController : public LeverPullBase {
 public:
  VX_TYPE_NAME("LeverOnOffLaserController")
  vx::Ref<LeverOnOffLaserManager> leverOnOffLaserManager;

 protected:
  void NotifyManager() override;
};

// --- push buttons ---

class PushButtonBase : public vx::Component {
 public:
  vx::ObjectRef colorDisplay;        // a sprite tinted with the group colour
  vx::ObjectRef baseButtonChildObj;  // the cap that sinks
  bool isPress = false;              // this button is held
  bool isCheck = false;              // the group has pressed this button
  bool isPressWithBlue = false, isPressWithRed = false, isPressWithBox = false;
  vx::Vec2 startPos;                 // the cap's resting local position

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override { Init(); }
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;

  virtual void Init() = 0;
  virtual void CheckRelease() = 0;
  virtual void CheckPress() = 0;
  void Press();
  void Release();
  void GetStartPos();
  void SetCheck(bool value) { isCheck = value; }
  void SetColor(vx::Color colorValue);
  bool AnyBody() const { return isPressWithBlue || isPressWithRed || isPressWithBox; }
};

class PushButtonPlatformMoveController : public PushButtonBase {
 public:
  VX_TYPE_NAME("PushButtonPlatformMoveController")
  vx::Ref<PlatformMoveButtonController> platformMoveButtonController;
  void Init() override { GetStartPos(); }
  void CheckRelease() override;
  void CheckPress() override;
};

class PushButtonLaserOnOffController : public PushButtonBase {
 public:
  VX_TYPE_NAME("PushButtonLaserOnOffController")
  vx::Ref<PushButtonOnOffLaserManager> pushButtonOnOffLaserManager;
  void Init() override { GetStartPos(); }
  void CheckRelease() override;
  void CheckPress() override;
};

// --- group records ---

struct PlatformWithLeverInfo {
  std::vector<vx::ObjectRef> listLeverPlatformMove;
  std::vector<vx::ObjectRef> listPlatformMove;
};
struct PlatformWithPushButtonInfo {
  std::vector<vx::ObjectRef> listPushButtonPlatformMove;
  std::vector<vx::ObjectRef> listPlatformMove;
};
struct OnOffLaserWithLeverInfo {
  std::vector<vx::ObjectRef> listLeverForLaser;
  std::vector<vx::ObjectRef> listLaserItem;
};
struct OnOffLaserWithPushButtonInfo {
  std::vector<vx::ObjectRef> listPushButtonForLaser;
  std::vector<vx::ObjectRef> listLaserItem;
};

// --- group managers ---

// Every group manager: its colour, its pressed state, and the lists the level check reads.
class SwitchGroup : public vx::Component {
 public:
  vx::Color colorValue = vx::Color::Rgb(0xF2, 0xB1, 0x34);
  bool isPressing = false;

  // Runs once every object of the level is loaded and awake.
  void Start() override { Init(); }
  // Tints every switch and target with the group colour and gives each switch its manager.
  virtual void Init() = 0;
  virtual const std::vector<vx::ObjectRef>& Switches() const = 0;
  virtual const std::vector<vx::ObjectRef>& Targets() const = 0;
  // What a switch or target of this group must carry, for the level check's lines.
  virtual const char* SwitchKind() const = 0;
  virtual const char* TargetKind() const = 0;
};

// What a group's references resolve to, taken before any of them is acted on. A group is a
// handful of switches and targets, so the list lives on the stack (a longer one spills over).
template <class T>
class Resolved {
 public:
  explicit Resolved(size_t most) {
    if (most > kInline) spill_.reserve(most);
  }
  void Add(T* t) {
    if (spill_.capacity() > 0) spill_.push_back(t);
    else inline_[count_++] = t;
  }
  T* const* begin() const { return spill_.capacity() > 0 ? spill_.data() : inline_.data(); }
  T* const* end() const { return begin() + (spill_.capacity() > 0 ? spill_.size() : count_); }

 private:
  static constexpr size_t kInline = 16;
  std::array<T*, kInline> inline_{};
  size_t count_ = 0;
  std::vector<T*> spill_;
};

class PlatformMoveBase : public SwitchGroup {
 public:
  Resolved<PlatformMoveController> Platforms() const;
};

class PlatformMoveLeverController : public PlatformMoveBase {
 public:
  VX_TYPE_NAME("PlatformMoveLeverController")
  PlatformWithLeverInfo platformWithLeverInfo;
  bool isAllPress = false;

  void Fields(vx::FieldVisitor& f) override;
  void Init() override;
  void CheckAllLeverPress(LeverPullBase* control);
  void UpdatePlatformComponent();
  const std::vector<vx::ObjectRef>& Switches() const override { return platformWithLeverInfo.listLeverPlatformMove; }
  const std::vector<vx::ObjectRef>& Targets() const override { return platformWithLeverInfo.listPlatformMove; }
  const char* SwitchKind() const override { return "LeverPlatformMoveController"; }
  const char* TargetKind() const override { return "PlatformMoveController"; }
};

class PlatformMoveButtonController : public PlatformMoveBase {
 public:
  VX_TYPE_NAME("PlatformMoveButtonController")
  PlatformWithPushButtonInfo platformWithPushButtonInfo;

  void Fields(vx::FieldVisitor& f) override;
  void Init() override;
  void CheckAllButtonPress();
  void CheckAllButtonRelease();
  bool AllButtonRelease() const;
  void UpdatePlatformComponent();
  const std::vector<vx::ObjectRef>& Switches() const override {
    return platformWithPushButtonInfo.listPushButtonPlatformMove;
  }
  const std::vector<vx::ObjectRef>& Targets() const override { return platformWithPushButtonInfo.listPlatformMove; }
  const char* SwitchKind() const override { return "PushButtonPlatformMoveController"; }
  const char* TargetKind() const override { return "PlatformMoveController"; }
};

class OnOffLaserItemManagerBase : public SwitchGroup {
 public:
  Resolved<OnOffLaserItemController> Lasers() const;
};

class LeverOnOffLaserManager : public OnOffLaserItemManagerBase {
 public:
  VX_TYPE_NAME("LeverOnOffLaserManager")
  OnOffLaserWithLeverInfo onOffLaserWithLeverInfo;
  bool isAllPress = false;

  void Fields(vx::FieldVisitor& f) override;
  void Init() override;
  void CheckAllLeverPress(LeverPullBase* control);
  const std::vector<vx::ObjectRef>& Switches() const override { return onOffLaserWithLeverInfo.listLeverForLaser; }
  const std::vector<vx::ObjectRef>& Targets() const override { return onOffLaserWithLeverInfo.listLaserItem; }
  const char* SwitchKind() const override { return "LeverOnOffLaserController"; }
  const char* TargetKind() const override { return "OnOffLaserItemController"; }
};

class PushButtonOnOffLaserManager : public OnOffLaserItemManagerBase {
 public:
  VX_TYPE_NAME("PushButtonOnOffLaserManager")
  OnOffLaserWithPushButtonInfo onOffLaserWithPushButtonInfo;

  void Fields(vx::FieldVisitor& f) override;
  void Init() override;
  void CheckAllButtonPress();
  void CheckAllButtonRelease();
  bool AllButtonRelease() const;
  const std::vector<vx::ObjectRef>& Switches() const override {
    return onOffLaserWithPushButtonInfo.listPushButtonForLaser;
  }
  const std::vector<vx::ObjectRef>& Targets() const override { return onOffLaserWithPushButtonInfo.listLaserItem; }
  const char* SwitchKind() const override { return "PushButtonLaserOnOffController"; }
  const char* TargetKind() const override { return "OnOffLaserItemController"; }
};
