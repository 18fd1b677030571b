// Input: named axes (held values, -1..1) and named buttons (pressed on one frame), fed from the
// keyboard, game controllers, on-screen controls and, in headless runs, an input script. Which
// axes and buttons there are, and which keys and controller buttons drive them, is data: the
// bindings file (assets/input/bindings.json), optionally overridden by a player's own copy.
//
//   {"axes": {"Walk": {"negative": {"keys": ["Left"], "buttons": ["dpleft"]},
//                      "positive": {"keys": ["Right"], "buttons": ["dpright"]}, "stick": "leftx"}},
//    "buttons": {"Menu": {"keys": ["Escape"], "buttons": ["start"]}}}
//
// Keys are SDL key names ("Space", "Left"), buttons and sticks SDL game-controller names ("a",
// "dpleft", "leftx"); a stick named with a leading "-" ("-righty") reads the other way round.
//
// Input scripts are JSON Lines, one object per line:
//   {"frame": 120, "axes": {"Walk": 1}, "press": ["Menu"]}
//   {"frame": 130, "pointer": {"x": 640, "y": 360, "down": true}}
// An axis value holds from its frame until a later line changes it; "press" names buttons
// pressed on that frame only; "pointer" moves the mouse (window pixels) and holds its button
// down or up until a later line changes it.
#pragma once
#include <fstream>
#include <map>
#include <string_view>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"

union SDL_Event;

namespace vx {

class Input {
 public:
  Input();
  ~Input();

  // Reads the bindings; without the file there are none, and a malformed one is one error line
  // and leaves none. Bad entries are one warning each, naming the file and the entry, and are
  // skipped.
  bool LoadBindings(const std::string& path);
  // Applies a player's copy over the bindings: each field it gives replaces that field. A missing
  // file changes nothing and says nothing; anything bad in it is one warning and is skipped.
  void LoadBindingsOverride(const std::string& path);

  // The value of an axis this frame (-1..1); the strongest source wins. 0 while an overlay holds the input.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
  // A button pressed this frame; never while an overlay holds the input.
  bool GetButtonDown(std::string_view name) const;

  // On-screen controls write here; the value holds until changed.
  void SetVirtualAxis(const std::string& name, float value);
  void PressVirtualButton(const std::string& name);

  // A pointer in window pixels, for the user interface: the mouse, or one finger.
  struct Pointer {
    Vec2 position;
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    long id = kMouse;
  };
  static constexpr long kMouse = -1;
  // The mouse, or the first finger while one touches (at rest while an overlay holds the input).
  const Pointer& pointer() const { return modal() ? restingPointer_ : pointer_; }
  // Every pointer of this frame: the mouse and each finger (a lifted finger once more, released);
  // none while an overlay holds the input.
  const std::vector<Pointer>& pointers() const { return modal() ? noPointers_ : pointers_; }
  // --- overlays that hold the input (an ad on screen, a dialog) ---
  // While one holds it, the ordinary reads see nothing pressed, held or pointed at. The hold lasts
  // to the end of the frame in which the last overlay let go, so the press that closed it reaches
  // nothing below. uiRoot: the object whose widgets still take pointers (none for an overlay that
  // reads the pointer itself).
  void PushModal(const void* owner, const void* uiRoot = nullptr);
  void PopModal(const void* owner);
  bool modal() const { return modalLatched_ || !modals_.empty(); }
  // The top overlay's interface root, or nullptr.
  const void* modalUiRoot() const { return modals_.empty() ? nullptr : modals_.back().uiRoot; }
  // What the top overlay reads: the ordinary reads when owner is on top or nothing holds the input.
  bool GetButtonDownFor(const void* owner, std::string_view name) const;
  const std::vector<Pointer>& PointersFor(const void* owner) const;
  // Every pointer, held or not: the interface's event system filters them itself.
  const std::vector<Pointer>& rawPointers() const { return pointers_; }

  // Headless runs and tests move the pointer by hand.
  void SetPointer(Vec2 position, bool down);
  void SetTouch(long finger, Vec2 position, bool down);

  // Loads an input script; returns false with a one-line message naming the file and line.
  bool LoadScript(const std::string& path, std::string& error);
  bool hasScript() const { return scripted_; }
  // Writes every frame's input changes in the script format.
  bool StartRecording(const std::string& path, std::string& error);
  void StopRecording();

  // Applies SDL keyboard, controller, mouse and touch events.
  void HandleEvent(const SDL_Event& event);
  // Game controllers that are plugged in (for rumble).
  bool hasController() const { return !controllers_.empty(); }
  void Rumble(float strength, int milliseconds);

  // Frame edges, called by the engine.
  void BeginFrame(long frame);
  void EndFrame();

  // The bound axis and button names, in the bindings file's order.
  std::vector<std::string> AxisNames() const;
  std::vector<std::string> ButtonNames() const;

 private:
  // What drives one direction of an axis, or a button.
  struct Sources {
    std::vector<int> keys;     // SDL scancodes
    std::vector<int> buttons;  // SDL game-controller buttons
  };
  struct AxisBinding {
    std::string name;
    Sources negative, positive;
    int stick = -1;  // SDL game-controller axis, -1 for none
    float stickSign = 1;  // -1 for a stick named with a leading "-" (up on "-righty" is positive)
  };
  struct ButtonBinding {
    std::string name;
    Sources sources;
  };
  bool ReadBindings(const std::string& path, bool isOverride);
  std::vector<AxisBinding> axes_;
  std::vector<ButtonBinding> buttons_;

  struct ScriptLine {
    long frame;
    std::map<std::string, float> axes;
    std::vector<std::string> press;
    bool hasPointer = false;
    Vec2 pointer;
    bool pointerDown = false;
  };
  float KeyboardAxis(const AxisBinding& a) const;
  std::vector<ScriptLine> script_;
  size_t scriptPos_ = 0;
  bool scripted_ = false;
  std::map<std::string, float, std::less<>> scriptAxes_, virtualAxes_, controllerAxes_, frameAxes_;
  std::set<int> keysDown_;
  // Keys that went down since the last frame: a tap shorter than a frame still counts once.
  std::set<int> tappedKeys_;
  bool pendingClick_ = false;  // the mouse went down since the last frame
  std::vector<std::string> pendingPresses_, framePresses_;
  Pointer pointer_;
  bool pendingPointerDown_ = false;
  Vec2 pendingPointerPos_;
  struct Touch {
    Vec2 position;
    bool down = false;
    bool wasDown = false;
    bool tapped = false;  // touched down since the last frame
  };
  std::map<long, Touch> touches_;
  std::vector<Pointer> pointers_;
  Pointer restingPointer_;
  std::vector<Pointer> noPointers_;
  struct Modal {
    const void* owner;
    const void* uiRoot;
  };
  std::vector<Modal> modals_;
  bool modalLatched_ = false;  // an overlay held the input at some point of this frame
  bool ModalTop(const void* owner) const { return modals_.empty() ? !modalLatched_ : modals_.back().owner == owner; }
  bool mouseDown_ = false;
  std::vector<void*> controllers_;
  std::unique_ptr<std::ofstream> record_;
  std::map<std::string, float> recordedAxes_;
  Vec2 recordedPointer_{-1, -1};
};

}  // namespace vx
