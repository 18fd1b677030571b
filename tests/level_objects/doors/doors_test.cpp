/*
 * Runs the real heroes, doors and keys in a small physics world and checks what touching them does
 * to flags, animation states and drawn pictures. The door tests give a hero its key flag, move it
 * into a door and let time run, so that contact is found by physics and not called by hand. The
 * win flags on the shared GameManager decide whether an opened fire door ends the level. Nearly
 * every test must first run out the heroes' entrance, because a key touched during it is not
 * taken. The remaining tests cover the build index rule for rescue levels, the chest key with its
 * HUD slots, the themed door art and the door shared by both heroes.
 */
#include <gtest/gtest.h>

#include "platformer/hud/game_play_canvas_controller.h"
#include "support/draw_order.h"
#include "level_objects/doors/door_controller.h"
#include "level_objects/doors/door_looks.h"
#include "platform/animation/recording_canvas.h"
#include "level_objects/doors/keys.h"
#include "level_objects/doors/object_animator.h"
#include "level_objects/doors/open_door.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings_store.h"
#include "level_objects/doors/level_fixture.h"

namespace {

using lvtest::LevelFixture;

// Adds one door of each kind to the flat level, far enough from the start points (fire 0, ice -4)
// that no hero touches a door until a test moves it there.
class DoorTest : public LevelFixture {
 protected:
  vx::GameObject* fireDoor = nullptr;
  vx::GameObject* iceDoor = nullptr;
  void SetUp() override {
    LevelFixture::SetUp();
    fireDoor = Place("Objects/DoorFire", {10, 0});
    iceDoor = Place("Objects/DoorIce", {20, 0});
  }
  // Both branches of ?: need one common type, so one pointer is cast to the base class and the
  // other then converts by itself.
  HeroController* Hero(bool isFire) { return isFire ? static_cast<HeroController*>(fire) : ice; }
};

// One row of the door table: the first three flags are the set-up, and opens and wins are the
// expected outcome.
struct DoorCase {
  const char* name;
  bool fireHero;
  bool intoFireDoor;
  bool withKey;
  bool opens;
  bool wins;
};

// The picture a door's look draws now.
std::string DrawnPicture(vx::GameObject* door) {
  // The look draws into a recording canvas, and the first sprite call names the picture. With no
  // sprite call the result is an empty string, which equals none of the expected paths.
  auto* look = door->transform().Find("Look")->gameObject().GetComponent<DoorLook>();
  RecordingCanvas canvas;
  look->Draw(canvas);
  for (auto& c : canvas.calls)
    if (c.kind == "sprite") return c.asset;
  return "";
}

TEST_F(DoorTest, ADoorOpensOnlyForItsOwnHeroWithItsKeyAndOnlyTheFireDoorAsksForTheWin) {
  const DoorCase cases[] = {
      {"fire hero with key, fire door", true, true, true, true, true},
      {"fire hero without key, fire door", true, true, false, false, false},
      {"ice hero with key, fire door", false, true, true, false, false},
      {"ice hero with key, ice door", false, false, true, true, false},
      {"ice hero without key, ice door", false, false, false, false, false},
      {"fire hero with key, ice door", true, false, true, false, false},
  };
  Entrance();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* g = gm();
    // All six rows share one world, so the win of the first row has to be cleared or it would show
    // up in the later ones.
    g->win = g->isCalWin = false;
    g->redWin = g->blueWin = true;  // any win check now wins
    HeroController* h = Hero(c.fireHero);
    h->hasKey = c.withKey;
    vx::GameObject* door = c.intoFireDoor ? fireDoor : iceDoor;
    Put(h, door->transform().position(), 0.3f);
    auto* d = door->GetComponent<HeroDoor>();
    auto* anim = door->GetComponent<ObjectAnimator>();
    EXPECT_EQ(d->isOpen, c.opens);
    // The open state of the fire door is plain "doorFire", while the ice door uses "DoorIceOpen".
    // For example, the ice hero with its key in the ice door expects "DoorIceOpen" and the open
    // ice picture, but no win.
    EXPECT_EQ(anim->state, c.opens ? (c.intoFireDoor ? "doorFire" : "DoorIceOpen")
                                   : (c.intoFireDoor ? "doorFireClose" : "DoorIceClose"));
    EXPECT_EQ(h->isDoor, c.opens);
    EXPECT_EQ(g->win, c.wins);
    std::string closed = c.intoFireDoor ? "sprites/objects/door_fire.svg" : "sprites/objects/door_ice.svg";
    std::string opened = c.intoFireDoor ? "sprites/objects/door_fire_open.svg" : "sprites/objects/door_ice_open.svg";
    EXPECT_EQ(DrawnPicture(door), c.opens ? opened : closed);
    // Out again: the door shuts for the hero that holds the key.
    Put(h, {c.fireHero ? 0.f : -4.f, 0}, 0.3f);
    // The hero is back at its start point (fire 0, ice -4), so both doors stand empty before the
    // next row.
    EXPECT_EQ(DrawnPicture(door), closed);
    EXPECT_FALSE(d->isOpen);
    EXPECT_FALSE(h->isDoor);
    // For a row that never opened the door, the closed state was already checked above.
    if (c.opens) {
      EXPECT_EQ(anim->state, c.intoFireDoor ? "doorFireClose" : "DoorIceClose");
    }
    // Coroutines that this row left on the game manager must not run on into the next row.
    g->StopAllCoroutines();
    // A row sets the key flag of its own hero only, so the flag is cleared here and the hero
    // waiting outside never holds a key.
    h->hasKey = false;
  }
}

TEST_F(DoorTest, TheFireHeroInItsDoorWinsOnlyOnceBothEnemiesAreBeaten) {
  Entrance();
  fire->hasKey = true;
  Put(fire, fireDoor->transform().position(), 0.5f);
  ASSERT_TRUE(fireDoor->GetComponent<OpenDoor>()->isOpen);
  EXPECT_FALSE(gm()->win);
  gm()->redWin = true;
  // With only redWin set, a tenth of a second of physics steps in the open door must not bring the
  // win.
  world.Seconds(0.1f);
  EXPECT_FALSE(gm()->win);
  gm()->blueWin = true;  // no further kill check: the door asks on the next physics step
  world.Frames(3);
  EXPECT_TRUE(gm()->win);
}

// Builds its own world for each case instead of using the fixture, because the build list and the
// scene name have to be in place before the doors are made.
TEST(DoorAfterWin, TheDoorsCloseAndDrawTheHeroesBehindThemOutsideRescueScenes) {
  struct Case {
    const char* name;
    int buildIndex;
    bool behind;
  };
  for (const Case& c : {Case{"ordinary level", 7, true}, Case{"rescue level 4", 4, false}, Case{"rescue level 16", 16, false}}) {
    SCOPED_TRACE(c.name);
    vxtest::TestWorld w;
    auto& list = w.engine.project().buildList;
    list.clear();
    // The list gets buildIndex + 1 names, so the last one sits at the wanted index: for 4 it holds
    // Level_0 to Level_4. The active scene then takes that last name.
    for (int i = 0; i <= c.buildIndex; ++i) list.push_back("Level_" + std::to_string(i));
    w.engine.activeScene().name = list.back();
    w.Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}});
    w.Spawn({{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}});
    w.Spawn(lvtest::Block("Ground", {0, -1}, {100, 2}));
    auto* f = w.engine.Instantiate("Hero/Fire", {0, 0})->GetComponent<FireController>();
    auto* i = w.engine.Instantiate("Hero/Ice", {-4, 0})->GetComponent<IceController>();
    auto* fd = w.engine.Instantiate("Objects/DoorFire", {10, 0});
    auto* id = w.engine.Instantiate("Objects/DoorIce", {20, 0});
    w.Seconds(2.3f);
    EXPECT_EQ(fd->GetComponent<OpenDoor>()->isRescueLevel(), !c.behind);
    // Both flags are needed, as CheckWin is called directly here and no hero has to stand in a
    // door.
    GameManager::Instance()->redWin = GameManager::Instance()->blueWin = true;
    GameManager::Instance()->CheckWin(0);
    w.Seconds(2.3f);
    // Behind its door: the body comes before the door's look in the frame.
    auto behind = [&](HeroController* h, vx::GameObject* door) {
      // A lower draw index is painted earlier and so lies underneath. Both indexes must be at
      // least 0, since a negative one for the body would pass as "behind".
      int body = vxtest::DrawIndex(w.engine, vxtest::ChildRenderer(h->gameObject(), "Body"));
      int look = vxtest::DrawIndex(w.engine, vxtest::ChildRenderer(*door, "Look"));
      EXPECT_GE(body, 0);
      EXPECT_GE(look, 0);
      return body < look;
    };
    EXPECT_FALSE(behind(f, fd));  // not before 2.5 s
    // 2.3 s and 0.4 s make 2.7 s after the win, just past the 2.5 s mark that the check above
    // stayed short of.
    w.Seconds(0.4f);
    EXPECT_EQ(fd->GetComponent<ObjectAnimator>()->state, "doorFireClose");
    EXPECT_EQ(id->GetComponent<ObjectAnimator>()->state, "DoorIceClose");
    // In rescue levels the doors still close, but the heroes stay in front of them.
    EXPECT_EQ(behind(f, fd), c.behind);
    EXPECT_EQ(behind(i, id), c.behind);
    // The win sequence is stopped before the world of this case goes out of scope.
    GameManager::Instance()->StopAllCoroutines();
  }
}

// From 16 on, each index ending in 6 counts. Below that only 4 does, so 6 itself is an ordinary
// level.
TEST(DoorRescueIndex, RescueScenesAreFourAndEverySixteenTwentySixAndSoOn) {
  for (int b : {4, 16, 26, 36, 106}) EXPECT_TRUE(IsRescueBuildIndex(b)) << b;
  for (int b : {-1, 0, 3, 5, 6, 14, 15, 17, 25, 27}) EXPECT_FALSE(IsRescueBuildIndex(b)) << b;
}

TEST_F(DoorTest, VictoryPositionIsTheCentreMarkerHalfAUnitLower) {
  // Each door class keeps its own static instance, and it must point to the door that the fixture
  // placed.
  EXPECT_EQ(OpenDoor::Instance.Get(), fireDoor->GetComponent<OpenDoor>());
  EXPECT_EQ(openDoorIce::Instance.Get(), iceDoor->GetComponent<openDoorIce>());
  vx::Vec2 v = OpenDoor::Instance->GetVictoryPos();
  vx::Vec2 centre = fireDoor->transform().Find("Centre")->position();
  EXPECT_FLOAT_EQ(v.x, centre.x);
  EXPECT_FLOAT_EQ(v.y, centre.y - 0.5f);
}

TEST_F(DoorTest, EachHeroTakesOnlyItsOwnKeyAndTheTakenKeyHides) {
  auto* keyFire = Place("Objects/KeyFire", {30, 0.5f});
  auto* keyIce = Place("Objects/KeyIce", {40, 0.5f});
  Entrance();
  // The wrong hero goes first, while the key is still there to be refused.
  Put(ice, {30, 0}, 0.3f);  // the wrong key
  EXPECT_FALSE(ice->hasKey);
  EXPECT_TRUE(keyFire->activeSelf());
  Put(fire, {30, 0}, 0.3f);
  EXPECT_TRUE(fire->hasKey);
  EXPECT_FALSE(keyFire->activeSelf());
  Put(ice, {40, 0}, 0.3f);
  EXPECT_TRUE(ice->hasKey);
  EXPECT_FALSE(keyIce->activeSelf());
}

// Entrance() is left out on purpose: only 0.5 s of its 2.3 s pass while the hero touches the key.
TEST_F(DoorTest, AKeyTouchedDuringTheEntranceIsNotTakenAndStays) {
  auto* keyFire = Place("Objects/KeyFire", {0, 0.5f});  // right on the fire hero
  world.Seconds(0.5f);
  EXPECT_FALSE(fire->hasKey);
  EXPECT_TRUE(keyFire->activeSelf());
}

// Sets level 12 with two keys already collected, so the chest key taken in the test is the third
// and belongs in slot 2, counted from 0.
class ChestKeyTest : public LevelFixture {
 protected:
  vx::GameObject* hud = nullptr;
  void SetUp() override {
    LevelFixture::SetUp();
    hud = world.engine.Instantiate("HUD/HUD", {0, 0});  // the shipped HUD shows the keys
    GameConfig::SetCurrentLevel(12);
    GameConfig::SetAvailableKeys(2);
  }
  // Whether the HUD's key slot i shows its key.
  bool SlotShown(int i) {
    vx::Transform* slot = hud->transform().Find("GamePanel/KeyChestPanel/Slot" + std::to_string(i));
    // A missing or empty slot counts as not shown, and so does a key whose parent panel is
    // switched off.
    return slot && slot->childCount() > 0 && slot->GetChild(0)->gameObject().activeInHierarchy();
  }
};

TEST_F(ChestKeyTest, EitherHeroTakesTheChestKeyOnceAndItIsRememberedForTheLevel) {
  auto* key = Place("Objects/KeyChest", {5.f, 0.5f});
  Entrance();
  // Fire is moved without letting time run. The steps start only inside Put, so the first one
  // finds both heroes on the key.
  fire->transform().SetPosition({5, 0});
  Put(ice, {5, 0}, 0.3f);  // both heroes on it in the same step
  EXPECT_FALSE(key->activeSelf());
  // Two keys plus one make 3. A count of 4 would mean that each hero had taken the same key.
  EXPECT_EQ(GameConfig::AvailableKeys(), 3);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("KeyChest12"), 1);
  // The key flies to the slot numbered by the count before it: slots 0 and 1 show at once, 2 on arrival.
  EXPECT_TRUE(SlotShown(0));
  EXPECT_TRUE(SlotShown(1));
  EXPECT_FALSE(SlotShown(2));
  world.Seconds(1.3f);
  EXPECT_TRUE(SlotShown(2));
  // The single vibration is a second sign that the pickup ran once. The fixture clears the list of
  // played vibrations before each test.
  EXPECT_EQ(std::count(Vibration::Played().begin(), Vibration::Played().end(), HapticTypes::MediumImpact), 1);
  // The next play of the same level starts without the key; another level still has its own.
  auto* again = Place("Objects/KeyChest", {30, 0.5f});
  // The new key gets two frames to find the stored mark for level 12 and hide itself.
  world.Frames(2);
  EXPECT_FALSE(again->activeSelf());
  GameConfig::SetCurrentLevel(13);
  auto* other = Place("Objects/KeyChest", {40, 0.5f});
  world.Frames(2);
  EXPECT_TRUE(other->activeSelf());
}

TEST(DoorArt, TheEntriesOfTheCurrentThemeDressThePartsAndTheLastMatchWins) {
  vxtest::TestWorld w;
  w.Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}});
  // Three art entries for two parts. Each sprite string holds one name per part, split at the bar,
  // and partDoorThemes gives the theme of the entry at the same position.
  auto* door = w.Spawn({{"name", "Door"},
                        {"components", {{{"type", "DoorController"},
                                         {"partDoorThemes", {0, 1, 1}},
                                         {"partDoorSprites", {"a0|a1", "b0|b1", "c0|c1"}},
                                         {"partDoorSpriteRender", {"Door/P0", "Door/P1"}}}}},
                        {"children", {{{"name", "P0"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "x"}}}}},
                                      {{"name", "P1"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "y"}}}}}}}});
  auto* dc = door->GetComponent<DoorController>();
  ASSERT_EQ(dc->listPartDoorSprite.size(), 3u);
  auto sprite = [&](int i) { return dc->partDoorSpriteRender[size_t(i)]->GetComponent<vx::SpriteRenderer>()->sprite; };
  GameManager::Instance()->levelTheme = LevelTheme::Theme3;  // no entry: nothing changes
  dc->SetSpriteForPartDoor();
  EXPECT_EQ(sprite(0), "x");
  // Theme2 matches the second and third entries, both marked 1. They are applied in order, so b0
  // and b1 are overwritten by c0 and c1.
  GameManager::Instance()->levelTheme = LevelTheme::Theme2;
  dc->SetSpriteForPartDoor();
  EXPECT_EQ(sprite(0), "c0");
  EXPECT_EQ(sprite(1), "c1");
  EXPECT_EQ(dc->maskSprite, "c1");
}

TEST_F(DoorTest, TheSharedDoorShowsItsHeartOnceWhenBothHeroesStandInIt) {
  auto* shared = Place("Objects/DoorShared", {50, 0});
  auto* va = shared->GetComponent<openDoorVa>();
  va->heartEffect = "Pool/HeartItemCollectVFX";
  Entrance();
  // The heroes stand 0.2 to the left and right of the door's centre, so both fit inside it at
  // once.
  Put(fire, {49.8f, 0}, 0.2f);
  // openVaF and openVaI note each hero separately. The static openVa is true only while both are
  // in, so it drops as soon as ice leaves.
  EXPECT_TRUE(va->openVaF);
  EXPECT_FALSE(openDoorVa::openVa);
  Put(ice, {50.2f, 0}, 0.2f);
  EXPECT_TRUE(openDoorVa::openVa);
  EXPECT_FALSE(va->win);
  Put(ice, {-4, 0}, 0.2f);
  EXPECT_FALSE(va->openVaI);
  EXPECT_FALSE(openDoorVa::openVa);
}

}  // namespace
