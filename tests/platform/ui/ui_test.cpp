/*
 * Runs the interface widgets inside a real engine and checks their layout, draw order, input
 * handling, animation and loading from scene files. Most tests build a small tree under one
 * canvas, set the pointer or a touch, tick the engine and then read the widgets, because input
 * takes effect in the tick and not in the call that sets it. Where the drawing itself matters, a
 * widget draws into a canvas that records its calls. Positions are reference pixels on a 1280 by
 * 720 screen, with y growing downwards. Time::timeScale is shared by all engines, so a test that
 * stops time sets it back to 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/tween.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"

namespace {

// Records the screen-space calls, so a test can see what a widget drew.
class RecordingCanvas : public vx::Canvas {
 public:
  // One recorded call; the fields are reused by kind. Text keeps its anchor in position and its
  // height in both parts of size, a sprite keeps its asset name in text, and a polygon keeps just
  // its first point and no size.
  struct Call {
    std::string what;
    vx::Vec2 position, size;
    vx::Color color;
    std::string text;
  };
  std::vector<Call> calls;
  // World-space drawing, screen circles and screen lines leave no record, so calls.size() counts
  // just rects, rounded rects, polygons, sprites and text.
  void DrawLine(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void DrawPolyline(const std::vector<vx::Vec2>&, float, vx::Color, bool) override {}
  void FillCircle(vx::Vec2, float, vx::Color) override {}
  void DrawCircle(vx::Vec2, float, float, vx::Color) override {}
  void FillPolygon(const std::vector<vx::Vec2>&, vx::Color) override {}
  void FillRect(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void FillRoundedRect(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void DrawSprite(const std::string&, vx::Vec2, vx::Vec2, float, bool, bool, vx::Color) override {}
  void DrawText(const std::string&, vx::Vec2, float, vx::Color) override {}
  void ScreenFillRect(vx::Vec2 p, vx::Vec2 s, vx::Color c) override { calls.push_back({"rect", p, s, c, ""}); }
  void ScreenFillRoundedRect(vx::Vec2 p, vx::Vec2 s, float, vx::Color c) override {
    calls.push_back({"rounded", p, s, c, ""});
  }
  void ScreenFillCircle(vx::Vec2, float, vx::Color) override {}
  void ScreenDrawLine(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void ScreenFillPolygon(const std::vector<vx::Vec2>& pts, vx::Color c) override {
    calls.push_back({"polygon", pts.front(), {}, c, ""});
  }
  void ScreenDrawSprite(const std::string& a, vx::Vec2 p, vx::Vec2 s, vx::Color c) override {
    calls.push_back({"sprite", p, s, c, a});
  }
  void ScreenDrawText(const std::string& t, vx::Vec2 anchor, float h, vx::Color c, int, bool) override {
    calls.push_back({"text", anchor, {h, h}, c, t});
  }
  // A fixed 0.6 of the height per character makes widths predictable without a font: five
  // characters at height 40 measure 120.
  vx::Vec2 ScreenTextSize(const std::string& t, float h, bool) override { return {h * 0.6f * float(t.size()), h}; }
  float PixelSize() const override { return 0.01f; }
};

class UITest : public ::testing::Test {
 protected:
  // The options reach the engine before the canvas object is created, which lets a derived fixture
  // choose another window size for the same setup.
  explicit UITest(vx::EngineOptions options = {}) : engine(options) {
    canvasObject = engine.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<vx::UICanvas>();
  }
  vx::Engine engine;
  vx::GameObject* canvasObject;
  vx::UICanvas* canvas;

  // With both anchors at the parent's top left corner, the anchored position is an offset from
  // that corner. The pivot is left at its default, the middle, so the offset places the centre of
  // the rect.
  vx::UIRect* Rect(vx::GameObject* o, vx::Vec2 center, vx::Vec2 size) {
    auto* r = o->AddComponent<vx::UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = center;
    r->sizeDelta = size;
    return r;
  }
  // Without a parent the panel goes straight under the canvas. With one, center is local to that
  // parent: {250, 250} in a 500 by 300 popup is its lower middle, not a screen position.
  vx::GameObject* Panel(const std::string& name, vx::Vec2 center, vx::Vec2 size, vx::GameObject* parent = nullptr) {
    vx::GameObject* o = engine.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    Rect(o, center, size);
    o->AddComponent<vx::UIImage>();
    return o;
  }
  // The listener keeps the raw counter pointer, so the counter must stay alive for as long as the
  // button can still be clicked.
  vx::UIButton* Button(const std::string& name, vx::Vec2 center, int* clicks, vx::GameObject* parent = nullptr) {
    vx::GameObject* o = Panel(name, center, {200, 80}, parent);
    auto* b = o->AddComponent<vx::UIButton>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Pointer(vx::Vec2 p, bool down) {
    engine.input().SetPointer(p, down);
    engine.Tick(1.f / 60);
  }
  // Press and release get a frame each, so a tap always moves the engine on by two frames. Tests
  // rely on that to let field changes show as well.
  void Tap(vx::Vec2 p) {
    Pointer(p, true);
    Pointer(p, false);
  }
};

// The anchors span a part of the parent, sizeDelta is added to that span, and anchoredPosition
// places the pivot point of the result.
struct RectCase {
  const char* name;
  vx::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  vx::Vec2 expectedTopLeft, expectedSize;
};

TEST_F(UITest, AnchorsAndSizesGiveTheScreenRect) {
  // Worked out on 1280 by 720: the bottom right case puts its right edge at 1280 - 10 and its left
  // at 1170, its top at 720 - 10 - 50 = 660. The stretched case spans the whole screen less 40,
  // giving 1240 by 680 with a margin of 20 on each side.
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {540, 310}, {200, 100}},
      {"top left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30}, {100, 50}},
      {"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660}, {100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20}, {1240, 680}},
      {"top bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 90}, {0, 10}, {1280, 90}},
  };
  vx::GameObject* o = engine.CreateObject("Item", &canvasObject->transform());
  auto* r = o->AddComponent<vx::UIRect>();
  // One item is reused for all cases with no tick between them, so ScreenRect has to answer from
  // the fields as they stand at the call.
  for (const auto& c : cases) {
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    vx::UIArea a = r->ScreenRect();
    EXPECT_NEAR(a.position.x, c.expectedTopLeft.x, 1e-3f) << c.name;
    EXPECT_NEAR(a.position.y, c.expectedTopLeft.y, 1e-3f) << c.name;
    EXPECT_NEAR(a.size.x, c.expectedSize.x, 1e-3f) << c.name;
    EXPECT_NEAR(a.size.y, c.expectedSize.y, 1e-3f) << c.name;
  }
}

TEST_F(UITest, ChildrenNestAndScaleWithTheirParent) {
  // The popup spans 440 to 840 across and 260 to 460 down, so a child pinned by its own top right
  // corner ends at x 840 and starts at y 260.
  vx::GameObject* parent = Panel("Popup", {640, 360}, {400, 200});
  vx::GameObject* child = engine.CreateObject("Close", &parent->transform());
  auto* r = child->AddComponent<vx::UIRect>();
  r->anchorMin = r->anchorMax = {1, 0};  // top right corner of the popup
  r->pivot = {1, 0};
  r->sizeDelta = {40, 40};
  vx::UIArea a = r->ScreenRect();
  EXPECT_FLOAT_EQ(a.position.x, 840 - 40);
  EXPECT_FLOAT_EQ(a.position.y, 260);
  parent->transform().SetLocalScale({0.5f, 0.5f});  // scales about the popup's centre
  // At half scale the popup reaches 100 to the right of 640 and 50 above 360, which moves its
  // corner to (740, 310). The child shrinks with it, from 40 to 20, so its left edge is at 720.
  a = r->ScreenRect();
  EXPECT_FLOAT_EQ(a.position.x, 740 - 20);
  EXPECT_FLOAT_EQ(a.position.y, 310);
  EXPECT_FLOAT_EQ(a.size.x, 20);
}

TEST_F(UITest, ClickInsideFiresOnce) {
  int clicks = 0;
  Button("Play", {640, 360}, &clicks);
  engine.Tick(1.f / 60);
  Pointer({650, 370}, true);
  Pointer({650, 370}, true);  // held for a while
  EXPECT_EQ(clicks, 0);
  // The release may land on another point than the press as long as it is still inside the button,
  // which spans 540 to 740 and 320 to 400. The second frame with the pointer up must not click
  // again.
  Pointer({660, 365}, false);
  Pointer({660, 365}, false);
  EXPECT_EQ(clicks, 1);
}

// A click or a finger tap that goes down and up between two frames still presses, once.
TEST_F(UITest, AClickOrTapShorterThanAFrameStillClicksOnce) {
  int clicks = 0;
  Button("Resume", {640, 360}, &clicks);
  engine.Tick(1.f / 60);
  // Both changes arrive before the tick, so the pointer is already up when the frame runs. Looking
  // at the final state alone would miss the press.
  engine.input().SetPointer({640, 360}, true);
  engine.input().SetPointer({640, 360}, false);
  engine.Tick(1.f / 60);
  EXPECT_EQ(clicks, 1);
  engine.input().SetTouch(7, {640, 360}, true);
  engine.input().SetTouch(7, {640, 360}, false);
  engine.Tick(1.f / 60);
  EXPECT_EQ(clicks, 2);
  // A further frame without input shows that the short tap is used up and not replayed.
  engine.Tick(1.f / 60);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UITest, TwoFingersHoldTwoButtonsAtOnce) {
  int left = 0, right = 0;
  auto* a = Button("Pad", {200, 600}, &left);
  auto* b = Button("Jump", {1100, 600}, &right);
  engine.Tick(1.f / 60);
  // On a headless run the window is the reference resolution, so window and reference pixels agree.
  engine.input().SetTouch(1, {200, 600}, true);
  engine.Tick(1.f / 60);
  engine.input().SetTouch(2, {1100, 600}, true);
  engine.Tick(1.f / 60);
  EXPECT_TRUE(a->isPressed());
  EXPECT_TRUE(b->isPressed());
  // Lifting one finger clicks the button under it and leaves the other finger's press alone, so
  // presses have to be tracked per pointer id.
  engine.input().SetTouch(2, {1100, 600}, false);
  engine.Tick(1.f / 60);
  EXPECT_TRUE(a->isPressed());  // the other finger still holds its button
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(right, 1);
  engine.input().SetTouch(1, {200, 600}, false);
  engine.Tick(1.f / 60);
  EXPECT_EQ(left, 1);
  engine.Tick(1.f / 60);
  EXPECT_EQ(engine.input().pointers().size(), 1u);  // a lifted finger is gone a frame later: only the mouse
}

TEST_F(UITest, PressMustStartAndEndInside) {
  int clicks = 0;
  Button("Play", {640, 360}, &clicks);
  engine.Tick(1.f / 60);
  // The pointer goes down off the button and slides onto it while held. Arriving with the pointer
  // already down must not count as a press, or dragging across the screen would set off buttons.
  Pointer({100, 100}, true);  // starts outside
  Pointer({640, 360}, true);
  Pointer({640, 360}, false);
  EXPECT_EQ(clicks, 0);
  Pointer({640, 360}, true);  // starts inside, slides off
  Pointer({100, 100}, true);
  Pointer({100, 100}, false);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, ButtonShowsPressedAndDisabledLooks) {
  int clicks = 0;
  auto* b = Button("Play", {640, 360}, &clicks);
  auto* img = b->GetComponent<vx::UIImage>();
  engine.Tick(1.f / 60);
  vx::Color normal = img->color;
  Pointer({640, 360}, true);
  EXPECT_TRUE(b->isPressed());
  // The pressed look is a darker tint written into the image's own colour, so the sum of the
  // channels falls. The lower edge shrinks too, below the resting depth the button keeps in its
  // own lowerEdge.
  EXPECT_LT(img->color.r + img->color.g + img->color.b, normal.r + normal.g + normal.b);
  EXPECT_LT(img->lowerEdge, b->lowerEdge);
  Pointer({100, 100}, true);  // held but off the button
  EXPECT_FALSE(b->isPressed());
  Pointer({100, 100}, false);
  b->interactable = false;
  // The tap does two jobs here: it shows that a disabled button ignores input, and its frames let
  // the button put the disabled colour on the image.
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(img->color, b->disabledColor);
}

// Buttons keep the canvas groups above them between changes of the tree; every way a group can
// come, go or switch must still reach the tap and the tint, however deep the button sits.
TEST_F(UITest, CanvasGroupsAboveAButtonDecideWhetherItTakesTaps) {
  for (int depth : {1, 6}) {  // 6 panels: more groups than a button keeps at hand
    SCOPED_TRACE(depth);
    std::vector<vx::GameObject*> panels;
    // Each panel fills its parent exactly, so (640, 360) stays the middle of the screen at every
    // level and the same tap hits the button at both depths.
    for (int i = 0; i < depth; ++i)
      panels.push_back(Panel("Level" + std::to_string(i), {640, 360}, {1280, 720}, i ? panels.back() : nullptr));
    for (auto* p : panels) p->AddComponent<vx::UICanvasGroup>();
    int clicks = 0;
    auto* b = Button("Go", {640, 360}, &clicks, panels.back());
    auto* img = b->GetComponent<vx::UIImage>();
    auto* outer = panels.front()->GetComponent<vx::UICanvasGroup>();
    // Compares the counter before and after one tap, so each step stands alone and does not depend
    // on how many taps counted earlier.
    auto tapCounts = [&] {
      int before = clicks;
      Tap({640, 360});
      return clicks > before;
    };
    EXPECT_TRUE(tapCounts());
    outer->interactable = false;  // a plain field: read every time
    EXPECT_FALSE(tapCounts());
    EXPECT_EQ(img->color, b->disabledColor);
    // A disabled group has no say, even though its interactable field is still false; enabling it
    // again brings the block back.
    outer->SetEnabled(false);
    EXPECT_TRUE(tapCounts());
    outer->SetEnabled(true);
    EXPECT_FALSE(tapCounts());
    engine.Destroy(outer);
    engine.Tick(1.f / 60);
    EXPECT_TRUE(tapCounts());
    // A group added later, and the button moved under another panel's group.
    auto* late = b->gameObject().AddComponent<vx::UICanvasGroup>();
    late->interactable = false;
    EXPECT_FALSE(tapCounts());
    engine.Destroy(late);
    // The new panel has no group yet, so moving the button there frees it from its old ones. It is
    // also the canvas's last child, so the old panels do not cover the button.
    vx::GameObject* other = Panel("Other", {640, 360}, {1280, 720});
    b->transform().SetParent(&other->transform(), false);
    EXPECT_TRUE(tapCounts());
    other->AddComponent<vx::UICanvasGroup>()->interactable = false;
    EXPECT_FALSE(tapCounts());
    // Clears the tree and ticks once, so that the next depth starts on a canvas without leftovers
    // that could catch its taps.
    engine.Destroy(other);
    for (auto* p : panels) engine.Destroy(p);
    engine.Tick(1.f / 60);
  }
}

TEST_F(UITest, PopupOnTopBlocksTheButtonBelow) {
  int below = 0, onPopup = 0;
  Button("Pause", {640, 360}, &below);
  // Being a later child of the canvas than Pause, the backdrop lies on top of it, and its image
  // stops taps although it is partly transparent.
  vx::GameObject* backdrop = Panel("Backdrop", {640, 360}, {1280, 720});
  backdrop->GetComponent<vx::UIImage>()->color = {0, 0, 0, 0.6f};
  vx::GameObject* popup = Panel("Popup", {640, 360}, {500, 300}, backdrop);
  Button("Continue", {250, 250}, &onPopup, popup);  // popup-local: its lower middle
  engine.Tick(1.f / 60);
  Tap({640, 360});  // the popup's body covers the pause button
  Tap({100, 100});  // only the dimmed backdrop here
  EXPECT_EQ(below, 0);
  // The popup's top left corner is at (390, 210), so Continue at local (250, 250) sits at (640,
  // 460). It spans 420 to 500 down, clear of the earlier tap at y 360.
  Tap({640, 460});
  EXPECT_EQ(onPopup, 1);
  backdrop->SetActive(false);
  Tap({640, 360});
  EXPECT_EQ(below, 1);
}

TEST_F(UITest, GroupThatStopsRaycastsLetsClicksThrough) {
  int below = 0;
  Button("Pause", {640, 360}, &below);
  vx::GameObject* overlay = Panel("Overlay", {640, 360}, {1280, 720});
  // The overlay's image covers the whole screen and would catch the tap; this flag on its group
  // takes it out of the hit test while it stays visible.
  overlay->AddComponent<vx::UICanvasGroup>()->blocksRaycasts = false;
  engine.Tick(1.f / 60);
  Tap({640, 360});
  EXPECT_EQ(below, 1);
}

TEST_F(UITest, DrawOrderFollowsTheHierarchy) {
  vx::GameObject* a = Panel("A", {100, 100}, {10, 10});
  vx::GameObject* a1 = Panel("A1", {5, 5}, {10, 10}, a);
  vx::GameObject* b = Panel("B", {200, 100}, {10, 10});
  // The walk goes depth first: a parent, then its children, then the next sibling, so children
  // draw over their parent. It also numbers the widgets through sortingOrder, which the checks
  // below expect to rise strictly.
  auto& order = vx::UIEventSystem::BuildDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(&order[0]->gameObject(), a);
  EXPECT_EQ(&order[1]->gameObject(), a1);
  EXPECT_EQ(&order[2]->gameObject(), b);
  EXPECT_LT(order[0]->sortingOrder, order[1]->sortingOrder);
  EXPECT_LT(order[1]->sortingOrder, order[2]->sortingOrder);
  EXPECT_TRUE(order[0]->screenSpace);
}

// The interface's order is rebuilt only when its tree changes; each row changes it one way and
// reads the order the frame draws in.
TEST_F(UITest, DrawOrderFollowsEveryChangeOfTheTree) {
  vx::GameObject* a = Panel("A", {100, 100}, {10, 10});
  vx::GameObject* a1 = Panel("A1", {5, 5}, {10, 10}, a);
  vx::GameObject* b = Panel("B", {200, 100}, {10, 10});
  vx::GameObject* other = engine.CreateObject("Other canvas");
  auto* otherCanvas = other->AddComponent<vx::UICanvas>();
  // Puts the second canvas over the first, so D comes last until a later row raises the first
  // canvas to 2.
  otherCanvas->sortingOrder = 1;
  vx::GameObject* d = Panel("D", {300, 100}, {10, 10}, other);
  vx::GameObject* c = nullptr;
  // An interface piece kept outside every canvas, under a switched-off object as a pool keeps it.
  vx::GameObject* world = engine.CreateObject("World");
  world->SetActive(false);
  vx::GameObject* loose = engine.CreateObject("E", &world->transform());
  Rect(loose, {50, 50}, {10, 10});
  loose->AddComponent<vx::UIImage>();
  vx::GameObject* lamp = engine.CreateObject("Lamp");
  // Ticks first, so the order read is the one the frame used. Every name is followed by a space,
  // which is why the expected strings end in one.
  auto drawn = [&] {
    engine.Tick(1.f / 60);
    std::string names;
    for (const vx::Renderer* r : engine.render().DrawOrder(true)) names += r->name() + " ";
    return names;
  };
  // The rows build on each other: each applies its change to the tree the earlier ones left, so
  // they cannot be reordered or run alone. The row that destroys C needs the pointer set by the
  // row that creates it.
  struct Row {
    const char* change;
    std::function<void()> apply;
    const char* order;
  };
  const Row rows[] = {
      {"as built", [] {}, "A A1 B D "},
      {"A1 moved to the end of the canvas", [&] { a1->transform().SetParent(&canvasObject->transform()); }, "A B A1 D "},
      {"A switched off", [&] { a->SetActive(false); }, "B A1 D "},
      {"A back, with a new child",
       [&] {
         // A kept its place as the first child while it was off, so it comes back in front of B in
         // the order, with its new child right behind it.
         a->SetActive(true);
         c = Panel("C", {1, 1}, {10, 10}, a);
       },
       "A C B A1 D "},
      {"B's image disabled", [&] { b->GetComponent<vx::UIImage>()->SetEnabled(false); }, "A C A1 D "},
      {"the first canvas sorted over the other", [&] { canvas->sortingOrder = 2; }, "D A C A1 "},
      {"C destroyed", [&] { engine.Destroy(c); }, "D A A1 "},
      {"a level object switched off", [&] { lamp->SetActive(false); }, "D A A1 "},
      {"an interface piece moved under the first canvas", [&] { loose->transform().SetParent(&a->transform()); },
       "D A E A1 "},
      {"its image switched off and on again in one frame",
       [&] {
         // Two opposite changes before one tick must cancel out: E has to appear once and in its
         // old place, neither lost nor listed twice.
         loose->GetComponent<vx::UIImage>()->SetEnabled(false);
         loose->GetComponent<vx::UIImage>()->SetEnabled(true);
       },
       "D A E A1 "},
      {"moved to the other canvas", [&] { loose->transform().SetParent(&other->transform()); }, "D E A A1 "},
      {"taken out of every canvas", [&] { loose->transform().SetParent(&world->transform()); }, "D A A1 "},
      {"the other canvas switched off", [&] { other->SetActive(false); }, "A A1 "},
  };
  for (const Row& r : rows) {
    r.apply();
    EXPECT_EQ(drawn(), r.order) << r.change;
  }
  (void)d;
}

TEST_F(UITest, ImageDrawsOutlineEdgeAndFace) {
  vx::GameObject* o = Panel("Btn", {640, 360}, {200, 80});
  auto* img = o->GetComponent<vx::UIImage>();
  img->color = {0.2f, 0.8f, 0.3f, 1};
  img->cornerRadius = 16;
  img->outlineWidth = 3;
  img->lowerEdge = 6;
  img->alpha = 0.5f;
  RecordingCanvas rc;
  // Drawn back to front. The outline takes the full 80 in height, the edge loses 3 at top and
  // bottom and is 74, and the face gives up another 6 for the lower edge and is 68. The colour's
  // alpha of 1 times the image's 0.5 gives 0.5.
  img->Draw(rc);
  ASSERT_EQ(rc.calls.size(), 3u);
  EXPECT_EQ(rc.calls[0].size.x, 200);                        // outline, full size
  EXPECT_EQ(rc.calls[1].size.y, 74);                         // edge, inside the outline
  EXPECT_EQ(rc.calls[2].size.y, 68);                         // face, above the edge
  EXPECT_LT(rc.calls[1].color.g, rc.calls[2].color.g);       // the edge is darker
  EXPECT_FLOAT_EQ(rc.calls[2].color.a, 0.5f);
}

TEST_F(UITest, TextAlignsInItsRect) {
  vx::GameObject* o = engine.CreateObject("Title", &canvasObject->transform());
  Rect(o, {640, 50}, {400, 60});
  auto* text = o->AddComponent<vx::UIText>();
  text->text = "Lv.07";
  text->fontSize = 40;
  // Left alignment anchors the text at the rect's left edge, 640 - 200 = 440, while vertically it
  // stays at the middle, 50. No tick is needed, as Draw is called directly.
  text->alignment = vx::TextAlign::Left;
  RecordingCanvas rc;
  text->Draw(rc);
  ASSERT_EQ(rc.calls.size(), 1u);
  EXPECT_EQ(rc.calls[0].text, "Lv.07");
  EXPECT_FLOAT_EQ(rc.calls[0].position.x, 440);
  EXPECT_FLOAT_EQ(rc.calls[0].position.y, 50);
  EXPECT_FLOAT_EQ(rc.calls[0].size.x, 40);
}

TEST_F(UITest, ToggleFlipsAndReports) {
  vx::GameObject* o = Panel("Sound", {640, 360}, {100, 60});
  vx::GameObject* mark = Panel("Check", {50, 30}, {40, 40}, o);
  auto* toggle = o->AddComponent<vx::UIToggle>();
  toggle->checkmark.Set(mark);
  std::vector<bool> seen;
  toggle->onValueChanged.push_back([&](bool on) { seen.push_back(on); });
  // Sets the starting state without telling the listeners, so seen holds just the two taps: first
  // off, then on.
  toggle->SetIsOnWithoutNotify(true);
  engine.Tick(1.f / 60);
  Tap({640, 360});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(mark->activeSelf());
  Tap({640, 360});
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(mark->activeSelf());
  toggle->SetIsOn(true);  // no change, no report
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UITest, SliderFollowsPressAndDrag) {
  vx::GameObject* o = Panel("Volume", {640, 360}, {400, 40});  // x from 440 to 840
  // The fill has no size of its own, so its width comes from its anchors, and the slider moves
  // anchorMax.x along with its value.
  vx::GameObject* fill = Panel("Fill", {0, 0}, {0, 0}, o);
  auto* slider = o->AddComponent<vx::UISlider>();
  slider->fill.Set(fill);
  std::vector<float> seen;
  slider->onValueChanged.push_back([&](float v) { seen.push_back(v); });
  engine.Tick(1.f / 60);
  // The value is the pointer's share of the bar's width: (540 - 440) / 400 = 0.25, and x 740 gives
  // 0.75. Far beyond the right end, x 2000 is held at 1.
  Pointer({540, 360}, true);
  EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
  Pointer({740, 300}, true);  // dragging may leave the bar vertically
  EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
  Pointer({2000, 300}, true);
  EXPECT_FLOAT_EQ(slider->value, 1);
  Pointer({2000, 300}, false);
  EXPECT_FLOAT_EQ(fill->GetComponent<vx::UIRect>()->anchorMax.x, 1);
  // Three pointer positions changed the value, and so there are three reports; the release at the
  // same place adds none.
  ASSERT_EQ(seen.size(), 3u);
}

TEST_F(UITest, ShowClipPlaysWhileTimeIsStopped) {
  vx::GameObject* popup = Panel("Popup", {640, 360}, {500, 300});
  auto* clips = popup->AddComponent<vx::UIPanelClips>();
  int done = 0;
  vx::Time::timeScale = 0;
  clips->Play("Show", [&] { ++done; });
  // Play puts the panel into the clip's first pose at once, before any tick, so the popup never
  // shows a frame at full size. The group checked next was not added by the test but by the clips
  // component.
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.6f);
  auto* group = popup->GetComponent<vx::UICanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // With timeScale at 0 the clip still moves, so it runs on unscaled time. After 0.15 s the fade
  // is half done, and the next two ticks bring the total to 0.35 s, past the end.
  engine.Tick(0.15f);
  EXPECT_TRUE(clips->isPlaying());
  EXPECT_GT(popup->transform().localScale().x, 0.6f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(clips->isPlaying());

  clips->Play("Hide", [&] { ++done; });
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  // The scale is static and would otherwise stay at 0 for the tests that run later in the same
  // process.
  vx::Time::timeScale = 1;
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.6f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(done, 2);
  clips->Sample("Show", clips->Length("Show"));  // straight to the end, as an immediate page change does
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
  // An unknown clip still answers its caller, and at once, as no tick follows. Code that waits for
  // the end of a clip therefore does not hang when a panel lacks it.
  clips->Play("NoSuchClip", [&] { ++done; });
  EXPECT_EQ(done, 3);
}

TEST_F(UITest, PanelClipsReachAFadeGroupThatCameOrWentAfterThePanelWoke) {
  vx::GameObject* popup = Panel("Popup", {640, 360}, {500, 300});
  // The panel is switched off while the fields are set, so the component wakes with fade already
  // false.
  popup->SetActive(false);
  auto* clips = popup->AddComponent<vx::UIPanelClips>();
  clips->fade = false;
  clips->slideFrom = {0, -100};
  popup->SetActive(true);
  ASSERT_EQ(popup->GetComponent<vx::UICanvasGroup>(), nullptr);  // no fade: none is added
  auto* rect = popup->GetComponent<vx::UIRect>();
  const vx::Vec2 rest = rect->anchoredPosition;
  // Time 0 is the start of the slide, the resting position plus slideFrom: 100 above 360, so 260.
  // Sampling at the clip's full length brings it back to rest.
  clips->Sample("Show", 0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, rest.y - 100);

  auto* group = popup->AddComponent<vx::UICanvasGroup>();
  group->alpha = 0.3f;
  clips->Sample("Show", 0.1f);
  EXPECT_FLOAT_EQ(group->alpha, 1);  // a clip without fade holds the panel at full alpha
  engine.Destroy(group);
  engine.Tick(0.016f);  // the group's memory goes with the frame
  // Sampling once the group is gone has to notice its absence; a pointer kept from the earlier
  // call would now lead to freed memory.
  clips->Sample("Show", clips->Length("Show"));
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, rest.y);
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
}

TEST_F(UITest, TransitionCallbacksThatCloseAndOpenAgainEachRunOnce) {
  auto* fx = engine.CreateObject("Transition")->AddComponent<vx::ScreenTransition>();
  int first = 0, again = 0, opened = 0, later = 0;
  // The callback calls Close and Open on the very transition that is running it, so a caller must
  // be taken off the waiting ones before it is answered, or it could be answered again.
  fx->Close(0.2f, [&] {
    ++first;
    fx->Close(0.2f, [&] { ++again; });  // closed already: answered at once, inside this one
    fx->Open(0.2f, [&] { ++opened; });
  });
  for (int i = 0; i < 6; ++i) engine.Tick(0.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(fx->isCovering());
  // The next change runs only its own caller.
  fx->Close(0.2f, [&] { ++later; });
  for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
  EXPECT_EQ(later, 1);
  // The first three counters must not move during this second close, which shows that no old
  // callback was kept.
  EXPECT_EQ(first + again + opened, 3);
}

TEST_F(UITest, TransitionClosesCallsBackOnceAndOpens) {
  vx::GameObject* o = engine.CreateObject("Transition");
  auto* fx = o->AddComponent<vx::ScreenTransition>();
  int closed = 0, opened = 0;
  vx::Time::timeScale = 0;  // covers even while the game is paused
  fx->Close(0.5f, [&] { ++closed; });
  // Covering begins with the call itself, before the first frame, so there is no gap in which the
  // screen is still open to input.
  EXPECT_TRUE(fx->isCovering());
  // Three ticks make 0.3 s of the 0.5 s close, so the hole is still shrinking and nobody has been
  // called back.
  for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
  EXPECT_EQ(closed, 0);
  RecordingCanvas half;
  fx->Draw(half);
  EXPECT_EQ(half.calls.size(), 48u);  // a ring around the shrinking hole
  fx->Close(0.5f, [&] { ++closed; });  // asked again on the way: both callers hear once
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(fx->isClosed());
  RecordingCanvas full;
  // Once closed there is no hole left, and a single fill of the whole reference screen replaces
  // the ring.
  fx->Draw(full);
  ASSERT_EQ(full.calls.size(), 1u);
  EXPECT_EQ(full.calls[0].size, vx::UICanvas::kReferenceSize);
  fx->Open(0.5f, [&] { ++opened; });
  for (int i = 0; i < 8; ++i) engine.Tick(0.1f);
  vx::Time::timeScale = 1;
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(fx->isCovering());
}

TEST_F(UITest, CoveringTransitionSwallowsClicks) {
  int clicks = 0;
  Button("Play", {640, 360}, &clicks);
  auto* fx = engine.CreateObject("Transition")->AddComponent<vx::ScreenTransition>();
  fx->Close(0.2f);
  // Just 0.05 s into a close of 0.2 s, and the two frames of the tap add about 0.03 s, so the
  // cover is still closing when it swallows the click.
  engine.Tick(0.05f);
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  // A duration of 0 opens without waiting, so the very next tap reaches the button.
  fx->Open(0);
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

class UIWindowTest : public UITest {
 protected:
  // Static, because it is called for the base class's argument before this object exists. The 1280
  // by 720 screen fits at scale 2 as 2560 by 1440, leaving 160 pixels, or a bar of 80 above and
  // one below.
  static vx::EngineOptions Wide() {
    vx::EngineOptions o;
    o.width = 2560;
    o.height = 1600;  // taller than 16:9: bars above and below
    return o;
  }
  UIWindowTest() : UITest(Wide()) {}
};

TEST_F(UIWindowTest, PointerIsMappedFromWindowToReferencePixels) {
  // The mapping takes off the bar and divides by the scale: x is 1280 / 2 = 640 and y is (800 -
  // 80) / 2 = 360. The other way, reference (100, 100) is window (200, 280).
  vx::Vec2 p = vx::UICanvas::WindowToReference({1280, 800});
  EXPECT_FLOAT_EQ(p.x, 640);
  EXPECT_FLOAT_EQ(p.y, 360);
  p = vx::UICanvas::WindowToReference({0, 80});  // the top of the fitted screen
  EXPECT_FLOAT_EQ(p.y, 0);
  int clicks = 0;
  Button("Play", {100, 100}, &clicks);
  engine.Tick(1.f / 60);
  Tap({200, 280});  // window pixels of reference (100, 100)
  EXPECT_EQ(clicks, 1);
}

// Scenes from files: the interface and the transition load by type name and fields, and the
// transition keeps working across a scene change when it survives it.
class UISceneTest : public ::testing::Test {
 protected:
  // One folder per process: ctest runs this test beside the shuffled whole-suite run.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vexlor_ui_scene_test_" + std::to_string(::getpid()));
  // The files must exist before the engine is made, so this fixture writes them here and leaves it
  // to the test to create an engine pointed at the folder.
  void SetUp() override {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "project.json") << R"({"buildList": ["A", "B"], "sortingLayers": ["Default", "UI"]})";
    // The components are given by type name with a few fields each; the rest keep their defaults.
    // The transition names no sorting layer, and the toggle's checkmark is a path to another
    // object in the same scene.
    std::ofstream(dir / "scenes/A.json") << R"({"objects": [
      {"name": "Transition", "dontDestroyOnLoad": true,
       "components": [{"type": "ScreenTransition", "style": "Fade", "color": "#101020"}]},
      {"name": "Canvas", "components": [{"type": "UICanvas", "sortingLayerName": "UI"}], "children": [
        {"name": "Play", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 100],
           "sizeDelta": [160, 60]},
          {"type": "UIImage", "color": "#E8412C", "cornerRadius": 12, "lowerEdge": 5},
          {"type": "UIButton", "lowerEdge": 5},
          {"type": "UIPanelClips", "fromScale": 0.5, "showEase": "OutElastic"}]},
        {"name": "Label", "components": [{"type": "UIText", "text": "Play", "fontSize": 28, "alignment": "Right"}]},
        {"name": "Sound", "components": [{"type": "UIRect"}, {"type": "UIImage"},
                                           {"type": "UIToggle", "isOn": true, "checkmark": "Canvas/Label"}]},
        {"name": "Volume", "components": [{"type": "UIRect"}, {"type": "UIImage"}, {"type": "UISlider", "value": 0.4}]},
        {"name": "Group", "components": [{"type": "UICanvasGroup", "alpha": 0.5}]}]}]})";
    std::ofstream(dir / "scenes/B.json") << R"({"objects": [{"name": "Empty"}]})";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(UISceneTest, LoadsFromFilesAndTransitionSurvivesSceneChange) {
  vx::EngineOptions options;
  options.assetsDir = dir.string();
  vx::Engine engine(options);
  // Starts capturing before the load, so errors logged while the scene is read are counted.
  vx::LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  auto* play = engine.Find("Play");
  ASSERT_NE(play, nullptr);
  // The rect is centred on x 200 and 160 wide, so its left edge is at 120.
  EXPECT_FLOAT_EQ(play->GetComponent<vx::UIRect>()->ScreenRect().position.x, 120);
  EXPECT_FLOAT_EQ(play->GetComponent<vx::UIImage>()->cornerRadius, 12);
  EXPECT_EQ(engine.Find("Label")->GetComponent<vx::UIText>()->alignment, vx::TextAlign::Right);
  EXPECT_TRUE(engine.Find("Sound")->GetComponent<vx::UIToggle>()->checkmark.Get() != nullptr);
  EXPECT_FLOAT_EQ(engine.Find("Volume")->GetComponent<vx::UISlider>()->value, 0.4f);
  int clicks = 0;
  play->GetComponent<vx::UIButton>()->AddListener([&] { ++clicks; });
  engine.Tick(1.f / 60);
  engine.input().SetPointer({200, 100}, true);
  engine.Tick(1.f / 60);
  engine.input().SetPointer({200, 100}, false);
  engine.Tick(1.f / 60);
  EXPECT_EQ(clicks, 1);

  // This pointer is used again after scene B has replaced A, which works because the transition's
  // object is marked dontDestroyOnLoad.
  auto* fx = engine.Find("Transition")->GetComponent<vx::ScreenTransition>();
  EXPECT_EQ(fx->style, vx::TransitionStyle::Fade);
  EXPECT_EQ(fx->sortingLayerName, "UI");  // on top of every other layer
  bool opened = false;
  // The scene is changed from inside the close callback, when the screen is fully covered. The
  // cover then stays shut over the new scene until Open is called.
  fx->Close(0.2f, [&] { engine.LoadScene("B"); });
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_TRUE(fx->isClosed());
  fx->Open(0.2f, [&] { opened = true; });
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(fx->isCovering());
}

}  // namespace
