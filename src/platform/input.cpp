/*
 * Turns SDL events, controller state, virtual controls and a scripted replay into one steady
 * picture of input per frame. HandleEvent and the Set and Press calls only gather pending state;
 * BeginFrame folds it into the axes, presses and pointers that the getters read, and EndFrame
 * drops the presses. Bindings map names to key and button codes: LoadBindings starts from nothing,
 * and an override then changes names that already exist. Scripts and recordings share a format of
 * one JSON object per line, and script names are checked against the bindings, so the bindings
 * must be loaded first.
 */
#include "platform/input.h"
#include "platform/json_limits.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"

namespace vx {

using Json = nlohmann::ordered_json;

namespace {

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Reads a list of names into codes; a bad entry is one warning and is skipped. A list with
// entries of which none is good leaves the old list, so a typo never unbinds an action.
void ReadCodes(const Json& v, const std::string& where, const char* what, int (*lookup)(const std::string&),
               std::vector<int>& out) {
  // A value of the wrong type leaves the old list untouched, as a list of nothing but bad names
  // does.
  if (!v.is_array()) {
    Log::Warning(where + ": expected a list of " + what + " names");
    return;
  }
  std::vector<int> codes;
  for (size_t i = 0; i < v.size(); ++i) {
    // The type test comes first, so a number or null in the list becomes an unknown name instead
    // of a JSON exception. Both lookups return -1 for a name SDL does not know.
    int code = v[i].is_string() ? lookup(v[i].get<std::string>()) : -1;
    if (code < 0) Log::Warning(where + "[" + std::to_string(i) + "]: unknown " + what + " " + v[i].dump());
    else codes.push_back(code);
  }
  // An empty list is the way to unbind: [] clears out, ["A", "Bogus"] stores one code, and
  // ["Bogus"] keeps what was there.
  if (!codes.empty() || v.empty()) out = std::move(codes);
}

// Scancodes stand for the place of a key, not the letter printed on it, so a binding stays under
// the same finger on another keyboard layout. HandleEvent must compare scancodes too, not key
// symbols.
int KeyCode(const std::string& name) {
  SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
  return s == SDL_SCANCODE_UNKNOWN ? -1 : int(s);
}
int ButtonCode(const std::string& name) {
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : int(b);
}

// Warns about every field of an entry that is not one of the known ones.
void WarnUnknown(const Json& entry, const std::string& where, std::initializer_list<const char*> known) {
  // The lambda copies the reference as &k = k because a plain capture of a structured binding is
  // not portable before C++20.
  for (auto& [k, v] : entry.items())
    if (std::find_if(known.begin(), known.end(), [&k = k](const char* n) { return k == n; }) == known.end())
      Log::Warning(where + ": unknown field \"" + k + "\"");
}

}  // namespace

Input::Input() {
  // The engine building us is current already; the bindings ship with its assets.
  if (Engine::HasCurrent()) LoadBindings(Engine::Current().AssetPath("input/bindings.json"));
}

std::vector<std::string> Input::AxisNames() const {
  std::vector<std::string> out;
  for (auto& a : axes_) out.push_back(a.name);
  return out;
}

std::vector<std::string> Input::ButtonNames() const {
  std::vector<std::string> out;
  for (auto& b : buttons_) out.push_back(b.name);
  return out;
}

// Clears before reading, so when the file is missing or malformed no axis or button is left bound
// and the result is false.
bool Input::LoadBindings(const std::string& path) {
  axes_.clear();
  buttons_.clear();
  return ReadBindings(path, false);
}

// Merges into the bindings in place, so LoadBindings has to run before it. The result is dropped
// because going without an override is a normal case.
void Input::LoadBindingsOverride(const std::string& path) { ReadBindings(path, true); }

// False means the document as a whole could not be used. A bad entry inside it is warned about and
// skipped, and the result is still true. Entries take effect as they are read, with no rollback.
bool Input::ReadBindings(const std::string& path, bool isOverride) {
  // No file is no bindings: a player who never edited any, or an asset folder without keys.
  if (!std::filesystem::exists(path)) return false;
  std::ifstream in(path);
  if (!in) {
    if (isOverride) Log::Warning(path + ": cannot be opened; the game's own bindings stay");
    else Log::Error(path + ": input bindings cannot be opened");
    return false;
  }
  // The shipped file is the game's own: a fault there is an error; a player's copy only warns.
  auto fail = [&](const std::string& why) {
    if (isOverride) Log::Warning(path + ": " + why + "; the game's own bindings stay");
    else Log::Error(path + ": " + why);
    return false;
  };
  Json doc;
  try {
    doc = Json::parse(in);
  } catch (const std::exception& e) {
    return fail(std::string("malformed JSON: ") + e.what());
  }
  if (!doc.is_object()) return fail("expected an object with \"axes\" and \"buttons\"");
  WarnUnknown(doc, path, {"comment", "axes", "buttons"});

  // Replaces just the lists that are present: an entry with only "keys" leaves the controller
  // buttons as they were, which lets an override change one device and keep the other.
  auto readSources = [&](const Json& v, const std::string& where, Sources& out) {
    if (!v.is_object()) {
      Log::Warning(where + ": expected an object with \"keys\" and \"buttons\"");
      return;
    }
    WarnUnknown(v, where, {"keys", "buttons"});
    if (auto k = v.find("keys"); k != v.end()) ReadCodes(*k, where + ".keys", "key", KeyCode, out.keys);
    if (auto b = v.find("buttons"); b != v.end())
      ReadCodes(*b, where + ".buttons", "controller button", ButtonCode, out.buttons);
  };

  if (auto axes = doc.find("axes"); axes != doc.end()) {
    if (!axes->is_object()) Log::Warning(path + ": axes: expected an object of axis name to binding");
    else
      for (auto& [name, entry] : axes->items()) {
        std::string where = path + ": axes." + name;
        // Looked up by name in both modes, so an override edits the existing binding instead of
        // adding a second one.
        auto it = std::find_if(axes_.begin(), axes_.end(), [&name = name](const AxisBinding& a) { return a.name == name; });
        if (it == axes_.end()) {
          if (isOverride) {
            Log::Warning(where + ": unknown axis (axes: " + Join(AxisNames()) + ")");
            continue;
          }
          // A new axis starts with no keys, no buttons, stick -1 for none and a sign of 1.
          axes_.push_back({name, {}, {}, -1, 1});
          // Taken afresh because push_back may have moved the vector's storage and left the old
          // iterator dangling.
          it = std::prev(axes_.end());
          // Its entries made now, not in the frame it first moves.
          frameAxes_.try_emplace(name, 0.f);
          controllerAxes_.try_emplace(name, 0.f);
        }
        // Checked after the axis was added, so in the game's own file a malformed entry still
        // yields a known axis, one that nothing drives.
        if (!entry.is_object()) {
          Log::Warning(where + ": expected an object with \"negative\", \"positive\" and \"stick\"");
          continue;
        }
        WarnUnknown(entry, where, {"negative", "positive", "stick"});
        if (auto n = entry.find("negative"); n != entry.end()) readSources(*n, where + ".negative", it->negative);
        if (auto p = entry.find("positive"); p != entry.end()) readSources(*p, where + ".positive", it->positive);
        if (auto st = entry.find("stick"); st != entry.end()) {
          std::string stick = st->is_string() ? st->get<std::string>() : std::string();
          // A leading minus reverses the stick: "-lefty" is read as the axis lefty with sign -1.
          // SDL counts stick y downwards, so pushing up then gives a positive value.
          bool flipped = !stick.empty() && stick[0] == '-';
          SDL_GameControllerAxis a = st->is_string() ? SDL_GameControllerGetAxisFromString(stick.c_str() + (flipped ? 1 : 0))
                                                     : SDL_CONTROLLER_AXIS_INVALID;
          // An explicit null unbinds the stick. It is tested before the invalid axis, since null
          // also leaves a at invalid and would otherwise only be warned about.
          if (st->is_null()) it->stick = -1;
          else if (a == SDL_CONTROLLER_AXIS_INVALID) Log::Warning(where + ".stick: unknown controller stick " + st->dump());
          else {
            it->stick = int(a);
            it->stickSign = flipped ? -1.f : 1.f;
          }
        }
      }
  }
  if (auto buttons = doc.find("buttons"); buttons != doc.end()) {
    if (!buttons->is_object()) Log::Warning(path + ": buttons: expected an object of button name to binding");
    else
      for (auto& [name, entry] : buttons->items()) {
        std::string where = path + ": buttons." + name;
        auto it = std::find_if(buttons_.begin(), buttons_.end(), [&name = name](const ButtonBinding& b) { return b.name == name; });
        if (it == buttons_.end()) {
          if (isOverride) {
            Log::Warning(where + ": unknown button (buttons: " + Join(ButtonNames()) + ")");
            continue;
          }
          buttons_.push_back({name, {}});
          it = std::prev(buttons_.end());
        }
        readSources(entry, where, it->sources);
      }
  }
  return true;
}

Input::~Input() {
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

// An unknown name reads as 0, the same as an axis at rest.
float Input::GetAxis(std::string_view name) const {
  if (modal()) return 0.f;
  auto it = frameAxes_.find(name);
  return it == frameAxes_.end() ? 0.f : it->second;
}

// Searches the presses without removing them, so several callers can see the same press until
// EndFrame.
bool Input::GetButtonDown(std::string_view name) const {
  return !modal() && std::find(framePresses_.begin(), framePresses_.end(), name) != framePresses_.end();
}

// Removing the owner first keeps at most one entry per owner and moves an owner that pushes again
// to the end of the list. The latch is set here so that it holds at once, not from the next frame.
void Input::PushModal(const void* owner, const void* uiRoot) {
  PopModal(owner);
  modals_.push_back({owner, uiRoot});
  modalLatched_ = true;
}

// Leaves modalLatched_ alone: BeginFrame recomputes it, so after the last modal closes the latch
// still holds for the rest of the frame. An owner that is not in the list is no error.
void Input::PopModal(const void* owner) {
  std::erase_if(modals_, [owner](const Modal& m) { return m.owner == owner; });
}

// Asks ModalTop instead of modal(), so a modal's owner can still read presses that GetButtonDown
// holds back from the others.
bool Input::GetButtonDownFor(const void* owner, std::string_view name) const {
  if (!ModalTop(owner)) return false;
  return std::find(framePresses_.begin(), framePresses_.end(), name) != framePresses_.end();
}

// Returns a reference to a member, not a copy: BeginFrame rebuilds pointers_, so neither the
// reference to an element nor an iterator may be kept across frames.
const std::vector<Input::Pointer>& Input::PointersFor(const void* owner) const {
  return ModalTop(owner) ? pointers_ : noPointers_;
}

// The value holds until it is set again, so a control that is let go must set 0. It takes part in
// the next BeginFrame, and the entry made here saves that frame an allocation.
void Input::SetVirtualAxis(const std::string& name, float value) {
  virtualAxes_[name] = value;
  frameAxes_.try_emplace(name, 0.f);
}
// Queued by name without a check against the bindings. It becomes visible at the next BeginFrame
// and lasts for that one frame.
void Input::PressVirtualButton(const std::string& name) { pendingPresses_.push_back(name); }

void Input::SetPointer(Vec2 position, bool down) {
  pendingPointerPos_ = position;
  // Compares with the old state, so it must run before pendingPointerDown_ is overwritten. The
  // flag remembers a press even when the release arrives before the next frame.
  if (down && !pendingPointerDown_) pendingClick_ = true;
  pendingPointerDown_ = down;
}

// The first call for a finger creates its entry, and BeginFrame erases it once the finger is up.
// As with the pointer, tapped is worked out from the old t.down before that is replaced.
void Input::SetTouch(long finger, Vec2 position, bool down) {
  Touch& t = touches_[finger];
  t.position = position;
  if (down && !t.down) t.tapped = true;
  t.down = down;
}

// Opposite directions cancel: with a positive and a negative key both held the result is 1 - 1 =
// 0. Tapped keys count too, so a key pressed and released between two frames still moves the axis
// for one frame.
float Input::KeyboardAxis(const AxisBinding& a) const {
  if (keysDown_.empty() && tappedKeys_.empty()) return 0.f;  // no key held: the usual case on a phone
  auto anyDown = [&](const std::vector<int>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return keysDown_.count(k) || tappedKeys_.count(k); });
  };
  return (anyDown(a.positive.keys) ? 1.f : 0.f) - (anyDown(a.negative.keys) ? 1.f : 0.f);
}

// Runs between frames and changes pending state only, so what the getters answer does not shift in
// the middle of a frame.
void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Key repeat from the system is ignored; otherwise holding a key would press its button over
      // and over.
      if (e.key.repeat) break;
      keysDown_.insert(int(e.key.keysym.scancode));
      tappedKeys_.insert(int(e.key.keysym.scancode));
      for (auto& b : buttons_)
        if (Contains(b.sources.keys, int(e.key.keysym.scancode))) pendingPresses_.push_back(b.name);
      break;
    case SDL_KEYUP: keysDown_.erase(int(e.key.keysym.scancode)); break;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button events only for controllers that have been opened. The handle is kept
      // here and closed on removal or in the destructor.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // For a removal, which holds the joystick's instance id, while for an added device it holds
      // a device index, so each handle is asked for its id. The handle is closed in the predicate,
      // before erase drops the last pointer to it.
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
      for (auto& b : buttons_)
        if (Contains(b.sources.buttons, int(e.cbutton.button))) pendingPresses_.push_back(b.name);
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
        pendingClick_ = true;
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
      // The pixel size scales the 0..1 position: x = 0.5 in a window 1280 wide gives 640. When the
      // window is not found, the engine's configured size stands in.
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
  // The clamp keeps the conversion to 16 bits in range: 0.5 becomes 32767, and 2 becomes 65535
  // like 1. Both motors get the same strength.
  auto s = Uint16(std::clamp(strength, 0.f, 1.f) * 65535.f);
  for (void* c : controllers_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), s, s, Uint32(ms));
}

// Call once per frame, after the events are handled and before anything reads input. Presses are
// taken first, then script lines, controllers, axes and pointers, and last the recording, which
// needs the finished values.
void Input::BeginFrame(long frame) {
  modalLatched_ = !modals_.empty();
  // Swapped, not moved: both lists keep their room, so a frame with presses allocates nothing.
  framePresses_.clear();
  framePresses_.swap(pendingPresses_);
  // Plays all lines that are due, including those of frames that were skipped. Script axes stay at
  // their value until a later line changes them, while presses last this one frame. Of several
  // pointer lines due together, the last one counts.
  while (scripted_ && scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame) {
    auto& line = script_[scriptPos_++];
    for (auto& [k, v] : line.axes) scriptAxes_[k] = v;
    framePresses_.insert(framePresses_.end(), line.press.begin(), line.press.end());
    if (line.hasPointer) {
      pendingPointerPos_ = line.pointer;
      pendingPointerDown_ = line.pointerDown;
    }
  }
  // Controllers are read as a state, not as events. Values are reset in place: the maps keep
  // their entries from frame to frame instead of being rebuilt.
  for (auto& [k, v] : controllerAxes_) v = 0.f;
  for (void* c : controllers_) {
    auto* gc = static_cast<SDL_GameController*>(c);
    auto held = [&](const std::vector<int>& buttons) {
      return std::any_of(buttons.begin(), buttons.end(), [&](int b) {
        return SDL_GameControllerGetButton(gc, SDL_GameControllerButton(b)) != 0;
      });
    };
    for (auto& a : axes_) {
      float x = a.stick >= 0 ? a.stickSign * SDL_GameControllerGetAxis(gc, SDL_GameControllerAxis(a.stick)) / 32767.f : 0.f;
      // Raw 8191 / 32767 is just under 0.25 and becomes 0; 8192 is just over and passes unscaled,
      // so the value starts at about 0.25 and not at 0.
      if (std::fabs(x) < 0.25f) x = 0;  // a resting stick never reads exactly zero
      // A held button overrides the stick. The positive side is tested last and wins when both are
      // held, unlike keys, which cancel out.
      if (held(a.negative.buttons)) x = -1;
      if (held(a.positive.buttons)) x = 1;
      float& cur = controllerAxes_[a.name];
      // With several controllers the one pushed furthest drives the axis; on a tie the one opened
      // earlier keeps it.
      if (std::fabs(x) > std::fabs(cur)) cur = x;
    }
  }
  for (auto& [k, v] : frameAxes_) v = 0.f;
  // A resting axis changes nothing (a missing entry reads as 0), so it costs no lookup.
  auto take = [this](const std::string& name, float v) {
    if (v == 0.f) return;
    auto it = frameAxes_.find(name);
    if (it == frameAxes_.end()) it = frameAxes_.emplace(name, 0.f).first;
    // The strongest source wins instead of the sum, so a key at 1 and a stick at 0.5 give 1. Equal
    // strengths keep the earlier source: keyboard, controllers, virtual, script. The clamp also
    // trims a stick at -32768, which divides to slightly below -1.
    if (std::fabs(v) > std::fabs(it->second)) it->second = std::clamp(v, -1.f, 1.f);
  };
  for (auto& a : axes_) take(a.name, KeyboardAxis(a));
  // Only after the keyboard axes are read, or a short tap would be lost; left uncleared, the key
  // would seem held for good.
  tappedKeys_.clear();
  for (auto* src : {&controllerAxes_, &virtualAxes_, &scriptAxes_})
    for (auto& [k, v] : *src) take(k, v);
  Pointer mouse;
  // A click shorter than a frame is pressed and released in the same frame, never lost.
  bool clicked = pendingClick_ && !pendingPointerDown_ && !mouseDown_;
  pendingClick_ = false;
  mouse.pressed = (pendingPointerDown_ && !mouseDown_) || clicked;
  mouse.released = (!pendingPointerDown_ && mouseDown_) || clicked;
  // mouseDown_ is the previous frame's state for the two lines above, so it may be updated only
  // after them.
  mouse.down = mouseDown_ = pendingPointerDown_;
  mouse.position = pendingPointerPos_;
  pointers_.clear();
  // The mouse is entry 0 even when idle; fingers follow it.
  pointers_.push_back(mouse);
  pointer_ = mouse;
  restingPointer_ = Pointer{mouse.position};
  bool firstFinger = true;
  for (auto it = touches_.begin(); it != touches_.end();) {
    Touch& t = it->second;
    // A finger lifted within the frame it touched down still taps.
    bool tapped = t.tapped && !t.down && !t.wasDown;
    // Pressed and released are the edges between wasDown and down. A finger going from down to up
    // is reported once more with released set, then erased below.
    Pointer p{t.position, t.down, (t.down && !t.wasDown) || tapped, (!t.down && t.wasDown) || tapped, it->first};
    t.wasDown = t.down;
    t.tapped = false;
    if (p.down || p.released) {
      pointers_.push_back(p);
      // The single pointer follows the mouse while that is held or just released, otherwise the
      // first finger in the list, so code that knows one pointer works with touch as well.
      if (firstFinger && !mouse.down && !mouse.released) pointer_ = p;
      firstFinger = false;
    }
    it = t.down ? std::next(it) : touches_.erase(it);
  }

  if (record_) {
    nlohmann::json line;
    nlohmann::json axes = nlohmann::json::object();
    for (auto& a : axes_) {
      const std::string& name = a.name;
      // What the devices give, held overlay or not: a replay must hold the same keys.
      auto found = frameAxes_.find(name);
      float v = found == frameAxes_.end() ? 0.f : found->second;
      // The count test makes the first recorded frame write each bound axis, zeros included; after
      // that only changes are written.
      if (!recordedAxes_.count(name) || recordedAxes_[name] != v) {
        axes[name] = v;
        recordedAxes_[name] = v;
      }
    }
    // Moving the mouse with no button held is not recorded, which keeps the file small. A drag
    // writes a line only when the position differs from the last one recorded.
    bool pointerMoved = mouse.pressed || mouse.released || (mouse.down && mouse.position != recordedPointer_);
    if (pointerMoved) recordedPointer_ = mouse.position;
    if (!axes.empty() || !framePresses_.empty() || pointerMoved) {
      line["frame"] = frame;
      if (!axes.empty()) line["axes"] = axes;
      if (pointerMoved) line["pointer"] = {{"x", mouse.position.x}, {"y", mouse.position.y}, {"down", mouse.down}};
      if (!framePresses_.empty()) line["press"] = framePresses_;
      *record_ << line.dump() << "\n";
      // Flushed line by line so that the recording is on file up to the last input even if the
      // program stops abruptly.
      record_->flush();
    }
  }
}

// Presses queued during the frame sit in pendingPresses_ and are not touched; they come up at the
// next BeginFrame.
void Input::EndFrame() { framePresses_.clear(); }

// Parses into local lines and changes members only once the whole file has passed, so a failure
// leaves the script that was loaded before in place. The error names the file and the line, and
// blank lines are counted but skipped.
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
    if (std::string why; !ParseJson(text, j, why)) {
      error = where + "not a JSON object (" + why + ")";
      return false;
    }
    if (!j.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    ScriptLine line;
    // The order of the tests matters: the value is read as a long only once it is known to be an
    // integer. So 0 passes, while -1, 1.5 and "3" are refused.
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long>() < 0) {
      error = where + "\"frame\" must be a whole number from 0";
      return false;
    }
    line.frame = j["frame"].get<long>();
    // BeginFrame walks the lines with one index and stops at the first that is not due, so a line
    // out of order would be held up. Equal frames are allowed and play together.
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
          auto names = AxisNames();
          if (std::find(names.begin(), names.end(), a) == names.end()) {
            error = where + "unknown axis \"" + a + "\" (axes: " + Join(names) + ")";
            return false;
          }
          if (!x.is_number()) {
            error = where + "axis \"" + a + "\" must be a number";
            return false;
          }
          // Clamped as a double before narrowing, so 1e300 becomes 1 and never overflows a float.
          line.axes[a] = float(std::clamp(x.get<double>(), -1.0, 1.0));
        }
      } else if (k == "press") {
        if (!v.is_array()) {
          error = where + "\"press\" must be a list of button names";
          return false;
        }
        auto names = ButtonNames();
        for (auto& b : v) {
          if (!b.is_string() || std::find(names.begin(), names.end(), b.get<std::string>()) == names.end()) {
            error = where + "unknown button " + b.dump() + " (buttons: " + Join(names) + ")";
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
        // A pointer line without "down" means the button is up, so each line of a drag has to
        // repeat "down": true.
        line.pointerDown = v.value("down", false);
      } else {
        error = where + "unknown field \"" + k + "\"";
        return false;
      }
    }
    lines.push_back(std::move(line));
  }
  // The script's axes and presses get their room now, so playing it allocates nothing. An axis
  // at 0 until its first line is the same as one not there yet.
  size_t most = 0, run = 0;
  // Finds the most presses that lines of one frame bring together. Frames 5, 5, 6 with 2, 1 and 1
  // presses give runs of 2, 3 and 1, so most is 3.
  for (size_t i = 0; i < lines.size(); ++i) {
    for (auto& [a, x] : lines[i].axes) scriptAxes_.try_emplace(a, 0.f), frameAxes_.try_emplace(a, 0.f);
    run = (i > 0 && lines[i].frame == lines[i - 1].frame ? run : 0) + lines[i].press.size();
    most = std::max(most, run);
  }
  // Both lists are reserved because BeginFrame swaps them each frame; the extra 8 leave room for
  // live presses on top of the script's.
  framePresses_.reserve(most + 8);
  pendingPresses_.reserve(most + 8);
  script_ = std::move(lines);
  scriptPos_ = 0;
  scripted_ = true;
  return true;
}

bool Input::StartRecording(const std::string& path, std::string& error) {
  // Opened before record_ is replaced, so a path that cannot be written leaves a running recording
  // going.
  auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*out) {
    error = path + ": cannot write the input recording";
    return false;
  }
  record_ = std::move(out);
  // Forgetting the old values makes the new file start with the state of each bound axis instead
  // of depending on the recording before it.
  recordedAxes_.clear();
  return true;
}

// Destroying the stream closes the file, and BeginFrame records nothing while record_ is null.
void Input::StopRecording() { record_.reset(); }

}  // namespace vx
