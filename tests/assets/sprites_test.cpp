// Every picture under assets/sprites goes through SDL_image (nanosvg) exactly as the game loads it:
// it must draw something, keep to what nanosvg understands, and tiles must join without a seam.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names passed to the helpers below are relative to this folder, for example "ui/logo.svg".
const fs::path kSprites = fs::path(VEXLOR_SOURCE_ASSETS) / "sprites";

// Lets unique_ptr release SDL surfaces, so a failed assertion that returns early from a test does
// not leak one. The deleter is not called for a null pointer.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Collects the pictures of all subfolders as relative paths. Directory iteration has no fixed
// order, so sorting keeps the order of checks and failures the same from run to run.
std::vector<std::string> AllSvgs() {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(kSprites))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(fs::relative(e.path(), kSprites).string());
  std::sort(out.begin(), out.end());
  return out;
}

// Returns the raw bytes of the file. One that cannot be opened gives an empty string, which the
// size test then reports as having no svg element.
std::string ReadText(const std::string& rel) {
  std::ifstream in(kSprites / rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rasterised at its own width and height, as RGBA bytes.
Surface Load(const std::string& rel) {
  Surface raw(IMG_Load((kSprites / rel).c_str()));
  if (!raw) return nullptr;
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, which
  // Pixel and the alpha checks at index 3 rely on. Null comes back when either loading or
  // conversion fails, so callers test the result first.
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are pitch bytes apart, which may be more than four times the width, so the row offset must
// use pitch. Coordinates are not checked, and the pointer is valid only while the surface lives.
const uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// Share of pixels whose alpha is above 16 of 255, so faint traces do not count as drawn. In a 10
// by 10 picture, 6 such pixels give 0.06, just over the 0.05 the size test asks for.
double CoveredShare(const SDL_Surface* s) {
  long covered = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) covered += Pixel(s, x, y)[3] > 16;
  return double(covered) / (double(s->w) * s->h);
}

// Reads a whole number from a double-quoted attribute. The leading space keeps "width" from
// matching inside "stroke-width", and the 3 skips that space, the equals sign and the quote. For
// width="128" it returns 128; a missing attribute gives -1 and text without a leading number 0, so
// both fail the caller's check for a positive size.
int Attribute(const std::string& svgTag, const std::string& name) {
  size_t at = svgTag.find(" " + name + "=\"");
  return at == std::string::npos ? -1 : std::atoi(svgTag.c_str() + at + name.size() + 3);
}

// Mean difference per channel between two columns (or rows) of the picture.
double LineDifference(const SDL_Surface* s, bool columns, int i, int j) {
  double sum = 0;
  int n = columns ? s->h : s->w;
  for (int k = 0; k < n; ++k) {
    const uint8_t* a = columns ? Pixel(s, i, k) : Pixel(s, k, i);
    const uint8_t* b = columns ? Pixel(s, j, k) : Pixel(s, k, j);
    for (int c = 0; c < 4; ++c) sum += std::abs(int(a[c]) - int(b[c]));
  }
  // Averaged over four channels per pixel, so the result lies between 0 and 255 whatever the
  // length of the line. Two lines of 2 pixels that differ by 10 in alpha alone give 20 / 8 = 2.5.
  return sum / (n * 4.0);
}

// How hard a seam shows where copies meet: the last line against the next copy's first, and an
// outline drawn down either edge (which would match itself across the join yet still show).
double SeamDifference(const SDL_Surface* s, bool horizontal) {
  // With a width of 64 the compared columns are 63 with 0, 0 with 2, and 63 with 61. A dark
  // outline on both sides scores 0 in the first pair but high in the others, and taking the
  // maximum lets any one pair fail the tile. The picture needs at least three lines in the tested
  // direction, or the indices fall outside it.
  int last = (horizontal ? s->w : s->h) - 1;
  return std::max({LineDifference(s, horizontal, last, 0), LineDifference(s, horizontal, 0, 2),
                   LineDifference(s, horizontal, last, last - 2)});
}

TEST(Sprites, EveryPictureTheGameNamesIsThere) {
  // Listed by hand because the tests that walk the folder see only what exists and would still
  // pass with a picture gone. A newly required picture has to be added here.
  const char* required[] = {"themes/temple_bg.svg",
                            "themes/ice_cave_bg.svg",
                            "themes/jungle_bg.svg",
                            "themes/night_city_bg.svg",
                            "themes/temple_platform.svg",
                            "themes/ice_cave_platform.svg",
                            "themes/jungle_platform.svg",
                            "themes/night_city_platform.svg",
                            "themes/temple_wall.svg",
                            "themes/ice_cave_wall.svg",
                            "themes/jungle_wall.svg",
                            "themes/night_city_wall.svg",
                            "objects/door_fire.svg",
                            "objects/door_ice.svg",
                            "objects/door_fire_open.svg",
                            "objects/door_ice_open.svg",
                            "objects/key_fire.svg",
                            "objects/key_ice.svg",
                            "objects/chest_key.svg",
                            "objects/key_chest.svg",
                            "objects/saw_blood_red.svg",
                            "objects/saw_blood_green.svg",
                            "objects/coin.svg",
                            "objects/heart.svg",
                            "objects/magnet.svg",
                            "objects/saw.svg",
                            "objects/spikes.svg",
                            "objects/rock.svg",
                            "objects/bomb.svg",
                            "objects/spring.svg",
                            "objects/box.svg",
                            "objects/lever_off.svg",
                            "objects/lever_on.svg",
                            "objects/button.svg",
                            "objects/button_pressed.svg",
                            "objects/cage.svg",
                            "objects/cage_button.svg",
                            "objects/cage_button_pressed.svg",
                            "objects/pinata_gold.svg",
                            "objects/checkpoint_off.svg",
                            "objects/checkpoint_on.svg",
                            "objects/water_surface.svg",
                            "objects/fire_surface.svg",
                            "objects/black_goo.svg",
                            "objects/arrow_marker.svg",
                            "ui/button_round_green.svg",
                            "ui/button_round_blue.svg",
                            "ui/button_round_red.svg",
                            "ui/button_round_green_pressed.svg",
                            "ui/button_round_blue_pressed.svg",
                            "ui/button_round_red_pressed.svg",
                            "ui/icon_pause.svg",
                            "ui/icon_play.svg",
                            "ui/icon_replay.svg",
                            "ui/icon_skip.svg",
                            "ui/icon_swap.svg",
                            "ui/icon_jump.svg",
                            "ui/pad_left.svg",
                            "ui/pad_right.svg",
                            "ui/icon_coin.svg",
                            "ui/icon_heart.svg",
                            "ui/icon_magnet.svg",
                            "ui/icon_video.svg",
                            "ui/icon_sound_on.svg",
                            "ui/icon_sound_off.svg",
                            "ui/icon_music_on.svg",
                            "ui/icon_music_off.svg",
                            "ui/icon_vibrate_on.svg",
                            "ui/icon_vibrate_off.svg",
                            "ui/icon_blood.svg",
                            "ui/icon_blood_off.svg",
                            "ui/panel.svg",
                            "ui/top_bar_pill.svg",
                            "ui/logo.svg",
                            "ui/close.svg"};
  for (const char* name : required) EXPECT_TRUE(fs::is_regular_file(kSprites / name)) << name;
}

TEST(Sprites, EachDrawsAtItsOwnSizeAndIsNotEmpty) {
  auto files = AllSvgs();
  // Without this an empty folder would let the loop below pass with nothing checked.
  ASSERT_FALSE(files.empty());
  for (const auto& rel : files) {
    SCOPED_TRACE(rel);
    std::string text = ReadText(rel);
    size_t open = text.find("<svg"), close = text.find('>', open);
    // A failed ASSERT leaves the whole test, so pictures later in the order go unchecked until
    // this one is mended; the EXPECT checks carry on.
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << "no <svg> element";
    std::string tag = text.substr(open, close - open + 1);
    int w = Attribute(tag, "width"), h = Attribute(tag, "height");
    ASSERT_GT(w, 0) << "no width";
    ASSERT_GT(h, 0) << "no height";
    EXPECT_NE(tag.find("viewBox=\""), std::string::npos) << "no viewBox";

    Surface s = Load(rel);
    ASSERT_TRUE(s) << IMG_GetError();
    // The rasterised size must equal the declared one, so the width and height in the tag are the
    // real pixel size of the sprite.
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    // A picture that lost its shapes to an unsupported feature shows as (almost) nothing.
    EXPECT_GT(CoveredShare(s.get()), 0.05);
  }
}

TEST(Sprites, KeepToWhatNanosvgDraws) {
  // Things nanosvg skips silently, or that would reach outside the file.
  const char* banned[] = {"<filter", "<mask", "<clipPath", "<image", "<use", "<style", "<pattern", "href", "@import"};
  for (const auto& rel : AllSvgs()) {
    SCOPED_TRACE(rel);
    std::string text = ReadText(rel);
    // A plain substring search, so a banned word also fails inside an XML comment, and "href"
    // covers "xlink:href" too.
    for (const char* b : banned) EXPECT_EQ(text.find(b), std::string::npos) << b;
    // The logo is exempt from the text rule alone; the other bans still apply to it.
    if (rel != "ui/logo.svg") {
      EXPECT_EQ(text.find("<text"), std::string::npos);
    }
    // Visits every "url(" in turn. "url(#glow)" passes, while "url(other.svg" fails, as does a
    // quoted reference, because the fifth character has to be "#".
    for (size_t at = text.find("url("); at != std::string::npos; at = text.find("url(", at + 1))
      EXPECT_EQ(text.compare(at, 5, "url(#"), 0) << "only references inside the file";
  }
}

TEST(Sprites, BackgroundsCoverTheWholeScreen) {
  for (const char* rel :
       {"themes/temple_bg.svg", "themes/ice_cave_bg.svg", "themes/jungle_bg.svg", "themes/night_city_bg.svg"}) {
    SCOPED_TRACE(rel);
    Surface s = Load(rel);
    ASSERT_TRUE(s) << IMG_GetError();
    int holes = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) holes += Pixel(s.get(), x, y)[3] < 250;
    EXPECT_EQ(holes, 0);
  }
}

struct TileCase {
  const char* file;
  bool horizontal;  // repeats left to right; otherwise bottom to top
};
// GoogleTest finds this through the type's namespace, so it must stay beside TileCase. Failures
// then show the file name instead of the raw bytes of the struct.
void PrintTo(const TileCase& c, std::ostream* os) { *os << c.file; }

class SpriteTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(SpriteTiles, JoinWithoutASeam) {
  Surface s = Load(GetParam().file);
  // A picture that cannot be loaded ends this case only, since each tile runs as a test of its
  // own.
  ASSERT_TRUE(s) << IMG_GetError();
  // Neighbouring columns of a smooth picture differ by a few levels; a cut edge by far more.
  EXPECT_LT(SeamDifference(s.get(), GetParam().horizontal), 12.0);
}

// Platforms, spikes and surfaces are compared along their left and right edges, walls along top
// and bottom. A new repeating picture is checked for seams only once it is added here.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteTiles,
    ::testing::Values(TileCase{"themes/temple_platform.svg", true}, TileCase{"themes/ice_cave_platform.svg", true},
                      TileCase{"themes/jungle_platform.svg", true}, TileCase{"themes/night_city_platform.svg", true},
                      TileCase{"themes/temple_wall.svg", false}, TileCase{"themes/ice_cave_wall.svg", false},
                      TileCase{"themes/jungle_wall.svg", false}, TileCase{"themes/night_city_wall.svg", false},
                      TileCase{"objects/spikes.svg", true}, TileCase{"objects/water_surface.svg", true},
                      TileCase{"objects/fire_surface.svg", true}, TileCase{"objects/black_goo.svg", true}),
    [](const ::testing::TestParamInfo<TileCase>& info) {
      // The stem drops folder and extension, so "themes/temple_wall.svg" becomes "temple_wall".
      // Test names must be unique and made of letters, digits and underscores, so two tiles with
      // the same file name in different folders would clash.
      std::string n = fs::path(info.param.file).stem().string();
      std::replace(n.begin(), n.end(), '.', '_');
      return n;
    });

}  // namespace
