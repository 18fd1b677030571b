// Headless drawing through the real engine: everything is drawn into a 320x180 software target,
// written as a PNG and read back, so the checks see exactly what a screenshot holds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render/camera.h"
#include "platform/render/picture_cache.h"
#include "platform/render/render_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "support/frame_shot.h"

namespace fs = std::filesystem;
using vx::Color;
using vx::Vec2;

namespace {

// The target has the same 16:9 shape as the 1280x720 reference layout, so one output pixel is
// exactly four reference pixels and no bars appear. The expected pixels of the screen-space cases
// rest on that ratio.
constexpr int kW = 320, kH = 180;
const Color kBackground = Color::Rgb(10, 20, 30);
const Color kRed = Color::Rgb(255, 0, 0);
const Color kBlue = Color::Rgb(0, 0, 255);

using vxtest::Rgba;
using vxtest::Shot;

class TempDir {
 public:
  // The process id keeps test processes that run side by side apart, and the static counter keeps
  // directories of one process apart, so two fixtures don't share files.
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("vexlor_render_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  // The error_code overload reports a failed removal through ec instead of throwing. An exception
  // leaving a destructor would end the whole test run, so a leftover directory is accepted
  // instead.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Missing parent folders are created, so rel may be nested, as in "scenes/Look.json". The stream
  // is a temporary that closes at the end of its statement, so the text is on disk before the path
  // is returned. An existing file is overwritten, which lets Start write project.json again.
  std::string Write(const std::string& rel, const std::string& text) const {
    fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};


::testing::AssertionResult Near(Rgba got, Color want, int tolerance = 8) {
  // Color holds channels from 0 to 1, so they are scaled to bytes first: kBackground comes back as
  // (10, 20, 30). The tolerance applies to each channel on its own, and alpha is not compared.
  int r = int(std::lround(want.r * 255)), g = int(std::lround(want.g * 255)), b = int(std::lround(want.b * 255));
  if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel is (" << got.r << "," << got.g << "," << got.b << "), expected ("
                                       << r << "," << g << "," << b << ")";
}

class RenderTest : public ::testing::Test {
 protected:
  // Every case begins with a fresh engine and an open target. A case that needs another engine
  // calls Start again itself.
  void SetUp() override { Start({}); }

  void Start(vx::EngineOptions options) {
    // The old engine goes first because the assignment below would build the new one before
    // deleting the old, leaving two alive at once.
    engine_.reset();
    // The sorting layers these cases draw on, back to front.
    assets_.Write("project.json", R"({"sortingLayers": ["Background", "Default", "Ground", "Player", "Effects"]})");
    if (options.assetsDir.empty()) options.assetsDir = assets_.str();
    engine_ = std::make_unique<vx::Engine>(options);
    vx::Log::SetQuiet(true);
    ASSERT_TRUE(render().OpenOffscreen(kW, kH));
    // This colour shows where no camera supplies a background of its own, which is the situation
    // in the cases that create no camera.
    render().SetClearColor(kBackground);
  }
  void TearDown() override { engine_.reset(); }

  vx::Engine& engine() { return *engine_; }
  vx::RenderSystem& render() { return engine_->render(); }

  // Position and size are world units, about 16 px each in the default view, until a caller sets
  // screenSpace; then they are reference pixels. The component belongs to the created object, so
  // the returned pointer is only for adjusting it and dangles once either is destroyed.
  vx::ShapeRenderer* Box(const std::string& name, Vec2 at, Vec2 size, Color c) {
    vx::GameObject* o = engine().CreateObject(name);
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<vx::ShapeRenderer>();
    s->size = size;
    s->fillColor = c;
    return s;
  }

  // Draws a frame and reads it back from the PNG the screenshot wrote.
  std::unique_ptr<Shot> Frame() {
    // The tick comes before the drawing so that changes made since the last frame, such as a
    // Destroy, have had an engine step before the picture is taken.
    engine().Tick(1.f / 60);
    render().DrawFrame();
    // Each frame gets its own file name. With one shared name, a failed save could leave the
    // previous picture in place and the checks would read that.
    std::string png = assets_.str() + "/shot" + std::to_string(shots_++) + ".png";
    EXPECT_TRUE(render().SaveScreenshot(png));
    auto shot = std::make_unique<Shot>(png);
    EXPECT_TRUE(shot->ok()) << IMG_GetError();
    return shot;
  }

  // Declared before engine_, so it is destroyed after it and the assets folder outlives the engine
  // that uses it.
  TempDir assets_;
  std::unique_ptr<vx::Engine> engine_;
  int shots_ = 0;
};

TEST_F(RenderTest, RedBoxAtCameraCentreFillsTheCentreOnly) {
  // Two units are about 32 px here, so the box covers roughly x 144 to 176 and y 74 to 106. The
  // two corner samples lie far outside that.
  Box("Box", {0, 0}, {2, 2}, kRed);
  auto shot = Frame();
  ASSERT_EQ(shot->w(), kW);
  ASSERT_EQ(shot->h(), kH);
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), kRed));
  EXPECT_TRUE(Near(shot->At(2, 2), kBackground));
  EXPECT_TRUE(Near(shot->At(kW - 3, kH - 3), kBackground));
}

TEST_F(RenderTest, CameraPositionSizeAndBackgroundShapeTheView) {
  vx::GameObject* cam = engine().CreateObject("Main Camera");
  // At 45 px per unit the view reaches only 160 / 45 = 3.6 units to each side of x = 10, so the
  // blue box at the origin is out of sight. The red box extends 0.25 units, or 11 px, from the
  // centre: 8 px hits it and 20 px misses.
  cam->transform().SetPosition({10, 4});
  auto* camera = cam->AddComponent<vx::Camera>();
  camera->orthographicSize = 2;  // 4 units across the 180 px height: 45 px per unit
  camera->backgroundColor = Color::Rgb(0, 200, 0);
  Box("AtOrigin", {0, 0}, {2, 2}, kBlue);
  Box("InView", {10, 4}, {0.5f, 0.5f}, kRed);
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), kRed));
  EXPECT_TRUE(Near(shot->At(kW / 2 + 20, kH / 2), Color::Rgb(0, 200, 0)));  // 0.44 units right: off the box
  EXPECT_TRUE(Near(shot->At(kW / 2 + 8, kH / 2 - 8), kRed));                // 0.18 units in: on it
}

TEST_F(RenderTest, FirstEnabledCameraIsMain) {
  vx::GameObject* a = engine().CreateObject("A");
  auto* camA = a->AddComponent<vx::Camera>();
  vx::GameObject* b = engine().CreateObject("B");
  b->transform().SetPosition({5, 0});
  auto* camB = b->AddComponent<vx::Camera>();
  // Both cameras qualify, and the one created first is chosen even though nothing else ranks them.
  EXPECT_EQ(render().MainCamera(), camA);
  camA->SetEnabled(false);
  EXPECT_EQ(render().MainCamera(), camB);
  // Activating the object doesn't enable its camera component, which was switched off on its own
  // above. With B's object inactive too, no camera qualifies and the result is null.
  a->SetActive(true);
  b->SetActive(false);
  EXPECT_EQ(render().MainCamera(), nullptr);
}

struct SortCase {
  const char* name;
  const char* redLayer;
  int redOrder;
  const char* blueLayer;
  int blueOrder;
  bool redOnTop;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base next to the one RenderTest already has.
class RenderSortTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderSortTest, OverlapShowsTheLaterDrawn) {
  const SortCase& c = GetParam();
  // Red is created first, so ties go to blue.
  auto* red = Box("Red", {0, 0}, {3, 3}, kRed);
  red->sortingLayerName = c.redLayer;
  red->sortingOrder = c.redOrder;
  // Red spans x from -1.5 to 1.5 and blue from -1 to 2, so both cover the centre pixel and its
  // colour tells which was drawn last.
  auto* blue = Box("Blue", {0.5f, 0}, {3, 3}, kBlue);
  blue->sortingLayerName = c.blueLayer;
  blue->sortingOrder = c.blueOrder;
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), c.redOnTop ? kRed : kBlue));
}

// Layers compare by their place in project.json, then the order inside a layer, then creation.
// Player comes after Ground, so red at -5 still beats blue at 50. "Door" isn't in that list, so
// both boxes fall back to the same layer and tie at order 1. The lambda turns each name into part
// of the test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSortTest,
    ::testing::Values(SortCase{"HigherLayerBeatsHigherOrder", "Player", -5, "Ground", 50, true},
                      SortCase{"LowerLayerLosesToHigher", "Background", 0, "Effects", 0, false},
                      SortCase{"SameLayerHigherOrderOnTop", "Default", 3, "Default", 2, true},
                      SortCase{"FullTieGoesToTheLaterRenderer", "Door", 1, "Door", 1, false},
                      SortCase{"UnknownLayerDrawsAsDefault", "NoSuchLayer", 1, "Default", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, UnknownSortingLayerWarnsOnce) {
  vx::LogCapture log;
  Box("Red", {0, 0}, {1, 1}, kRed)->sortingLayerName = "Nope";
  // Both frames meet the unknown layer name, yet one warning is expected in total, so the warning
  // must not be repeated per frame. The capture has to exist before the first of them.
  Frame();
  Frame();
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "'Nope'"), 1);
}

struct HiddenCase {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing. Each case acts on the
  // references it needs and leaves the others as unnamed auto& parameters, whose types are deduced
  // from this signature.
  void (*hide)(vx::GameObject& box, vx::GameObject& parent, vx::ShapeRenderer& r, vx::Engine& e);
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class RenderHiddenTest : public RenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(RenderHiddenTest, DrawsNothing) {
  vx::GameObject* parent = engine().CreateObject("Parent");
  vx::GameObject* box = engine().CreateObject("Box", &parent->transform());
  auto* r = box->AddComponent<vx::ShapeRenderer>();
  r->size = {4, 4};
  r->fillColor = kRed;
  // The box has to be seen first. Otherwise a background pixel after hiding could just mean that
  // it was not drawn in the first place.
  EXPECT_TRUE(Near(Frame()->At(kW / 2, kH / 2), kRed));
  // After this call box or r may refer to something destroyed, so neither is used again. The tick
  // inside the next Frame gives Destroy a step to take effect.
  GetParam().hide(*box, *parent, *r, engine());
  EXPECT_TRUE(Near(Frame()->At(kW / 2, kH / 2), kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderHiddenTest,
    ::testing::Values(
        HiddenCase{"DisabledRenderer", [](auto&, auto&, vx::ShapeRenderer& r, auto&) { r.SetEnabled(false); }},
        HiddenCase{"InactiveObject", [](vx::GameObject& b, auto&, auto&, auto&) { b.SetActive(false); }},
        HiddenCase{"InactiveParent", [](auto&, vx::GameObject& p, auto&, auto&) { p.SetActive(false); }},
        HiddenCase{"DestroyedObject", [](vx::GameObject& b, auto&, auto&, vx::Engine& e) { e.Destroy(&b); }},
        HiddenCase{"DestroyedComponent",
                   [](auto&, auto&, vx::ShapeRenderer& r, vx::Engine& e) { e.Destroy(&r); }},
        HiddenCase{"FadedOut", [](auto&, auto&, vx::ShapeRenderer& r, auto&) { r.alpha = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, DestroyedRenderersLeaveTheSystem) {
  // The count is compared with its starting value instead of zero, so renderers the engine might
  // register by itself don't matter.
  size_t before = render().registeredRenderers();
  auto* r = Box("Box", {0, 0}, {1, 1}, kRed);
  EXPECT_EQ(render().registeredRenderers(), before + 1);
  // The whole object is destroyed, not just the component, and its renderer has to leave the count
  // with it. From here on r must not be touched.
  engine().Destroy(&r->gameObject());
  engine().Tick(1.f / 60);
  EXPECT_EQ(render().registeredRenderers(), before);
}

TEST_F(RenderTest, AlphaMultipliesTheFill) {
  // Over black the red channel is simply 255 times the effective alpha. The fill's 0.5 and the
  // renderer's 0.5 multiply to 0.25, giving 64; if either were ignored it would be 128.
  render().SetClearColor(Color::Rgb(0, 0, 0));
  auto* r = Box("Box", {0, 0}, {2, 2}, Color{1, 0, 0, 0.5f});
  r->alpha = 0.5f;
  Rgba p = Frame()->At(kW / 2, kH / 2);
  EXPECT_NEAR(p.r, 64, 8);  // a quarter of full red over black
}

TEST_F(RenderTest, ScreenSpaceDrawsOverTheWorldInReferencePixels) {
  // The world box gets the last layer and a huge order, the interface box the first layer and
  // order 0. Blue can only win if screen space is drawn after the world regardless of sorting. At
  // 20 units wide the red box also fills the whole view.
  auto* world = Box("World", {0, 0}, {20, 20}, kRed);
  world->sortingLayerName = "Effects";
  world->sortingOrder = 1000;
  // The reference centre of 1280x720 is the middle of the 320x180 target.
  auto* ui = Box("Ui", {640, 360}, {100, 100}, kBlue);
  // From here position and size count as reference pixels. The 100 px box becomes 25 output px,
  // 12.5 to each side of the centre, so the sample 20 px out shows the world.
  ui->screenSpace = true;
  ui->sortingLayerName = "Background";
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), kBlue));
  EXPECT_TRUE(Near(shot->At(kW / 2 + 20, kH / 2), kRed));  // 80 reference px out: past the 50 px half
}

TEST_F(RenderTest, CircleAndOutlineCoverTheRightPixels) {
  render().SetClearColor(Color::Rgb(0, 0, 0));
  // Default view: 180 px for 11.2 units, about 16 px per unit.
  auto* c = Box("Circle", {0, 0}, {1, 1}, kRed);
  c->shape = vx::ShapeRenderer::Shape::Circle;
  c->radius = 3;  // about 48 px
  c->outlineColor = kBlue;
  c->outlineWidth = 12;  // 12 reference px = 3 output px
  auto shot = Frame();
  // The radius comes to 48 px. The 3 px outline sits on that edge, so a sample 6 px inside is fill
  // and one 6 px outside is empty. The corner sample is 44 px out along both axes, about 62 px
  // from the centre, and therefore beyond the circle.
  int r = int(std::lround(3 * kH / 11.2f));
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), kRed));
  EXPECT_TRUE(Near(shot->At(kW / 2 + r - 6, kH / 2), kRed));
  EXPECT_TRUE(Near(shot->At(kW / 2 + r, kH / 2), kBlue));
  EXPECT_TRUE(Near(shot->At(kW / 2 + r + 6, kH / 2), Color::Rgb(0, 0, 0)));
  // A corner of the circle's bounding box stays empty.
  EXPECT_TRUE(Near(shot->At(kW / 2 + r - 4, kH / 2 - r + 4), Color::Rgb(0, 0, 0)));
}

TEST_F(RenderTest, ConcavePolygonLeavesItsNotchEmpty) {
  // A "U": the notch between the arms must stay background.
  auto* u = Box("U", {0, 0}, {1, 1}, kRed);
  u->shape = vx::ShapeRenderer::Shape::Polygon;
  // The arms cover x from -3 to -1 and from 1 to 3, and the base joins them below y = -1. Filling
  // the convex hull would paint the point (0, 1.5) too, which is what the first check rules out.
  u->points = {{-3, -3}, {3, -3}, {3, 3}, {1, 3}, {1, -1}, {-1, -1}, {-1, 3}, {-3, 3}};
  auto shot = Frame();
  // Converts a world point to a pixel through the renderer, so the checks don't repeat the view's
  // scale. The casts cut off fractions, which can shift a sample by up to a pixel, so points are
  // chosen well away from edges.
  auto at = [&](Vec2 w) {
    Vec2 px = render().WorldToScreen(w);
    return shot->At(int(px.x), int(px.y));
  };
  EXPECT_TRUE(Near(at({0, 1.5f}), kBackground));
  EXPECT_TRUE(Near(at({-2, 1.5f}), kRed));
  EXPECT_TRUE(Near(at({2, 1.5f}), kRed));
  EXPECT_TRUE(Near(at({0, -2}), kRed));
}

TEST_F(RenderTest, ThickLineHasRoundCaps) {
  render().SetClearColor(Color::Rgb(0, 0, 0));
  auto* l = Box("Line", {0, 0}, {1, 1}, kRed);
  l->shape = vx::ShapeRenderer::Shape::Line;
  l->points = {{-3, 0}, {3, 0}};
  // Width 2 gives the line and its caps a radius of 1. The point (3.85, 0.85) is about 1.2 from
  // the end at (3, 0), outside a round cap but inside a square one; (3.8, 0) is only 0.8 away.
  l->lineWidth = 2;
  auto shot = Frame();
  auto at = [&](Vec2 w) {
    Vec2 px = render().WorldToScreen(w);
    return shot->At(int(px.x), int(px.y));
  };
  EXPECT_TRUE(Near(at({0, 0.8f}), kRed));
  EXPECT_TRUE(Near(at({3.8f, 0}), kRed));                   // the cap reaches past the end
  EXPECT_TRUE(Near(at({3.85f, 0.85f}), Color::Rgb(0, 0, 0)));  // but is round, not square
  EXPECT_TRUE(Near(at({0, 1.3f}), Color::Rgb(0, 0, 0)));
}

// An SVG that is green on its left half and blue on its right.
const char* kTwoToneSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

TEST_F(RenderTest, SvgSpriteRendersAndMirrorsWithNegativeScale) {
  assets_.Write("sprites/two_tone.svg", kTwoToneSvg);
  vx::GameObject* o = engine().CreateObject("Sprite");
  auto* s = o->AddComponent<vx::SpriteRenderer>();
  s->sprite = "sprites/two_tone.svg";
  s->size = {8, 4};
  // The picture spans x from -4 to 4, so these points are the middles of its two halves. No camera
  // moves in this case, so the same two pixels serve all three frames.
  Vec2 left = render().WorldToScreen({-2, 0}), right = render().WorldToScreen({2, 0});
  {
    auto shot = Frame();
    EXPECT_TRUE(Near(shot->At(int(left.x), int(left.y)), Color::Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(shot->At(int(right.x), int(right.y)), kBlue));
  }
  o->transform().SetLocalScale({-1, 1});
  {
    auto shot = Frame();
    EXPECT_TRUE(Near(shot->At(int(left.x), int(left.y)), kBlue));
    EXPECT_TRUE(Near(shot->At(int(right.x), int(right.y)), Color::Rgb(0, 255, 0)));
  }
  s->flipX = true;  // flipped twice: back to normal
  {
    auto shot = Frame();
    EXPECT_TRUE(Near(shot->At(int(left.x), int(left.y)), Color::Rgb(0, 255, 0)));
  }
}

TEST_F(RenderTest, SpriteTintMultipliesThePicture) {
  assets_.Write("sprites/white.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" )"
                R"(fill="#ffffff"/></svg>)");
  auto* s = engine().CreateObject("Sprite")->AddComponent<vx::SpriteRenderer>();
  s->sprite = "sprites/white.svg";
  s->size = {4, 4};
  // White is full in every channel, so the product is the tint itself and can be compared
  // directly.
  s->color = Color::Rgb(255, 128, 0);
  EXPECT_TRUE(Near(Frame()->At(kW / 2, kH / 2), Color::Rgb(255, 128, 0)));
}

// Shapes are drawn in batches; a picture between them, a translucent shape over an opaque one
// and several renderers in one batch must still stack exactly as drawn one by one.
TEST_F(RenderTest, BatchedShapesKeepTheirPlaceAroundPicturesAndTranslucentShapes) {
  assets_.Write("sprites/green.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" )"
                R"(fill="#00ff00"/></svg>)");
  Box("Back", {0, 0}, {6, 3}, kRed)->sortingOrder = 0;
  Box("Left", {-2.5f, 0}, {0.5f, 0.5f}, kBlue)->sortingOrder = 1;  // same batch as Back
  auto* sprite = engine().CreateObject("Sprite")->AddComponent<vx::SpriteRenderer>();
  sprite->sprite = "sprites/green.svg";
  // The picture covers -1 to 1 on both axes, inside the red back, which reaches x = 3 and y = 1.5.
  // The translucent box below spans x from -0.3 to 1.3, so it lies partly on the picture and
  // partly on the back.
  sprite->size = {2, 2};
  sprite->sortingOrder = 2;
  auto* over = Box("Over", {0.5f, 0}, {1.6f, 1}, Color{0, 0, 1, 0.5f});
  over->sortingOrder = 3;
  Box("Top", {-0.5f, 0}, {0.4f, 0.4f}, kRed)->sortingOrder = 4;
  auto shot = Frame();
  vx::Vec2 px = render().WorldToScreen({-2.5f, 0});
  EXPECT_TRUE(Near(shot->At(int(px.x), int(px.y)), kBlue)) << "a later shape of the same batch";
  px = render().WorldToScreen({2.5f, 0});
  EXPECT_TRUE(Near(shot->At(int(px.x), int(px.y)), kRed)) << "the back";
  px = render().WorldToScreen({-0.8f, 0.8f});
  EXPECT_TRUE(Near(shot->At(int(px.x), int(px.y)), Color::Rgb(0, 255, 0))) << "the picture over the back";
  // Here half-transparent blue lies on the green picture, leaving half of each: (0, 128, 128). The
  // next sample at x = 1.2 is past the picture's edge, so the same blue mixes with red instead.
  // Drawing out of order would change these mixtures.
  px = render().WorldToScreen({0.8f, 0.2f});
  EXPECT_TRUE(Near(shot->At(int(px.x), int(px.y)), Color::Rgb(0, 128, 128))) << "half blue over the picture";
  px = render().WorldToScreen({1.2f, 0});
  EXPECT_TRUE(Near(shot->At(int(px.x), int(px.y)), Color::Rgb(128, 0, 128))) << "half blue over the back";
  px = render().WorldToScreen({-0.5f, 0});
  EXPECT_TRUE(Near(shot->At(int(px.x), int(px.y)), kRed)) << "an opaque shape over all of them";
}

// A masked shape and a masked, mirrored, tinted picture show only inside the round mask, and not
// at all without one; an unmasked shape beside them is drawn everywhere.
TEST_F(RenderTest, MaskedRenderersShowOnlyInsideTheSpriteMask) {
  assets_.Write("sprites/two_tone.svg", kTwoToneSvg);
  auto* box = Box("Masked box", {-3, 0}, {4, 4}, kRed);
  box->maskInteraction = vx::SpriteMaskInteraction::VisibleInsideMask;
  vx::GameObject* pic = engine().CreateObject("Masked picture");
  pic->transform().SetPosition({3, 0});
  // The picture spans x from 1 to 5. Its green half would be on the left, but the negative scale
  // puts it on the right, so masking and mirroring are checked together.
  pic->transform().SetLocalScale({-1, 1});
  auto* sprite = pic->AddComponent<vx::SpriteRenderer>();
  sprite->sprite = "sprites/two_tone.svg";
  sprite->size = {4, 2};
  sprite->maskInteraction = vx::SpriteMaskInteraction::VisibleInsideMask;
  Box("Plain box", {0, 2.5f}, {1, 1}, kBlue);
  auto px = [&](Shot& s, Vec2 w) {
    Vec2 p = render().WorldToScreen(w);
    return s.At(int(p.x), int(p.y));
  };
  {
    auto shot = Frame();  // no mask yet: the masked ones are not drawn
    EXPECT_TRUE(Near(px(*shot, {-3, 0}), kBackground));
    EXPECT_TRUE(Near(px(*shot, {3.5f, 0}), kBackground));
    EXPECT_TRUE(Near(px(*shot, {0, 2.5f}), kBlue));
  }
  vx::GameObject* light = engine().CreateObject("Light");
  light->transform().SetPosition({-3, 0});
  // The mask covers x from -4 to -2 on a box that spans -5 to -1. So -3.7 is inside, while -4.5
  // and the point 1.5 units up are still on the box but outside the mask.
  light->AddComponent<vx::SpriteMask>()->radius = 1.f;
  {
    auto shot = Frame();
    EXPECT_TRUE(Near(px(*shot, {-3, 0}), kRed)) << "inside the mask";
    EXPECT_TRUE(Near(px(*shot, {-3.7f, 0}), kRed)) << "inside the mask, near its edge";
    EXPECT_TRUE(Near(px(*shot, {-4.5f, 0}), kBackground)) << "the box goes on past the mask";
    EXPECT_TRUE(Near(px(*shot, {-3, 1.5f}), kBackground));
    EXPECT_TRUE(Near(px(*shot, {3.5f, 0}), kBackground)) << "the picture is far from the mask";
    EXPECT_TRUE(Near(px(*shot, {0, 2.5f}), kBlue));
  }
  // Moving the mask to the picture reveals x from 2 to 4 of it and hides the box again. The sample
  // at 4.6 is still on the picture, but beyond the mask.
  light->transform().SetPosition({3, 0});
  {
    auto shot = Frame();
    // Mirrored: the blue half is on the left now.
    EXPECT_TRUE(Near(px(*shot, {2.5f, 0}), kBlue));
    EXPECT_TRUE(Near(px(*shot, {3.5f, 0}), Color::Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(px(*shot, {4.6f, 0}), kBackground)) << "the picture's end lies outside the mask";
    EXPECT_TRUE(Near(px(*shot, {-3, 0}), kBackground));
  }
  light->GetComponent<vx::SpriteMask>()->SetEnabled(false);
  // The temporary shot lives until the end of the full expression, so the reference passed to px
  // stays valid while the pixel is read.
  EXPECT_TRUE(Near(px(*Frame(), {3.5f, 0}), kBackground)) << "a disabled mask shows nothing";
}

TEST_F(RenderTest, PngSpriteRenders) {
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(img, nullptr);
  SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 255, 255, 0, 255));
  // SDL_image writes the file itself and doesn't create folders, so the one TempDir::Write would
  // have made is created here.
  fs::create_directories(assets_.str() + "/sprites");
  ASSERT_EQ(IMG_SavePNG(img, (assets_.str() + "/sprites/yellow.png").c_str()), 0);
  // The surface served only to produce the file. The sprite below loads its pixels from the PNG.
  SDL_FreeSurface(img);
  auto* s = engine().CreateObject("Sprite")->AddComponent<vx::SpriteRenderer>();
  s->sprite = "sprites/yellow.png";
  s->size = {3, 3};
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), Color::Rgb(255, 255, 0)));
  EXPECT_TRUE(Near(shot->At(2, 2), kBackground));
}

struct BrokenPicture {
  const char* name;
  const char* asset;
  const char* contents;  // nullptr: no file at all
};

void PrintTo(const BrokenPicture& c, std::ostream* os) { *os << c.name; }

class RenderBrokenPictureTest : public RenderTest, public ::testing::WithParamInterface<BrokenPicture> {};

TEST_P(RenderBrokenPictureTest, LogsOnceAndDrawsMagenta) {
  const BrokenPicture& c = GetParam();
  // Only a null pointer skips the write, which leaves the file missing. Any other contents reach
  // the disk, so the loader finds a file it can't use.
  if (c.contents) assets_.Write(c.asset, c.contents);
  vx::LogCapture log;
  auto* s = engine().CreateObject("Sprite")->AddComponent<vx::SpriteRenderer>();
  s->sprite = c.asset;
  s->size = {2, 2};
  // Three frames draw the same broken picture, but the counts below allow one error in all. The
  // first count takes errors of any text and the second only those naming the asset, so the single
  // error must be the one that names it.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(Frame()->At(kW / 2, kH / 2), Color::Rgb(255, 0, 255)));
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, c.asset), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderBrokenPictureTest,
                         ::testing::Values(BrokenPicture{"MissingSvg", "sprites/missing.svg", nullptr},
                                           BrokenPicture{"MissingPng", "sprites/missing.png", nullptr},
                                           BrokenPicture{"EmptySvg", "sprites/empty.svg", ""},
                                           BrokenPicture{"GarbagePng", "sprites/garbage.png", "not a png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPictureCache, SvgSizesRoundIntoStepsThatCoverTheRequest) {
  for (int px : {1, 17, 64, 65, 100, 127, 128, 300, 1000, 2049}) {
    int q = vx::PictureCache::QuantizeSide(px);
    EXPECT_GE(q, px) << px;
    // The rounding may add at most a sixteenth plus one pixel. A request for 100 may become
    // anything from 100 to 107, so a picture isn't rendered smaller than asked or much larger.
    EXPECT_LE(q, px + px / 16 + 1) << px;
  }
  EXPECT_EQ(vx::PictureCache::QuantizeSide(100000), vx::PictureCache::kMaxSide);
  // Nearby sizes share a step, so a sprite that changes size slightly can ask for the same side
  // again.
  EXPECT_EQ(vx::PictureCache::QuantizeSide(101), vx::PictureCache::QuantizeSide(103));
}

// The upper bounds are exclusive, so kW and kH can be passed as they are. The tolerance of 30 is
// wider than the usual 8, which keeps faint edge pixels from counting as ink.
int CountNot(const Shot& s, Color bg, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!Near(s.At(x, y), bg, 30)) ++n;
  return n;
}

TEST_F(RenderTest, TextDrawsPixelsAroundItsCentre) {
  auto* t = engine().CreateObject("Label")->AddComponent<vx::TextRenderer>();
  t->text = "Vexlor 123";
  t->height = 1.5f;
  t->color = Color::Rgb(255, 255, 255);
  auto shot = Frame();
  // This window is 120x40 px around the centre, 4800 pixels in all. Asking for just over 150 of
  // them leaves room for differences in glyph shapes.
  int inside = CountNot(*shot, kBackground, kW / 2 - 60, kH / 2 - 20, kW / 2 + 60, kH / 2 + 20);
  EXPECT_GT(inside, 150);
  // Nothing far from the label.
  EXPECT_EQ(CountNot(*shot, kBackground, 0, 0, kW, 40), 0);
}

// Interface text drawn straight through the canvas, as widgets do.
struct AlignedLabel : vx::Renderer {
  VX_TYPE_NAME("TestAlignedLabel")
  int align = 1;
  // The anchor is the reference centre, which falls on output x = 160, the column the alignment
  // case splits the picture at.
  void Draw(vx::Canvas& c) override { c.ScreenDrawText("WWWW", {640, 360}, 60, Color::Rgb(255, 255, 255), align); }
};

TEST_F(RenderTest, ScreenTextAlignsOnItsAnchor) {
  struct Case {
    int align;
    bool left, right;  // ink on that side of the anchor
  };
  for (Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
    // A new engine for each alignment removes the previous label, whose ink would otherwise show
    // up in the counts.
    Start({});
    auto* label = engine().CreateObject("Label")->AddComponent<AlignedLabel>();
    label->screenSpace = true;
    label->align = c.align;
    auto shot = Frame();
    // Two columns on each side of the anchor are left out, so an edge pixel that spills over it
    // doesn't count as ink on the wrong side.
    int left = CountNot(*shot, kBackground, 0, 0, kW / 2 - 2, kH);
    int right = CountNot(*shot, kBackground, kW / 2 + 2, 0, kW, kH);
    EXPECT_EQ(left > 50, c.left) << "align " << c.align << ": " << left;
    EXPECT_EQ(right > 50, c.right) << "align " << c.align << ": " << right;
    // Together with the checks above, this rejects a small amount of ink either way: a count of 30
    // fails the first check where ink is expected and this one where it isn't.
    EXPECT_EQ(left == 0, !c.left) << "align " << c.align;
    EXPECT_EQ(right == 0, !c.right) << "align " << c.align;
  }
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTrip) {
  vx::GameObject* cam = engine().CreateObject("Main Camera");
  cam->transform().SetPosition({3, -2});
  cam->AddComponent<vx::Camera>()->orthographicSize = 4;
  render().DrawFrame();
  EXPECT_NEAR(render().ScreenToWorld({kW / 2.f, kH / 2.f}).x, 3, 1e-4);
  EXPECT_NEAR(render().ScreenToWorld({kW / 2.f, kH / 2.f}).y, -2, 1e-4);
  // Half the view is 4 units high and 7.11 wide around (3, -2), so the top left corner should be
  // near (-4.11, 2).
  Vec2 topLeft = render().ScreenToWorld({0, 0});
  Vec2 half = render().ViewHalfExtents();
  EXPECT_NEAR(half.y, 4, 1e-4);
  EXPECT_NEAR(half.x, 4 * 16.f / 9.f, 1e-3);
  EXPECT_NEAR(topLeft.x, 3 - half.x, 1e-3);
  EXPECT_NEAR(topLeft.y, -2 + half.y, 1e-3);  // y grows upwards in the world
  // Some of these points lie far outside the view, so the conversions must not clamp to it.
  for (Vec2 w : {Vec2{0, 0}, Vec2{3, -2}, Vec2{-7.5f, 12.25f}, Vec2{100, -100}}) {
    Vec2 back = render().ScreenToWorld(render().WorldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-3);
    EXPECT_NEAR(back.y, w.y, 1e-3);
  }
  Vec2 ref = render().WindowToReference({kW / 2.f, kH / 2.f});
  EXPECT_NEAR(ref.x, 640, 1e-3);
  EXPECT_NEAR(ref.y, 360, 1e-3);
  Vec2 corner = render().ReferenceToWindow({1280, 720});
  EXPECT_NEAR(corner.x, kW, 1e-3);
  EXPECT_NEAR(corner.y, kH, 1e-3);
}

TEST_F(RenderTest, ReferenceLayoutIsLetterboxedOnOtherAspects) {
  // This replaces the target opened in Start. The layout takes the smaller scale, 180 / 720 = 0.25
  // instead of 400 / 1280, so it is 320 px wide and starts at x = 40 and ends at 360.
  ASSERT_TRUE(render().OpenOffscreen(400, 180));  // wider than 16:9: 40 px bars left and right
  Vec2 ref = render().WindowToReference({40, 0});
  EXPECT_NEAR(ref.x, 0, 1e-3);
  EXPECT_NEAR(ref.y, 0, 1e-3);
  Vec2 back = render().ReferenceToWindow({1280, 720});
  EXPECT_NEAR(back.x, 360, 1e-3);
  EXPECT_NEAR(back.y, 180, 1e-3);
}

TEST_F(RenderTest, SceneFilesNameTheRenderComponents) {
  assets_.Write("scenes/Look.json", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#000000"}]},
    {"name": "Ball", "components": [{"type": "ShapeRenderer", "shape": "Circle", "radius": 1,
      "fillColor": "#FF0000", "sortingLayerName": "Player"}]},
    {"name": "Label", "position": [0, -2], "components": [{"type": "TextRenderer", "text": "Hi", "height": 0.5}]},
    {"name": "Pic", "position": [2, 0], "components": [{"type": "SpriteRenderer", "sprite": "sprites/none.svg"}]}
  ]})");
  vx::LogCapture log;
  ASSERT_TRUE(engine().LoadSceneNow("Look"));
  // Only errors that mention the scene file are counted, because the missing picture named in the
  // scene may log an error of its own when it is drawn.
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "Look.json"), 0);
  auto shot = Frame();
  EXPECT_TRUE(Near(shot->At(kW / 2, kH / 2), kRed));
  EXPECT_TRUE(Near(shot->At(2, 2), Color::Rgb(0, 0, 0)));
}

TEST_F(RenderTest, ScreenshotWithoutATargetFails) {
  engine_.reset();
  // The engine is built by hand because Start would also open a target, and this case needs one
  // without.
  engine_ = std::make_unique<vx::Engine>(vx::EngineOptions{assets_.str()});
  vx::Log::SetQuiet(true);
  vx::LogCapture log;
  EXPECT_FALSE(render().SaveScreenshot(assets_.str() + "/none.png"));
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "none.png"), 1);
  render().DrawFrame();  // nothing open: does nothing
}

}  // namespace
