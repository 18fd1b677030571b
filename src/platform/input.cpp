#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace vx {

namespace {
const std::vector<std::string> kAxes = {"Horizontal", "Jump"};
}

const std::vector<std::string>& Input::ButtonNames() {
  static const std::vector<std::string> names = {"Swap", "Pause", "Replay", "Skip", "Back", "Submit",
                                                "Left", "Right", "Up", "Down"};
  return names;
}

Input::Input() = default;

Input::~Input() {
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

float Input::GetAxis(const std::string& name) const {
  auto it = frameAxes_.find(name);
  return it == frameAxes_.end() ? 0.f : it->second;
}

bool Input::GetButtonDown(const std::string& name) const {
  return std::find(framePresses_.begin(), framePresses_.end(), name) != framePresses_.end();
}

void Input::SetVirtualAxis(const std::string& name, float value) { virtualAxes_[name] = value; }
void Input::PressVirtualButton(const std::string& name) { pendingPresses_.push_back(name); }

void Input::SetPointer(Vec2 position, bool down) {
  pendingPointerPos_ = position;
  pendingPointerDown_ = down;
}

void Input::SetTouch(long finger, Vec2 position, bool down) {
  Touch& t = touches_[finger];
  t.position = position;
  t.down = down;
}

std::map<std::string, float> Input::keyboardAxes() const {
  auto down = [&](SDL_Scancode s) { return keysDown_.count(int(s)) > 0; };
  float h = 0;
  if (down(SDL_SCANCODE_LEFT) || down(SDL_SCANCODE_A)) h -= 1;
  if (down(SDL_SCANCODE_RIGHT) || down(SDL_SCANCODE_D)) h += 1;
  float j = (down(SDL_SCANCODE_UP) || down(SDL_SCANCODE_W) || down(SDL_SCANCODE_SPACE)) ? 1.f : 0.f;
  return {{"Horizontal", h}, {"Jump", j}};
}

void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      keysDown_.insert(int(e.key.keysym.scancode));
      if (e.key.keysym.scancode == SDL_SCANCODE_TAB) pendingPresses_.push_back("Swap");
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) pendingPresses_.push_back("Pause");
      if (e.key.keysym.scancode == SDL_SCANCODE_R) pendingPresses_.push_back("Replay");
      if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
        pendingPresses_.push_back("Submit");
      // Menus and pickers step with the arrows; the same keys still steer through the axes.
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT: case SDL_SCANCODE_A: pendingPresses_.push_back("Left"); break;
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_D: pendingPresses_.push_back("Right"); break;
        case SDL_SCANCODE_UP: case SDL_SCANCODE_W: pendingPresses_.push_back("Up"); break;
        case SDL_SCANCODE_DOWN: case SDL_SCANCODE_S: pendingPresses_.push_back("Down"); break;
        default: break;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
        pendingPresses_.push_back("Back");
      break;
    case SDL_KEYUP: keysDown_.erase(int(e.key.keysym.scancode)); break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers_.erase(std::remove_if(controllers_.begin(), controllers_.end(),
                                        [&](void* c) {
                                          auto* gc = static_cast<SDL_GameController*>(c);
                                          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)) != e.cdevice.which)
                                            return false;
                                          SDL_GameControllerClose(gc);
                                          return true;
                                        }),
                         controllers_.end());
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: pendingPresses_.push_back("Swap"); break;
        case SDL_CONTROLLER_BUTTON_START: pendingPresses_.push_back("Pause"); break;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B: pendingPresses_.push_back("Back"); break;
        // A also jumps (read as a state below); as a press it picks in menus.
        case SDL_CONTROLLER_BUTTON_A: pendingPresses_.push_back("Submit"); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pendingPresses_.push_back("Left"); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pendingPresses_.push_back("Right"); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pendingPresses_.push_back("Up"); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pendingPresses_.push_back("Down"); break;
        default: break;
      }
      break;
    // Touches arrive as fingers of their own; the mouse events SDL makes from them are dropped.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pendingPointerPos_ = {float(e.motion.x), float(e.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        pendingPointerPos_ = {float(e.button.x), float(e.button.y)};
        pendingPointerDown_ = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pendingPointerDown_ = false;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as 0..1 of the window.
      int w = 0, h = 0;
      if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
      if (w == 0 && Engine::HasCurrent()) {
        w = Engine::Current().options().width;
        h = Engine::Current().options().height;
      }
      SetTouch(long(e.tfinger.fingerId), {e.tfinger.x * float(w), e.tfinger.y * float(h)}, e.type != SDL_FINGERUP);
      break;
    }
    default: break;
  }
}

void Input::Rumble(float strength, int ms) {
  auto s = Uint16(std::clamp(strength, 0.f, 1.f) * 65535.f);
  for (void* c : controllers_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), s, s, Uint32(ms));
}

void Input::BeginFrame(long frame) {
  framePresses_ = std::move(pendingPresses_);
  pendingPresses_.clear();
  while (scripted_ && scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame) {
    auto& line = script_[scriptPos_++];
    for (auto& [k, v] : line.axes) scriptAxes_[k] = v;
    framePresses_.insert(framePresses_.end(), line.press.begin(), line.press.end());
    if (line.hasPointer) {
      pendingPointerPos_ = line.pointer;
      pendingPointerDown_ = line.pointerDown;
    }
  }
  // Controllers are read as a state, not as events.
  controllerAxes_.clear();
  for (void* c : controllers_) {
    auto* gc = static_cast<SDL_GameController*>(c);
    float x = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f;
    if (std::fabs(x) < 0.25f) x = 0;
    if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = -1;
    if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = 1;
    float j = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_A) ? 1.f : 0.f;
    auto strongest = [](float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; };
    controllerAxes_["Horizontal"] = strongest(controllerAxes_["Horizontal"], x);
    controllerAxes_["Jump"] = std::max(controllerAxes_["Jump"], j);
  }
  frameAxes_.clear();
  auto kb = keyboardAxes();
  for (auto* src : {&kb, &controllerAxes_, &virtualAxes_, &scriptAxes_})
    for (auto& [k, v] : *src) {
      float& cur = frameAxes_[k];
      if (std::fabs(v) > std::fabs(cur)) cur = std::clamp(v, -1.f, 1.f);
    }
  Pointer mouse;
  mouse.pressed = pendingPointerDown_ && !mouseDown_;
  mouse.released = !pendingPointerDown_ && mouseDown_;
  mouse.down = mouseDown_ = pendingPointerDown_;
  mouse.position = pendingPointerPos_;
  pointers_.clear();
  pointers_.push_back(mouse);
  pointer_ = mouse;
  bool firstFinger = true;
  for (auto it = touches_.begin(); it != touches_.end();) {
    Touch& t = it->second;
    Pointer p{t.position, t.down, t.down && !t.wasDown, !t.down && t.wasDown, it->first};
    t.wasDown = t.down;
    if (p.down || p.released) {
      pointers_.push_back(p);
      if (firstFinger && !mouse.down && !mouse.released) pointer_ = p;
      firstFinger = false;
    }
    it = t.down ? std::next(it) : touches_.erase(it);
  }

  if (record_) {
    nlohmann::json line;
    nlohmann::json axes = nlohmann::json::object();
    for (auto& name : kAxes) {
      float v = GetAxis(name);
      if (!recordedAxes_.count(name) || recordedAxes_[name] != v) {
        axes[name] = v;
        recordedAxes_[name] = v;
      }
    }
    bool pointerMoved = mouse.pressed || mouse.released || (mouse.down && mouse.position != recordedPointer_);
    if (pointerMoved) recordedPointer_ = mouse.position;
    if (!axes.empty() || !framePresses_.empty() || pointerMoved) {
      line["frame"] = frame;
      if (!axes.empty()) line["axes"] = axes;
      if (pointerMoved) line["pointer"] = {{"x", mouse.position.x}, {"y", mouse.position.y}, {"down", mouse.down}};
      if (!framePresses_.empty()) line["press"] = framePresses_;
      *record_ << line.dump() << "\n";
      record_->flush();
    }
  }
}

void Input::EndFrame() { framePresses_.clear(); }

bool Input::LoadScript(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": input script cannot be opened";
    return false;
  }
  std::vector<ScriptLine> lines;
  std::string text;
  int number = 0;
  long lastFrame = -1;
  while (std::getline(in, text)) {
    ++number;
    std::string where = path + ":" + std::to_string(number) + ": ";
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(text);
    } catch (const std::exception&) {
      error = where + "not a JSON object";
      return false;
    }
    if (!j.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    ScriptLine line;
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long>() < 0) {
      error = where + "\"frame\" must be a whole number from 0";
      return false;
    }
    line.frame = j["frame"].get<long>();
    if (line.frame < lastFrame) {
      error = where + "frames must not go backwards";
      return false;
    }
    lastFrame = line.frame;
    for (auto& [k, v] : j.items()) {
      if (k == "frame") continue;
      if (k == "axes") {
        if (!v.is_object()) {
          error = where + "\"axes\" must be an object of axis name to number";
          return false;
        }
        for (auto& [a, x] : v.items()) {
          if (std::find(kAxes.begin(), kAxes.end(), a) == kAxes.end()) {
            error = where + "unknown axis \"" + a + "\" (axes: Horizontal, Jump)";
            return false;
          }
          if (!x.is_number()) {
            error = where + "axis \"" + a + "\" must be a number";
            return false;
          }
          line.axes[a] = std::clamp(x.get<float>(), -1.f, 1.f);
        }
      } else if (k == "press") {
        if (!v.is_array()) {
          error = where + "\"press\" must be a list of button names";
          return false;
        }
        for (auto& b : v) {
          if (!b.is_string() || std::find(ButtonNames().begin(), ButtonNames().end(), b.get<std::string>()) == ButtonNames().end()) {
            std::string list;
            for (auto& n : ButtonNames()) list += (list.empty() ? "" : ", ") + n;
            error = where + "unknown button " + b.dump() + " (buttons: " + list + ")";
            return false;
          }
          line.press.push_back(b.get<std::string>());
        }
      } else if (k == "pointer") {
        // The mouse in window pixels (the reference 1280x720 headless); "down" holds the button.
        if (!v.is_object() || !v.contains("x") || !v.contains("y") || !v["x"].is_number() || !v["y"].is_number() ||
            (v.contains("down") && !v["down"].is_boolean())) {
          error = where + "\"pointer\" must be {\"x\": number, \"y\": number, \"down\": true|false}";
          return false;
        }
        line.hasPointer = true;
        line.pointer = {v["x"].get<float>(), v["y"].get<float>()};
        line.pointerDown = v.value("down", false);
      } else {
        error = where + "unknown field \"" + k + "\"";
        return false;
      }
    }
    lines.push_back(std::move(line));
  }
  script_ = std::move(lines);
  scriptPos_ = 0;
  scripted_ = true;
  return true;
}

bool Input::StartRecording(const std::string& path, std::string& error) {
  auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*out) {
    error = path + ": cannot write the input recording";
    return false;
  }
  record_ = std::move(out);
  recordedAxes_.clear();
  return true;
}

void Input::StopRecording() { record_.reset(); }

}  // namespace vx
