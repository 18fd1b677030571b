// Key bindings come from assets/input/bindings.json, a player's copy overrides them, and the
// README's controls table says what the file says.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/input.h"
#include "platform/object.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/level/game_manager.h"
#include "support/input_events.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

using vxtest::Key;
using vxtest::PadButton;

// What one frame of input reads after the events.
struct Frame {
  // Every axis has an entry here, including those at 0, while pressed holds only the buttons that
  // went down in this frame.
  std::map<std::string, float> axes;
  std::set<std::string> pressed;
};

// Runs one whole frame: events in, BeginFrame, read, EndFrame. A key that is not released stays
// held for later calls, and a call with no events just moves on a frame. The counter is static, so
// frame numbers keep rising across the tests of a process even though each builds its own world.
Frame Read(vx::Input& input, std::initializer_list<SDL_Event> events) {
  static long frame = 0;
  for (auto& e : events) input.HandleEvent(e);
  input.BeginFrame(++frame);
  Frame f;
  for (auto& a : input.AxisNames()) f.axes[a] = input.GetAxis(a);
  for (auto& b : input.ButtonNames())
    if (input.GetButtonDown(b)) f.pressed.insert(b);
  input.EndFrame();
  return f;
}

// The temporary stream closes at the end of the statement, so the file is complete when the caller
// goes on to load it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The `code` spans of a piece of Markdown.
std::vector<std::string> CodeSpans(const std::string& text) {
  // Pairs the backticks from left to right: "`Tab` or `Q`" gives Tab and Q.
  std::vector<std::string> out;
  for (size_t a = text.find('`'); a != std::string::npos; a = text.find('`', a + 1)) {
    size_t b = text.find('`', a + 1);
    // A backtick without a partner ends the scan; the spans found so far are kept.
    if (b == std::string::npos) break;
    out.push_back(text.substr(a + 1, b - a - 1));
    // Moves on to the closing backtick so that the next search starts after it. Otherwise that
    // backtick would open a span of its own, and "`Tab` or `Q`" would also give " or ".
    a = b;
  }
  return out;
}

// The events all arrive before one frame is read. Both expectations are exact, so an axis or
// button that is not listed must not react.
struct Drive {
  const char* name;
  std::vector<SDL_Event> events;
  std::map<std::string, float> axes;  // the axes that are not 0
  std::set<std::string> pressed;
};

// A key tapped between two frames (down and up before the frame reads them) moves its axis for
// that one frame and presses its button once.
TEST(InputBindings, AKeyTapShorterThanAFrameStillCounts) {
  vxtest::TestWorld world;
  vx::Input& input = world.engine.input();
  // Both events are handed over before BeginFrame, so the key is already up again when the frame
  // reads it.
  Frame f = Read(input, {Key("Up", true), Key("Up", false)});
  EXPECT_EQ(f.axes["Jump"], 1);
  f = Read(input, {});
  EXPECT_EQ(f.axes["Jump"], 0);
  f = Read(input, {Key("Escape", true), Key("Escape", false)});
  // Comparing the whole set also shows that Escape presses nothing besides Pause.
  EXPECT_EQ(f.pressed, std::set<std::string>{"Pause"});
}

TEST(InputBindings, TheShippedBindingsDriveTheAxesAndButtons) {
  const Drive cases[] = {
      {"left arrow (also the menu focus)", {Key("Left", true)}, {{"Horizontal", -1}}, {"Left"}},
      {"A", {Key("A", true)}, {{"Horizontal", -1}}, {}},
      {"right arrow", {Key("Right", true)}, {{"Horizontal", 1}}, {"Right"}},
      {"D", {Key("D", true)}, {{"Horizontal", 1}}, {}},
      {"left and right cancel", {Key("Left", true), Key("D", true)}, {}, {"Left"}},
      {"up", {Key("Up", true)}, {{"Jump", 1}}, {"Up"}},
      {"down arrow moves only the menu focus", {Key("Down", true)}, {}, {"Down"}},
      {"keypad enter", {Key("Keypad Enter", true)}, {}, {"Submit"}},
      {"W", {Key("W", true)}, {{"Jump", 1}}, {}},
      {"space while running also confirms", {Key("Space", true), Key("Right", true)}, {{"Horizontal", 1}, {"Jump", 1}},
       {"Right", "Submit"}},
      {"tab", {Key("Tab", true)}, {}, {"Swap"}},
      {"escape", {Key("Escape", true)}, {}, {"Pause"}},
      {"R", {Key("R", true)}, {}, {"Replay"}},
      {"return", {Key("Return", true)}, {}, {"Submit"}},
      {"backspace", {Key("Backspace", true)}, {}, {"Back"}},
      {"controller x", {PadButton("x")}, {}, {"Swap"}},
      {"controller y", {PadButton("y")}, {}, {"Swap"}},
      {"right shoulder", {PadButton("rightshoulder")}, {}, {"Swap"}},
      {"controller start", {PadButton("start")}, {}, {"Pause"}},
      {"Z zooms the camera out", {Key("Z", true)}, {}, {"Zoom"}},
      {"left shoulder too", {PadButton("leftshoulder")}, {}, {"Zoom"}},
      {"J pans left", {Key("J", true)}, {{"PanHorizontal", -1}}, {}},
      {"L pans right", {Key("L", true)}, {{"PanHorizontal", 1}}, {}},
      {"I pans up", {Key("I", true)}, {{"PanVertical", 1}}, {}},
      {"K pans down", {Key("K", true)}, {{"PanVertical", -1}}, {}},
      {"controller back", {PadButton("back")}, {}, {"Back"}},
      {"controller b", {PadButton("b")}, {}, {"Back"}},
      // The pad's axes come from the device's state, not its events; its presses from the events.
      {"controller a confirms", {PadButton("a")}, {}, {"Submit"}},
      {"d-pad left moves the menu focus", {PadButton("dpleft")}, {}, {"Left"}},
      {"an unbound key", {Key("F3", true)}, {}, {}},
  };
  // The rows never release their keys, so each gets a world of its own.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TestWorld world;
    vx::Input& input = world.engine.input();
    // Both name lists are compared as vectors, so their order counts as well as their content.
    EXPECT_EQ(input.AxisNames(), (std::vector<std::string>{"Horizontal", "Jump", "PanHorizontal", "PanVertical"}));
    EXPECT_EQ(input.ButtonNames(), (std::vector<std::string>{"Swap", "Zoom", "Pause", "Replay", "Skip", "Back", "Submit",
                                                             "Up", "Down", "Left", "Right"}));
    Frame f;
    // Read takes an initializer_list, which cannot be made from a vector, so the events are fed in
    // here and the empty Read opens the frame that sees them.
    for (auto& e : c.events) input.HandleEvent(e);
    f = Read(input, {});
    // Zeros are dropped so that a row names only the axes that move. Left and D together add up to
    // -1 + 1 = 0, which is why that row expects an empty map.
    std::map<std::string, float> nonZero;
    for (auto& [k, v] : f.axes)
      if (v != 0) nonZero[k] = v;
    EXPECT_EQ(nonZero, c.axes);
    EXPECT_EQ(f.pressed, c.pressed);
    // A press is one frame long; a held key keeps its axis.
    Frame next = Read(input, {});
    EXPECT_TRUE(next.pressed.empty());
    for (auto& [k, v] : c.axes) EXPECT_EQ(next.axes[k], v) << k;
  }
}

TEST(InputBindings, KeysSteerAndSwapTheHeroesOfTheShippedLevel) {
  vxtest::TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
  world.Seconds(2.5f);  // the entrance
  auto* fire = FireController::Instance();
  ASSERT_TRUE(GameManager::Instance()->fire);
  // Measured once the entrance is over, so only the movement made with the key counts.
  float x0 = fire->transform().position().x;
  world.engine.input().HandleEvent(Key("D", true));
  world.Seconds(0.5f);
  world.engine.input().HandleEvent(Key("D", false));
  EXPECT_GT(fire->transform().position().x, x0 + 0.5f);
  world.engine.input().HandleEvent(Key("Tab", true));
  // Tab gets a frame while down and another after its release, so the swap has been handled when
  // the flag is read.
  world.Frames(1);
  world.engine.input().HandleEvent(Key("Tab", false));
  world.Frames(1);
  EXPECT_FALSE(GameManager::Instance()->fire);
}

// An override replaces single lists, not whole actions. Here the keys of Swap and the positive
// keys of Jump are replaced, while the controller buttons of Swap and the whole Horizontal axis
// stay as shipped.
TEST(InputBindings, APlayersCopyReplacesTheFieldsItGivesAndKeepsTheRest) {
  vxtest::TempDir dir;
  Write(dir / "bindings.json", R"({"axes": {"Jump": {"positive": {"keys": ["K"]}}},
                                   "buttons": {"Swap": {"keys": ["Q", "E"]}}})");
  vxtest::TestWorld world;
  vx::Input& input = world.engine.input();
  vx::LogCapture log;
  input.LoadBindingsOverride(dir / "bindings.json");
  EXPECT_TRUE(log.Lines().empty());
  // Keys are not released between these reads, so E and then the controller button must press Swap
  // while Q is still held.
  EXPECT_EQ(Read(input, {Key("Q", true)}).pressed, std::set<std::string>{"Swap"});
  EXPECT_EQ(Read(input, {Key("E", true)}).pressed, std::set<std::string>{"Swap"});
  EXPECT_TRUE(Read(input, {Key("Tab", true)}).pressed.empty());
  // The controller buttons of Swap were not named, so they stay.
  EXPECT_EQ(Read(input, {PadButton("x")}).pressed, std::set<std::string>{"Swap"});
  // Lets go of the held keys before the axes are checked.
  Read(input, {Key("Q", false), Key("E", false), Key("Tab", false)});
  EXPECT_EQ(Read(input, {Key("Up", true)}).axes["Jump"], 0);
  // In the shipped bindings K also pans the camera down; only the Jump axis is looked at here.
  EXPECT_EQ(Read(input, {Key("K", true)}).axes["Jump"], 1);
  EXPECT_EQ(Read(input, {Key("Left", true)}).axes["Horizontal"], -1);  // untouched
  // No copy at all is the usual case and says nothing.
  input.LoadBindingsOverride(dir / "none.json");
  EXPECT_TRUE(log.Lines().empty());
}

// One faulty override and what must survive it. The key and notKey fields show whether the copy's
// list or the game's own is in force for Swap.
struct BadCopy {
  const char* name;
  const char* text;
  const char* warning;  // part of the one warning line, after the file name
  const char* key;      // still swaps
  const char* notKey;   // no longer swaps ("" for none)
};

TEST(InputBindings, ABadEntryInAPlayersCopyIsOneWarningNamingFileAndKeyAndTheRestApplies) {
  // A list with at least one good entry replaces the game's list, and a list with none leaves it
  // alone: ["Q", "Tabb"] makes Q swap and Tab stop, while ["Tabb"] keeps Tab. A fault in one place
  // does not hold back good entries elsewhere, so the unknown Swop button still lets E through for
  // Swap.
  const BadCopy cases[] = {
      {"unknown key among good ones", R"({"buttons": {"Swap": {"keys": ["Q", "Tabb"]}}})",
       R"(: buttons.Swap.keys[1]: unknown key "Tabb")", "Q", "Tab"},
      {"only an unknown key keeps the game's keys", R"({"buttons": {"Swap": {"keys": ["Tabb"]}}})",
       R"(: buttons.Swap.keys[0]: unknown key "Tabb")", "Tab", ""},
      {"unknown button", R"({"buttons": {"Swop": {"keys": ["Q"]}, "Swap": {"keys": ["E"]}}})",
       ": buttons.Swop: unknown button (buttons: Swap, Zoom, Pause, Replay, Skip, Back, Submit, Up, Down, Left, Right)", "E", "Q"},
      {"unknown controller button", R"({"buttons": {"Swap": {"buttons": ["z"], "keys": ["E"]}}})",
       R"(: buttons.Swap.buttons[0]: unknown controller button "z")", "E", "Tab"},
      {"unknown field", R"({"buttons": {"Swap": {"key": ["Q"]}}})", R"(: buttons.Swap: unknown field "key")", "Tab",
       "Q"},
      {"not a list", R"({"buttons": {"Swap": {"keys": "Q"}}})", ": buttons.Swap.keys: expected a list of key names",
       "Tab", "Q"},
      {"unknown axis", R"({"axes": {"Vertical": {}}, "buttons": {"Swap": {"keys": ["Q"]}}})",
       ": axes.Vertical: unknown axis (axes: Horizontal, Jump, PanHorizontal, PanVertical)", "Q", "Tab"},
      {"unknown stick", R"({"axes": {"Horizontal": {"stick": "leftz"}}})",
       R"(: axes.Horizontal.stick: unknown controller stick "leftz")", "Tab", ""},
      {"malformed", R"({"buttons": {"Swap": )", ": malformed JSON", "Tab", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TempDir dir;
    std::string file = dir / "bindings.json";
    Write(file, c.text);
    vxtest::TestWorld world;
    vx::Input& input = world.engine.input();
    // Started after the world is up, so the single line expected below comes from loading the
    // copy.
    vx::LogCapture log;
    input.LoadBindingsOverride(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, vx::LogLevel::Warning);
    // rfind with position 0 matches only at the start, so this is a prefix test: the line must
    // open with the file path and the warning, and may go on after that.
    EXPECT_EQ(log.Lines()[0].text.rfind(file + c.warning, 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(Read(input, {Key(c.key, true)}).pressed, std::set<std::string>{"Swap"});
    // Released first, so that a press in the next read can only come from notKey.
    Read(input, {Key(c.key, false)});
    // An empty string starts with its terminator, so rows without a notKey skip this check.
    if (*c.notKey) {
      EXPECT_TRUE(Read(input, {Key(c.notKey, true)}).pressed.empty());
    }
  }
}

// The shipped file is held to a stricter rule than a player's copy: malformed JSON is an error,
// not a warning, and LoadBindings returns false.
TEST(InputBindings, AMalformedShippedFileIsOneErrorAndAMissingOneMeansNoBindings) {
  vxtest::TempDir dir;
  Write(dir / "bindings.json", R"({"axes": )");
  vxtest::TestWorld world;
  vx::Input& input = world.engine.input();
  vx::LogCapture log;
  EXPECT_FALSE(input.LoadBindings(dir / "bindings.json"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, vx::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text.rfind(dir / "bindings.json: malformed JSON", 0), 0u) << log.Lines()[0].text;
  // The bindings the world started with do not survive the failed load, so Tab presses nothing
  // either.
  EXPECT_TRUE(input.ButtonNames().empty());
  EXPECT_TRUE(Read(input, {Key("Tab", true)}).pressed.empty());
  // Emptied so that the next check sees only what the missing file causes, which is no line at
  // all.
  log.Clear();
  EXPECT_FALSE(input.LoadBindings(dir / "none.json"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(input.AxisNames().empty());
}

// Runs the built program as a child process, which covers the path from the --data-dir option to
// the bindings, not just the loading call.
TEST(InputBindings, TheProgramReadsThePlayersCopyFromItsDataFolder) {
  vxtest::TempDir dir;
  Write(dir / "bindings.json", R"({"buttons": {"Swap": {"keys": ["Tabb"]}}})");
  std::string err = dir / "stderr.txt";
  // popen hands back only standard output, which carries the JSON report. Standard error goes to a
  // file so that the warnings can be searched apart from it.
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --frames 2 --scene Home --data-dir " + dir.path.string() +
                    " --report 2>" + err;
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  // Reads to the end of the output before pclose. Closing early could leave the child writing to a
  // broken pipe and spoil its exit status.
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  int status = pclose(p);
  // The exit code means something only if the child ended by itself, so this is asserted before
  // WEXITSTATUS is used.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(err);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The / binds tighter than the +, so the path is joined first and the message is added to it.
  std::string line = dir / "bindings.json" + R"(: buttons.Swap.keys[0]: unknown key "Tabb")";
  size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << text;
  // Searching again from one past the first match finds a second copy of the line if there is one.
  EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "said once";
  // At least 1 and not exactly 1, so other warnings of the run do not fail the test.
  EXPECT_GE(json::parse(out).at("warnings").get<int>(), 1);
}

// The README's controls table names, in backticks, each action of the file with its keys and
// controller buttons; it must list exactly what the file binds.
TEST(InputBindings, TheReadmeControlsTableMatchesTheShippedFile) {
  std::ifstream readme(std::string(VEXLOR_SOURCE_ASSETS) + "/../README.md");
  std::ifstream file(std::string(VEXLOR_SOURCE_ASSETS) + "/input/bindings.json");
  ASSERT_TRUE(readme && file);
  json bindings = json::parse(file);
  // Maps each action to one set with its keys, controller buttons and stick together. The order of
  // names, the table column they stand in and the side of an axis therefore make no difference to
  // the comparison.
  std::map<std::string, std::set<std::string>> fromFile;
  auto names = [](const json& sources, std::set<std::string>& out) {
    for (const char* k : {"keys", "buttons"})
      if (sources.contains(k))
        for (auto& n : sources[k]) out.insert(n.get<std::string>());
  };
  for (auto& [axis, b] : bindings["axes"].items()) {
    // Indexing creates the entry even if no names follow, so an action without any source must
    // still have its row in the README.
    auto& s = fromFile[axis];
    for (const char* side : {"negative", "positive"})
      if (b.contains(side)) names(b[side], s);
    if (b.contains("stick")) s.insert(b["stick"].get<std::string>());
  }
  for (auto& [button, b] : bindings["buttons"].items()) names(b, fromFile[button]);

  std::map<std::string, std::set<std::string>> fromReadme;
  std::string line;
  bool inTable = false;
  while (std::getline(readme, line)) {
    // The table is looked for between this heading and the next one of the same level. A "### "
    // heading does not end the section, because its third character is not a space.
    if (line == "## Controls") inTable = true;
    else if (inTable && line.rfind("## ", 0) == 0) break;
    // A separator row written as "|---|" is dropped here for want of the space. One written with
    // spaces gets past, but has no code span and is dropped further down.
    if (!inTable || line.rfind("| ", 0) != 0) continue;
    // | Action (`Name`) | keys | controller buttons |
    std::vector<std::string> cells;
    // Cutting the leading pipe makes the action cell number 0. "| Swap (`Swap`) | `Tab` | `x` |"
    // splits into three cells, as nothing follows the last pipe.
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    auto action = CodeSpans(cells[0]);
    if (action.empty()) continue;  // rows of the window, not of the bindings
    // The first code span of the action cell is the name to match. Rows that repeat a name add to
    // the same set.
    auto& s = fromReadme[action[0]];
    for (size_t i = 1; i < cells.size(); ++i)
      for (auto& n : CodeSpans(cells[i])) s.insert(n);
  }
  // Equal maps mean agreement both ways: a binding absent from the README fails, and so does a
  // README entry the file does not bind.
  EXPECT_EQ(fromReadme, fromFile);
}

TEST(InputBindings, ScriptsPressTheMenuButtons) {
  vxtest::TempDir dir;
  Write(dir / "menu.jsonl", "{\"frame\": 1, \"press\": [\"Down\", \"Submit\"]}\n");
  vxtest::TestWorld world;
  vx::Input& input = world.engine.input();
  std::string error;
  ASSERT_TRUE(input.LoadScript(dir / "menu.jsonl", error)) << error;
  // No SDL event is passed in, so both presses can only come from the script.
  EXPECT_EQ(Read(input, {}).pressed, (std::set<std::string>{"Down", "Submit"}));
}

}  // namespace
