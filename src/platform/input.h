// Input: the axes "Horizontal" and "Jump" and named buttons ("Swap", "Pause", ...), fed from the
// keyboard, game controllers, on-screen controls and, in headless runs, an input script.
//
// Input scripts are JSON Lines, one object per line:
//   {"frame": 120, "axes": {"Horizontal": 1, "Jump": 0}, "press": ["Swap"]}
//   {"frame": 130, "pointer": {"x": 640, "y": 360, "down": true}}
// An axis value holds from its frame until a later line changes it; "press" names buttons
// pressed on that frame only; "pointer" moves the mouse (window pixels) and holds its button
// down or up until a later line changes it.
#pragma once
#include <fstream>
#include <map>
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

  // The value of an axis this frame (-1..1); the strongest source wins.
  float GetAxis(const std::string& name) const;
  float GetAxisRaw(const std::string& name) const { return GetAxis(name); }
  // A button pressed this frame.
  bool GetButtonDown(const std::string& name) const;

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
  // The mouse, or the first finger while one touches.
  const Pointer& pointer() const { return pointer_; }
  // Every pointer of this frame: the mouse and each finger (a lifted finger once more, released).
  const std::vector<Pointer>& pointers() const { return pointers_; }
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

  static const std::vector<std::string>& ButtonNames();

 private:
  struct ScriptLine {
    long frame;
    std::map<std::string, float> axes;
    std::vector<std::string> press;
    bool hasPointer = false;
    Vec2 pointer;
    bool pointerDown = false;
  };
  std::map<std::string, float> keyboardAxes() const;
  std::vector<ScriptLine> script_;
  size_t scriptPos_ = 0;
  bool scripted_ = false;
  std::map<std::string, float> scriptAxes_, virtualAxes_, controllerAxes_, frameAxes_;
  std::set<int> keysDown_;
  std::vector<std::string> pendingPresses_, framePresses_;
  Pointer pointer_;
  bool pendingPointerDown_ = false;
  Vec2 pendingPointerPos_;
  struct Touch {
    Vec2 position;
    bool down = false;
    bool wasDown = false;
  };
  std::map<long, Touch> touches_;
  std::vector<Pointer> pointers_;
  bool mouseDown_ = false;
  std::vector<void*> controllers_;
  std::unique_ptr<std::ofstream> record_;
  std::map<std::string, float> recordedAxes_;
  Vec2 recordedPointer_{-1, -1};
};

}  // namespace vx
