// The focus navigator on a small screen: arrows move to the nearest widget that way, Submit
// clicks, a covered widget cannot hold the focus, and a popup's main button takes it.
#include "platform/ui/ui_focus.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_selectable.h"
#include "support/test_world.h"

namespace {

// Both anchors sit at the parent's top left corner, so pos is counted in pixels from there: canvas
// pixels for the four outer buttons, popup-local ones for Ok.
nlohmann::json Button(const std::string& name, vx::Vec2 pos, bool focusFirst = false) {
  return {{"name", name},
          {"components",
           {{{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {pos.x, pos.y}},
             {"sizeDelta", {120, 80}}},
            {{"type", "UIImage"}, {"color", "#4CC35A"}},
            {{"type", "UIButton"}, {"focusFirst", focusFirst}}}}};
}

class Focus : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  vx::GameObject* canvas = nullptr;
  vx::UIFocusNavigator* nav = nullptr;
  std::map<std::string, int> clicks;

  void SetUp() override {
    // The popup starts inactive and is the canvas's last child, so it draws over the others once
    // shown. Centred at x 900 and 700 wide, it spans 550 to 1250 over the full height of 720,
    // covering Play, Up and Right but not Left.
    nlohmann::json popup = {{"name", "Popup"},
                            {"active", false},
                            {"components",
                             {{{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {900, 360}},
                               {"sizeDelta", {700, 720}}},
                              {{"type", "UIImage"}, {"color", "#FFFFFF"}}}},
                            {"children", {Button("Ok", {700, 360}, true)}}};
    nlohmann::json doc;
    doc["name"] = "Canvas";
    doc["components"] = nlohmann::json::array({{{"type", "UICanvas"}}, {{"type", "UIFocusNavigator"}}});
    doc["children"] = nlohmann::json::array(
        {Button("Play", {640, 600}, true), Button("Left", {200, 600}), Button("Up", {640, 200}), Button("Right", {1100, 600}), popup});
    canvas = world.Spawn(doc);
    nav = canvas->GetComponent<vx::UIFocusNavigator>();
    // Clicks are keyed by path while Focused() gives the bare name, so the popup's button is
    // "Popup/Ok" in clicks and "Ok" as the focus.
    for (const char* name : {"Play", "Left", "Up", "Right", "Popup/Ok"})
      world.engine.Find(std::string("Canvas/") + name)->GetComponent<vx::UIButton>()->AddListener([this, name] {
        ++clicks[name];
      });
    world.Frames(1);
  }
  std::string Focused() { return nav->focused() ? nav->focused()->gameObject().name : ""; }
  // The press takes effect in the frame run here, so callers can read the focus or the clicks
  // straight afterwards.
  void Press(const char* b) {
    world.engine.input().PressVirtualButton(b);
    world.Frames(1);
  }
};

TEST_F(Focus, ArrowsMoveToTheNearestWidgetThatWayAndSubmitClicks) {
  EXPECT_EQ(Focused(), "Play");  // marked to take the focus
  Press("Left");
  EXPECT_EQ(Focused(), "Left");
  Press("Left");  // nothing further left: the focus stays
  EXPECT_EQ(Focused(), "Left");
  // From Left at x 200 the nearest widget to the right is Play at 640, not Right at 1100, and Up
  // lies straight above Play.
  Press("Right");
  Press("Up");
  EXPECT_EQ(Focused(), "Up");
  Press("Submit");
  EXPECT_EQ(clicks["Up"], 1);
  EXPECT_TRUE(nav->ringShown());
}

TEST_F(Focus, APopupTakesTheFocusAndWhatItCoversCannotHoldIt) {
  Press("Right");
  EXPECT_EQ(Focused(), "Right");
  world.engine.Find("Canvas/Popup")->SetActive(true);
  world.Frames(1);
  EXPECT_EQ(Focused(), "Ok");
  EXPECT_FALSE(vx::UIFocusNavigator::IsReachable(world.engine.Find("Canvas/Right")->GetComponent<vx::UIButton>()));
  Press("Submit");
  EXPECT_EQ(clicks["Popup/Ok"], 1);
  EXPECT_EQ(clicks["Right"], 0);
  world.engine.Find("Canvas/Popup")->SetActive(false);
  world.Frames(1);
  // Closing the popup does not hand the focus back to Right, which held it before, but to Play,
  // the outer button marked focusFirst.
  EXPECT_EQ(Focused(), "Play");
}

}  // namespace
