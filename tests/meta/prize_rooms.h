// The lottery and the chest room of the shipped home scene: arrivals that open them, presses by
// every device, and what the frame draws.
#pragma once
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "meta/home_fixture.h"
#include "platform/render/canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"
#include "support/input_events.h"

namespace prizetest {

// Keeps the interface's sprite and text calls of one frame.
class ScreenRecorder : public vx::Canvas {
 public:
  // One recorded draw. For a text, size holds the letter height twice and not the width of the
  // text.
  struct Call {
    std::string what;  // the sprite's asset or the text
    vx::Vec2 at, size;
    float alpha = 1;
  };
  // Calls are kept in the order in which they were drawn.
  std::vector<Call> sprites, texts;
  // World drawing and plain shapes are dropped, so a sprite or text of the level itself never gets
  // into the counts.
  void DrawLine(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void DrawPolyline(const std::vector<vx::Vec2>&, float, vx::Color, bool) override {}
  void FillCircle(vx::Vec2, float, vx::Color) override {}
  void DrawCircle(vx::Vec2, float, float, vx::Color) override {}
  void FillPolygon(const std::vector<vx::Vec2>&, vx::Color) override {}
  void FillRect(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void FillRoundedRect(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void DrawSprite(const std::string&, vx::Vec2, vx::Vec2, float, bool, bool, vx::Color) override {}
  void DrawText(const std::string&, vx::Vec2, float, vx::Color) override {}
  void ScreenFillRect(vx::Vec2, vx::Vec2, vx::Color) override {}
  void ScreenFillRoundedRect(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void ScreenFillCircle(vx::Vec2, float, vx::Color) override {}
  void ScreenDrawLine(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void ScreenFillPolygon(const std::vector<vx::Vec2>&, vx::Color) override {}
  void ScreenDrawSprite(const std::string& asset, vx::Vec2 at, vx::Vec2 size, vx::Color c) override {
    sprites.push_back({asset, at, size, c.a});
  }
  void ScreenDrawText(const std::string& t, vx::Vec2 at, float h, vx::Color c, int, bool) override {
    texts.push_back({t, at, {h, h}, c.a});
  }
  // No font is measured: each byte counts as 0.6 of the height, so "FREE" at height 20 is 48 wide.
  // Text layout is thus the same on every machine.
  vx::Vec2 ScreenTextSize(const std::string& t, float h, bool) override { return {h * 0.6f * float(t.size()), h}; }
  float PixelSize() const override { return 0.01f; }

  // The asset must match exactly. Sprites fainter than minAlpha are left out, so a lid that has
  // faded away no longer counts even if it is still drawn.
  int CountSprites(const std::string& asset, float minAlpha = 0.05f) const {
    int n = 0;
    for (auto& s : sprites) n += s.what == asset && s.alpha >= minAlpha;
    return n;
  }
  // Compares the whole text of a single draw call, so part of a longer text does not match.
  bool HasText(const std::string& t) const {
    for (auto& s : texts)
      if (s.what == t && s.alpha > 0.05f) return true;
    return false;
  }
};

// WayName uses the value as an index into its list, so both must keep the same order.
enum class Way { Mouse, Touch, Keyboard, Controller, Script };
inline const char* WayName(Way w) {
  const char* n[] = {"mouse", "touch", "keyboard", "controller", "script"};
  return n[int(w)];
}

class PrizeRooms : public HomeFixture {
 protected:
  // Home after winning level 12 with the level shop on: the lottery's arrival.
  void ArriveForLottery(const std::function<void()>& before = {}) {
    StartHome([before] {
      GameConfig::SetLevelUnLock(12);
      GameConfig::SetCurrentLevel(12);
      HomeFlags::Get().isHome = false;
      HomeFlags::Get().isWin = true;
      // No level coins are paid on this arrival, so a change in gold can be put down to the prize.
      HomeFlags::Get().collectedWinGold = 0;
      // Runs last, so a test can override anything set above.
      if (before) before();
    });
  }
  // Home holding chest keys.
  void ArriveWithKeys(int keys, const std::function<void()>& before = {}) {
    StartHome([keys, before] {
      GameConfig::SetLevelUnLock(3);
      GameConfig::SetAvailableKeys(keys);
      if (before) before();
    });
  }

  // Everything the interface draws this frame.
  ScreenRecorder Frame() {
    ScreenRecorder rec;
    // DrawOrder hands out const renderers while Draw is not const, hence the cast.
    for (const vx::Renderer* r : engine->render().DrawOrder(true)) const_cast<vx::Renderer*>(r)->Draw(rec);
    return rec;
  }

  // Looked up on each call, since a scene load replaces the navigator.
  vx::UIFocusNavigator* Focus() { return engine->FindObjectOfType<vx::UIFocusNavigator>(); }
  static vx::Vec2 Centre(vx::GameObject* o) { return vx::UIRect::AreaOf(*o).Center(); }

  // One press of a menu action on a device.
  void PressOn(Way way, const std::string& action) {
    // An action that is not in the table makes at() throw, so a new action needs an entry in both
    // maps.
    static const std::map<std::string, std::string> keys{{"Up", "Up"},         {"Down", "Down"}, {"Left", "Left"},
                                                         {"Right", "Right"},   {"Submit", "Return"},
                                                         {"Back", "Backspace"}};
    static const std::map<std::string, std::string> pad{{"Up", "dpup"},       {"Down", "dpdown"}, {"Left", "dpleft"},
                                                        {"Right", "dpright"}, {"Submit", "a"},    {"Back", "b"}};
    vx::Input& in = engine->input();
    if (way == Way::Keyboard) {
      // The key is held for one whole frame, and the Run at the end lets the engine see the
      // release, so two presses in a row stay separate.
      in.HandleEvent(vxtest::Key(keys.at(action).c_str(), true));
      Run(1.f / 60);
      in.HandleEvent(vxtest::Key(keys.at(action).c_str(), false));
    } else if (way == Way::Controller) {
      in.HandleEvent(vxtest::PadButton(pad.at(action).c_str(), true));
      Run(1.f / 60);
      in.HandleEvent(vxtest::PadButton(pad.at(action).c_str(), false));
    } else {
      // Each press writes a file of its own, named by the counter.
      std::string file = (dir / ("press" + std::to_string(scripts_++) + ".jsonl")).string();
      // The press is set for the coming frame: at frame 120 the script says 121. The temporary
      // stream closes at the end of this statement, so the file is complete before LoadScript
      // reads it.
      std::ofstream(file) << "{\"frame\": " << engine->frame() + 1 << ", \"press\": [\"" << action << "\"]}\n";
      std::string error;
      EXPECT_TRUE(in.LoadScript(file, error)) << error;
      Run(1.f / 60);
    }
    Run(1.f / 60);
  }

  // Moves the focus with the arrows of that device until it holds the button (at most 16 pushes).
  bool Steer(Way way, vx::GameObject* target) {
    auto* want = target->GetComponent<vx::UIButton>();
    vx::UIFocusNavigator* nav = Focus();
    if (!nav || !want) return false;
    for (int i = 0; i < 16 && nav->focused() != want; ++i) {
      // With nothing focused yet, the direction is taken from the middle of the screen.
      vx::Vec2 from = nav->focused() ? Centre(&nav->focused()->gameObject()) : vx::Vec2{640, 360};
      vx::Vec2 d = Centre(target) - from;
      // Pushes along the longer side of the way left and measures again from wherever the focus
      // landed. An offset of (300, -120) gives Right first; after that the shorter side may lead.
      bool horizontal = std::fabs(d.x) > std::fabs(d.y);
      PressOn(way, horizontal ? (d.x > 0 ? "Right" : "Left") : (d.y > 0 ? "Down" : "Up"));  // screen y runs down
    }
    return nav->focused() == want;
  }

  // Presses a shown button by that device, as a player would.
  void PressBy(Way way, const std::string& path) {
    vx::GameObject* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
    vx::Input& in = engine->input();
    vx::Vec2 p = Centre(o);  // the headless window is the reference size
    switch (way) {
      case Way::Mouse:
        // A click needs a press and a release on the same spot, with a frame between them for the
        // interface to see each.
        in.SetPointer(p, true);
        Run(1.f / 60);
        in.SetPointer(p, false);
        Run(1.f / 60);
        break;
      case Way::Touch:
        // Both calls carry the same finger number, so the second one lifts the finger that the
        // first put down.
        in.SetTouch(7, p, true);
        Run(1.f / 60);
        in.SetTouch(7, p, false);
        Run(1.f / 60);
        break;
      default:
        // A failed assert leaves only this function, so the calling test runs on and fails its own
        // checks as well.
        ASSERT_TRUE(Steer(way, o)) << "the " << WayName(way) << " arrows never reach " << path;
        PressOn(way, "Submit");
        break;
    }
  }

  // Goes up with each scripted press and is not reset, so no file name comes up twice in a test.
  int scripts_ = 0;
};

}  // namespace prizetest
