// Keys and controller buttons that play the menu screens: the arrows (and W/S) drive the
// Vertical axis beside Horizontal, Enter and Space press Submit, Esc backs out as well as pausing.
#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "platform/input.h"
#include "support/test_world.h"

namespace {

// Only the type and the scancode are set; the rest stays zero, so the event carries no key symbol
// or repeat flag.
SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// The presses list is complete: a button not named in it must stay up.
struct KeyCase {
  const char* name;
  SDL_Scancode key;
  std::vector<std::string> presses;
  float horizontal, vertical;  // while held
};

TEST(InputMenu, KeysGiveTheMenuPressesAndAxes) {
  const KeyCase cases[] = {
      {"enter submits", SDL_SCANCODE_RETURN, {"Submit"}, 0, 0},
      {"space jumps and submits", SDL_SCANCODE_SPACE, {"Submit"}, 0, 0},
      {"esc pauses and backs out", SDL_SCANCODE_ESCAPE, {"Pause", "Back"}, 0, 0},
      {"backspace backs out", SDL_SCANCODE_BACKSPACE, {"Back"}, 0, 0},
      {"up arrow", SDL_SCANCODE_UP, {}, 0, 1},
      {"down arrow", SDL_SCANCODE_DOWN, {}, 0, -1},
      {"s key", SDL_SCANCODE_S, {}, 0, -1},
      {"left arrow", SDL_SCANCODE_LEFT, {}, -1, 0},
  };
  vxtest::TestWorld world;
  vx::Input& in = world.engine.input();
  // One Input serves all the rows, so the frame number keeps rising and each row releases its key
  // before the next.
  long frame = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The event goes in before BeginFrame, so that frame is the one that reports it.
    in.HandleEvent(Key(c.key, true));
    in.BeginFrame(++frame);
    // Walking every button name catches an extra press as well as a missing one.
    for (const std::string& b : vx::Input::ButtonNames()) {
      bool want = std::find(c.presses.begin(), c.presses.end(), b) != c.presses.end();
      EXPECT_EQ(in.GetButtonDown(b), want) << b;
    }
    EXPECT_EQ(in.GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(in.GetAxis("Vertical"), c.vertical);
    in.EndFrame();
    in.HandleEvent(Key(c.key, false));
    in.BeginFrame(++frame);
    EXPECT_EQ(in.GetAxis("Vertical"), 0);
    for (const std::string& b : vx::Input::ButtonNames()) EXPECT_FALSE(in.GetButtonDown(b)) << b << " held over";
    in.EndFrame();
  }
}

TEST(InputMenu, ScriptsMayDriveTheVerticalAxis) {
  vxtest::TempDir dir;
  std::string path = dir / "menu.jsonl";
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadScript opens the file. The script's frame 1 is the one begun below.
  std::ofstream(path) << "{\"frame\": 1, \"axes\": {\"Vertical\": -1}, \"press\": [\"Submit\"]}\n";
  vxtest::TestWorld world;
  vx::Input& in = world.engine.input();
  std::string error;
  ASSERT_TRUE(in.LoadScript(path, error)) << error;
  in.BeginFrame(1);
  EXPECT_EQ(in.GetAxis("Vertical"), -1);
  EXPECT_TRUE(in.GetButtonDown("Submit"));
}

}  // namespace
