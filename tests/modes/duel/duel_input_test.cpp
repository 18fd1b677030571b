// Every button of the duel's screens is pressed by the mouse, by a finger, and by the focus the
// arrows or the d-pad move (Submit presses it); Back takes the screen's way out. Each button's own
// effect has its tests elsewhere; here only the way the press arrives is under test, so the
// buttons count their clicks instead of acting.
#include <functional>

#include "duel_fixture.h"

namespace {

using dueltest::DuelFixture;

enum class Way { Mouse, Touch, Focus };
const char* WayName(Way w) { return w == Way::Mouse ? "mouse" : w == Way::Touch ? "touch" : "focus"; }

class DuelInput : public DuelFixture {
 public:
  vx::Vec2 Centre(const vx::ObjectRef& r) { return vx::UIRect::AreaOf(*r.Get()).Center(); }

  // Moves the focus with the arrow presses until it reaches the button (at most ten pushes).
  bool Steer(const vx::ObjectRef& target) {
    vx::UIButton* want = Button(target);
    for (int i = 0; i < 10 && focus->focused() != want; ++i) {
      vx::Vec2 from = focus->focused() ? vx::UIRect::AreaOf(focus->focused()->gameObject()).Center() : vx::Vec2{};
      vx::Vec2 d = Centre(target) - from;
      bool horizontal = std::fabs(d.x) > std::fabs(d.y);
      Press(horizontal ? (d.x > 0 ? "Right" : "Left") : (d.y > 0 ? "Down" : "Up"));  // screen y runs down
    }
    return focus->focused() == want;
  }

  void PressBy(Way way, const vx::ObjectRef& b) {
    auto& in = world->engine.input();
    vx::Vec2 p = Centre(b);  // the headless window is the reference size
    switch (way) {
      case Way::Mouse:
        in.SetPointer(p, true);
        world->Frames(1);
        in.SetPointer(p, false);
        world->Frames(1);
        break;
      case Way::Touch:
        in.SetTouch(7, p, true);
        world->Frames(1);
        in.SetTouch(7, p, false);
        world->Frames(1);
        break;
      case Way::Focus:
        ASSERT_TRUE(Steer(b)) << "the arrows never reach " << b->name;
        EXPECT_TRUE(focus->gameObject().activeInHierarchy());
        Press("Submit");
        break;
    }
  }
};

struct Screen {
  const char* name;
  std::function<void(DuelInput&)> open;
  std::function<std::vector<vx::ObjectRef>(DuelInput&)> buttons;
};

TEST_F(DuelInput, EveryButtonIsPressedByMouseTouchAndFocus) {
  const Screen screens[] = {
      {"play",
       [](DuelInput& t) {
         GameConfig::SetTutorialAttack(true);
         t.LoadArena();
       },
       [](DuelInput& t) {
         return std::vector<vx::ObjectRef>{t.ui->fightButton, t.ui->upgradeButton, t.ui->upgradeWithAdsButton,
                                           t.ui->homeButton};
       }},
      {"coin request",
       [](DuelInput& t) {
         GameConfig::SetTutorialAttack(true);
         GameConfig::SetTutorialUpgrade(true);
         t.LoadArena();
         t.Tap(t.ui->upgradeButton);
         t.world->Frames(2);
       },
       [](DuelInput& t) { return std::vector<vx::ObjectRef>{t.ui->coinRequestVideoButton, t.ui->coinRequestCloseButton}; }},
      {"won level",
       [](DuelInput& t) {
         Store(5, 50, 6, 300, true);
         t.LoadArena();
         t.FightToResult();
         t.world->Seconds(3.1f);
       },
       [](DuelInput& t) {
         return std::vector<vx::ObjectRef>{t.result->getAdsRewardButton, t.result->noThanksButton, t.result->homeButton};
       }},
      {"lost step with a pot",
       [](DuelInput& t) {
         Store(5, 5, 6, 300, true);
         t.LoadArena();
         t.FightToResult();
         t.world->Seconds(3.1f);
       },
       [](DuelInput& t) {
         return std::vector<vx::ObjectRef>{t.result->x2CoinRewardButton, t.result->noThanksButton, t.result->homeButton};
       }},
      {"lost step without a pot",
       [](DuelInput& t) {
         Store(5, 5, 6, 0, true);
         t.LoadArena();
         t.FightToResult();
       },
       [](DuelInput& t) { return std::vector<vx::ObjectRef>{t.result->replayButton, t.result->homeButton}; }},
  };
  for (const auto& s : screens)
    for (Way way : {Way::Mouse, Way::Touch, Way::Focus}) {
      NewWorld();
      s.open(*this);
      for (const vx::ObjectRef& b : s.buttons(*this)) {
        SCOPED_TRACE(std::string(s.name) + ", " + b->name + ", " + WayName(way));
        ASSERT_TRUE(Shown(b));
        int clicks = 0;
        Button(b)->RemoveAllListeners();
        Button(b)->AddListener([&clicks] { ++clicks; });
        PressBy(way, b);
        EXPECT_EQ(clicks, 1);
      }
    }
}

struct BackCase {
  const char* name;
  const char* press;  // Back, or Pause (Escape): the duel has no pause
  std::function<void(DuelInput&)> open;
  std::function<vx::ObjectRef(DuelInput&)> wayOut;
};

TEST_F(DuelInput, BackPressesTheWayOutOfTheTopScreen) {
  const BackCase cases[] = {
      {"play screen goes home", "Back", [](DuelInput& t) { t.LoadArena(); }, [](DuelInput& t) { return t.ui->homeButton; }},
      {"coin request closes", "Back",
       [](DuelInput& t) {
         GameConfig::SetTutorialAttack(true);
         GameConfig::SetTutorialUpgrade(true);
         t.LoadArena();
         t.Tap(t.ui->upgradeButton);
       },
       [](DuelInput& t) { return t.ui->coinRequestCloseButton; }},
      {"result goes home on Escape", "Pause",
       [](DuelInput& t) {
         Store(5, 5, 6, 0, true);
         t.LoadArena();
         t.FightToResult();
       },
       [](DuelInput& t) { return t.result->homeButton; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    c.open(*this);
    vx::ObjectRef out = c.wayOut(*this);
    int clicks = 0;
    Button(out)->RemoveAllListeners();
    Button(out)->AddListener([&clicks] { ++clicks; });
    Press(c.press);
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(DuelInput, TheFocusStartsOnTheFightButtonAndNeverSettlesOnAWayOut) {
  LoadArena();
  EXPECT_EQ(focus->focused(), Button(ui->fightButton));
  Press("Submit");
  // Only the home button is in reach during the fight: nothing holds the focus, so a second
  // Submit cannot leave the screen.
  EXPECT_EQ(focus->focused(), nullptr);
  Press("Submit");
  EXPECT_FALSE(SceneMgr::isLoading);
  world->Seconds(1.5f);  // the fight button's icon has flown up to the bars
  EXPECT_TRUE(manager->fighting());
  EXPECT_EQ(world->engine.activeSceneName(), "Arena");
}

}  // namespace
