// Where the program finds its assets: beside an installed program, in the source tree for the
// program in its build folder, then in the XDG data folders; --assets alone when given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/asset_locator.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

using Folders = std::vector<std::string>;

struct SearchCase {
  const char* name;
  vx::AssetSearch search;
  Folders expected;
};

TEST(AssetLocator, LooksBesideTheProgramThenInTheXdgDataFolders) {
  vxtest::TempDir dir;  // the build folder must exist for a program to be found in it
  std::string build = dir / "build";
  fs::create_directories(build);
  const SearchCase cases[] = {
      {"--assets is the only folder", {"/my/assets", "/opt/x/bin", build, "/src/assets", "/d", "/e:/f", "/h"},
       {"/my/assets"}},
      {"installed program, XDG variables set", {"", "/opt/x/bin", build, "/src/assets", "/d", "/e:/f", "/h"},
       {"/opt/x/share/vexlor", "/d/vexlor", "/e/vexlor", "/f/vexlor"}},
      {"XDG defaults", {"", "/usr/bin", "", "", "", "", "/home/p"},
       {"/usr/share/vexlor", "/home/p/.local/share/vexlor", "/usr/local/share/vexlor"}},
      {"relative XDG entries are ignored", {"", "/usr/bin", "", "", "rel", "rel2::/e/", "/h"},
       {"/usr/share/vexlor", "/h/.local/share/vexlor", "/e/vexlor"}},
      {"program in its build folder uses the source tree before the data folders",
       {"", build, build, "/src/assets", "/d", "/e", "/h"},
       {(dir.path / "share/vexlor").string(), "/src/assets", "/d/vexlor", "/e/vexlor"}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vx::AssetCandidates(c.search), c.expected);
  }
}

void MakeAssets(const fs::path& d, bool complete = true) {
  fs::create_directories(d / "scenes");
  std::ofstream(d / "project.json") << "{}";
  if (!complete) return;
  for (const char* sub : {"templates", "sprites", "animation", "levels"}) fs::create_directories(d / sub);
}

TEST(AssetLocator, TakesTheFirstFolderWithAProjectAndNamesWhatIsMissing) {
  vxtest::TempDir dir;
  vx::AssetSearch s;
  s.programDir = dir / "prefix/bin";
  s.dataHome = dir / "home";
  s.dataDirs = (dir / "sys1") + ":" + (dir / "sys2");
  // The user's data folder also holds the settings store: without project.json it is not an assets folder.
  fs::create_directories(dir.path / "home/vexlor");
  std::ofstream(dir.path / "home/vexlor/settings.db") << "x";
  MakeAssets(dir.path / "sys2/vexlor");
  std::string found, error;

  ASSERT_TRUE(vx::LocateAssets(s, found, error)) << error;
  EXPECT_EQ(found, dir / "sys2/vexlor");

  MakeAssets(dir.path / "prefix/share/vexlor");
  ASSERT_TRUE(vx::LocateAssets(s, found, error)) << error;
  EXPECT_EQ(found, dir / "prefix/share/vexlor") << "the folder beside the program comes first";

  // An incomplete first match is reported, not skipped: the player should hear about a broken install.
  MakeAssets(dir.path / "sys1/vexlor", false);
  fs::remove_all(dir.path / "prefix/share/vexlor");
  EXPECT_FALSE(vx::LocateAssets(s, found, error));
  EXPECT_EQ(error, "assets folder " + (dir / "sys1/vexlor") +
                       " is incomplete: missing templates/, sprites/, animation/, levels/");

  fs::remove_all(dir.path / "sys1");
  fs::remove_all(dir.path / "sys2");
  EXPECT_FALSE(vx::LocateAssets(s, found, error));
  for (const char* looked : {"prefix/share/vexlor", "home/vexlor", "sys1/vexlor", "sys2/vexlor"})
    EXPECT_NE(error.find(dir / looked), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(AssetLocator, GivenFolderMustExistAndBeComplete) {
  vxtest::TempDir dir;
  vx::AssetSearch s;
  s.given = dir / "nowhere";
  MakeAssets(dir.path / "prefix/share/vexlor");  // must not be used instead
  s.programDir = dir / "prefix/bin";
  std::string found, error;
  EXPECT_FALSE(vx::LocateAssets(s, found, error));
  EXPECT_EQ(error, "assets folder " + (dir / "nowhere") + " does not exist");
  s.given = dir / "empty";
  fs::create_directories(s.given);
  EXPECT_FALSE(vx::LocateAssets(s, found, error));
  EXPECT_NE(error.find("missing project.json, scenes/"), std::string::npos) << error;
  s.given = dir / "prefix/share/vexlor";
  EXPECT_TRUE(vx::LocateAssets(s, found, error)) << error;
}

TEST(AssetLocator, TheShippedAssetsAreComplete) {
  EXPECT_EQ(vx::MissingAssetEntries(VEXLOR_SOURCE_ASSETS), Folders{});
}

}  // namespace
