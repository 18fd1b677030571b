/*
 * Draws the stick-figure hero into a recording canvas and checks the recorded calls instead of
 * pixels. The fixture puts a skeleton animation and the figure renderer on one object; DrawAt sets
 * an animation by name and time, and the tests compare the hashes, points, sizes or colours it
 * recorded. Skin, style, alpha and scale live on that shared object, so within one test a change
 * lasts until it is set again. Where a hash cannot tell how far two poses are apart, the joints
 * are solved straight from HeroPoses.
 */
#include "platformer/hero/stick_figure_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/animation/recording_canvas.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/hero_poses.h"

namespace {

// Filled during static initialisation, so CharacterState::All must not lean on a namespace-scope
// object of another source file, which may not be built yet. A state added there is checked by the
// tests that loop over this list.
const std::vector<std::string> kAnimations = CharacterState::All();

class StickFigureTest : public ::testing::Test {
 protected:
  vx::Engine engine;
  // Must stay below engine: members initialise in declaration order, and this one is created from
  // the engine.
  vx::GameObject* hero = engine.CreateObject("Hero");
  vx::SkeletonAnimation* anim = nullptr;
  StickFigureRenderer* figure = nullptr;

  void SetUp() override {
    vx::Log::SetQuiet(true);
    anim = hero->AddComponent<vx::SkeletonAnimation>();
    anim->skeletonDataName = "hero";
    figure = hero->AddComponent<StickFigureRenderer>();
  }
  // Draws `name` as it stands `time` seconds in.
  RecordingCanvas DrawAt(const std::string& name, float time) {
    vx::TrackEntry* e = anim->state().SetAnimation(0, name, true);
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // a value; the null check on the next line takes its place.
    EXPECT_NE(e, nullptr) << name;
    if (e) e->trackTime = time;
    // A step of zero runs the component's update without moving past the time just set.
    anim->Update(0);
    RecordingCanvas canvas;
    figure->Draw(canvas);
    return canvas;
  }
  // Lowest drawn y with the stroke width counted in; an empty canvas gives 1e9.
  static float Lowest(const RecordingCanvas& c) {
    float low = 1e9f;
    for (auto& call : c.calls)
      for (auto p : call.points) {
        float reach = call.kind == "circle" || call.kind == "polyline" || call.kind == "line" ? call.size * 0.5f : 0;
        // A circle's size counts as its radius, a stroke's as its full width. A circle at y = 0.9
        // of size 0.1 reaches down to 0.8, a line there only to 0.85.
        if (call.kind == "circle") reach = call.size;
        low = std::min(low, p.y - reach);
      }
    return low;
  }
};

TEST_F(StickFigureTest, EveryAnimationDrawsItsOwnPose) {
  std::map<size_t, std::string> seen;
  for (const std::string& name : kAnimations) {
    size_t h = DrawAt(name, 0.3f).Hash();
    // emplace keeps the first name stored for a hash, so on a clash the message can name both
    // animations.
    auto [it, fresh] = seen.emplace(h, name);
    EXPECT_TRUE(fresh) << name << " draws the same as " << it->second;
  }
}

TEST_F(StickFigureTest, PosesDifferVisiblyNotJustByRounding) {
  // Some joint of any two poses is at least 4 cm apart on a 1 m hero.
  std::vector<std::pair<std::string, std::vector<vx::Vec2>>> poses;
  for (const std::string& name : kAnimations) {
    // Turns 0.3 s into a fraction of the animation's length; fmod below wraps short ones. With a
    // length of 0.25 s the phase is 1.2, sampled at 0.2.
    float phase = 0.3f / anim->Duration(name);
    // The entry only proves that the skeleton knows the name; the pose itself comes from
    // HeroPoses.
    auto entry = anim->state().SetAnimation(0, name, true);
    poses.emplace_back(name, vx::stick::Solve(HeroPoses::Sample(name, std::fmod(phase, 1.f))).Points());
    ASSERT_NE(entry, nullptr);
  }
  for (size_t a = 0; a < poses.size(); ++a)
    for (size_t b = a + 1; b < poses.size(); ++b) {
      float far = 0;
      // Compares joint k with joint k, so the solver must return the same number of points in the
      // same order for both poses.
      for (size_t k = 0; k < poses[a].second.size(); ++k)
        far = std::max(far, vx::Vec2::Distance(poses[a].second[k], poses[b].second[k]));
      EXPECT_GE(far, 0.04f) << poses[a].first << " vs " << poses[b].first;
    }
}

TEST_F(StickFigureTest, PoseFollowsTheAnimationTime) {
  for (const char* name : {"idle", "run", "dance_3", "die", "win_2"})
    EXPECT_NE(DrawAt(name, 0.1f).Hash(), DrawAt(name, 0.45f).Hash()) << name;
}

TEST_F(StickFigureTest, MagnetTakesShareTheirBasePose) {
  // Equal hashes mean the suffix changes nothing that is drawn. Two names that draw alike would
  // fail EveryAnimationDrawsItsOwnPose if both stood in kAnimations.
  EXPECT_EQ(DrawAt("run_magnet", 0.2f).Hash(), DrawAt("run", 0.2f).Hash());
}

TEST_F(StickFigureTest, BoyAndGirlAreToldApart) {
  for (const std::string& name : kAnimations) {
    figure->style = "boy";
    RecordingCanvas boy = DrawAt(name, 0.3f);
    figure->style = "girl";
    RecordingCanvas girl = DrawAt(name, 0.3f);
    EXPECT_NE(boy.Hash(), girl.Hash()) << name;
  }
  // The body colours are the heroes' own: red fire, blue ice.
  auto hasColour = [](const RecordingCanvas& c, vx::Color want) {
    // Alpha is left out of the comparison, so a translucent stroke of the right colour also
    // counts.
    return std::any_of(c.calls.begin(), c.calls.end(), [&](const DrawCall& d) {
      return std::fabs(d.color.r - want.r) < 0.01f && std::fabs(d.color.g - want.g) < 0.01f &&
             std::fabs(d.color.b - want.b) < 0.01f;
    });
  };
  figure->style = "boy";
  EXPECT_TRUE(hasColour(DrawAt("idle", 0), vx::Color::Rgb(0xE8, 0x41, 0x2C)));
  figure->style = "girl";
  EXPECT_TRUE(hasColour(DrawAt("idle", 0), vx::Color::Rgb(0x2D, 0x8C, 0xF0)));
  EXPECT_FALSE(hasColour(DrawAt("idle", 0), vx::Color::Rgb(0xE8, 0x41, 0x2C)));
}

TEST_F(StickFigureTest, StandsOnItsOriginAboutOneUnitTall) {
  // Away from the origin, so that a renderer ignoring the object's position fails.
  hero->transform().SetPosition({2, 3});
  RecordingCanvas c = DrawAt("idle", 0);
  EXPECT_NEAR(Lowest(c), 3.f, 0.03f);
  float high = -1e9f;
  // Takes bare points without stroke or radius, unlike Lowest, so the drawn top may lie a little
  // above this.
  for (auto& call : c.calls)
    for (auto p : call.points) high = std::max(high, p.y);
  EXPECT_GT(high - 3.f, 0.85f);
  EXPECT_LT(high - 3.f, 1.3f);
}

TEST_F(StickFigureTest, FacingFollowsTheScaleSign) {
  RecordingCanvas right = DrawAt("push", 0.2f);
  // The hero stands at x = 0, so mirroring it just negates each x.
  hero->transform().SetLocalScale({-1, 1});
  RecordingCanvas left = DrawAt("push", 0.2f);
  // ASSERT, because the loop indexes the left calls by the right ones' count.
  ASSERT_EQ(right.calls.size(), left.calls.size());
  for (size_t i = 0; i < right.calls.size(); ++i)
    for (size_t k = 0; k < right.calls[i].points.size(); ++k) {
      EXPECT_NEAR(right.calls[i].points[k].x, -left.calls[i].points[k].x, 1e-4f);
      EXPECT_NEAR(right.calls[i].points[k].y, left.calls[i].points[k].y, 1e-4f);
    }
}

TEST_F(StickFigureTest, OutlinesAreDarkerAndWiderThanTheFill) {
  RecordingCanvas c = DrawAt("idle", 0);
  // Every limb is an outline stroke followed by its fill along the same points.
  int pairs = 0;
  for (size_t i = 0; i + 1 < c.calls.size(); ++i) {
    const auto& o = c.calls[i];
    const auto& f = c.calls[i + 1];
    // The points are compared exactly, so the outline and the fill have to be given identical
    // coordinates to count as a pair.
    if (o.kind != "polyline" || f.kind != "polyline" || o.points != f.points) continue;
    ++pairs;
    EXPECT_NEAR(o.size - f.size, 2 * 2.5f * 0.01f, 1e-4f);  // 2.5 px each side at 0.01 units a pixel
    EXPECT_LT(o.color.r + o.color.g + o.color.b, f.color.r + f.color.g + f.color.b);
  }
  // Without this lower bound the test would pass when the loop finds no pair at all.
  EXPECT_GE(pairs, 5);  // two arms, two legs, torso
}

TEST_F(StickFigureTest, SkinPicksAccentAndSword) {
  anim->SetCombinedSkin("worn", {"Char/B3"});
  EXPECT_EQ(figure->SkinNumber(), 3);
  // -1 stands for no sword among the skin's parts.
  EXPECT_EQ(figure->SwordNumber(), -1);
  RecordingCanvas plain = DrawAt("idle_sword", 0.2f);
  anim->SetCombinedSkin("worn", {"Char/B3", "Sword/S2"});
  EXPECT_EQ(figure->SwordNumber(), 2);
  RecordingCanvas armed = DrawAt("idle_sword", 0.2f);
  EXPECT_GT(armed.calls.size(), plain.calls.size());
  // Same sword, other body: a changed hash here can come only from the character skin.
  anim->SetCombinedSkin("worn", {"Char/B7", "Sword/S2"});
  EXPECT_NE(DrawAt("idle_sword", 0.2f).Hash(), armed.Hash());
  EXPECT_NE(StickFigureRenderer::AccentColor(3), StickFigureRenderer::AccentColor(7));
  std::set<std::tuple<float, float, float>> accents;
  for (int i = 0; i < 18; ++i) {
    auto a = StickFigureRenderer::AccentColor(i);
    accents.insert({a.r, a.g, a.b});
  }
  EXPECT_EQ(accents.size(), 18u);
}

TEST_F(StickFigureTest, HiddenStandInIsFaint) {
  RecordingCanvas fake = DrawAt("anim_fake", 0.5f);
  // An empty canvas would let the loop below pass without checking anything.
  ASSERT_FALSE(fake.calls.empty());
  for (auto& call : fake.calls) EXPECT_LE(call.color.a, 0.35f);
  RecordingCanvas idle = DrawAt("idle", 0.5f);
  EXPECT_TRUE(std::any_of(idle.calls.begin(), idle.calls.end(), [](auto& c) { return c.color.a > 0.99f; }));
}

TEST_F(StickFigureTest, SkeletonTintAndAlphaApply) {
  anim->SetAlpha(0.5f);
  figure->alpha = 0.5f;
  // The two alphas multiply: 0.5 * 0.5 = 0.25. Binding the loop to a member of the temporary
  // canvas keeps the whole canvas alive until the loop ends.
  for (auto& call : DrawAt("idle", 0).calls) EXPECT_LE(call.color.a, 0.25f + 1e-4f);
  anim->SetAlpha(0.f);
  // At zero the figure must record no calls, not transparent ones.
  EXPECT_TRUE(DrawAt("idle", 0).calls.empty());
}

TEST_F(StickFigureTest, UnknownStyleIsReportedOnce) {
  // Has to exist before the first draw, or the single report would be missed.
  vx::LogCapture log;
  figure->style = "robot";
  DrawAt("idle", 0);
  DrawAt("idle", 0);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "style"), 1);
}

TEST_F(StickFigureTest, SceneFilesCanNameTheRenderer) {
  auto made = vx::ComponentRegistry::Create("StickFigureRenderer");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(vx::ComponentRegistry::Create("SkeletonAnimation"), nullptr);
}

}  // namespace

namespace {

TEST_F(StickFigureTest, EverySkinAndEverySwordHasItsOwnLookOnBothHeroes) {
  for (const char* style : {"boy", "girl"}) {
    figure->style = style;
    // A new map for each style, so a boy is compared with boys and a girl with girls.
    std::map<size_t, int> skins;
    for (int s = 0; s < 18; ++s) {
      anim->SetCombinedSkin("worn", {std::string(style == std::string("boy") ? "Char/B" : "Char/G") + std::to_string(s)});
      auto [it, fresh] = skins.emplace(DrawAt("idle", 0.2f).Hash(), s);
      EXPECT_TRUE(fresh) << style << " skin " << s << " looks like skin " << it->second;
    }
    std::map<size_t, int> swords;
    for (int w = 0; w < 6; ++w) {
      // The body part stays Char/B0 for both styles, so the sword is the one thing that varies.
      anim->SetCombinedSkin("worn", {"Char/B0", "Sword/S" + std::to_string(w)});
      auto [it, fresh] = swords.emplace(DrawAt("idle_sword", 0.2f).Hash(), w);
      EXPECT_TRUE(fresh) << style << " sword " << w << " looks like sword " << it->second;
    }
  }
}

}  // namespace
