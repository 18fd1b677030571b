// The program away from its build folder: it finds its assets beside itself, says where it looked
// when they are not there, and describes itself with --version and --help.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/program_run.h"

namespace fs = std::filesystem;

namespace {

using vxtest::RunResult;

// Runs a program with an empty home and empty XDG data folders, so only what the test lays out is found.
RunResult RunProgram(const std::string& program, const std::string& args, const vxtest::TempDir& tmp) {
  fs::create_directories(tmp.path / "home");
  fs::create_directories(tmp.path / "none");
  return vxtest::RunProgram(program, args,
                            "env HOME=" + (tmp / "home") + " XDG_DATA_HOME=" + (tmp / "home/data") +
                                " XDG_DATA_DIRS=" + (tmp / "none") + " ");
}

TEST(ProgramInstall, CopiedProgramFindsItsAssetsBesideItselfAndOnlyThere) {
  vxtest::TempDir tmp;
  fs::create_directories(tmp.path / "prefix/bin");
  fs::create_directories(tmp.path / "prefix/share");
  fs::copy_file(VEXLOR_BINARY, tmp.path / "prefix/bin/vexlor");
  std::string program = tmp / "prefix/bin/vexlor";

  // No share/vexlor yet: one line naming the folders looked in, and never the source tree.
  RunResult missing = RunProgram(program, "--headless --frames 1", tmp);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("no assets folder found"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find(tmp / "prefix/share/vexlor"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find(tmp / "home/data/vexlor"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.err.find(VEXLOR_SOURCE_ASSETS), std::string::npos) << missing.err;
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

  fs::create_directory_symlink(VEXLOR_SOURCE_ASSETS, tmp.path / "prefix/share/vexlor");
  RunResult ok = RunProgram(program, "--headless --scene HeroSandbox --frames 30 --report --data-dir " + (tmp / "d"), tmp);
  ASSERT_EQ(ok.status, 0) << ok.err;
  auto report = nlohmann::json::parse(ok.out, nullptr, false);
  EXPECT_EQ(report["scene"], "HeroSandbox");
  EXPECT_EQ(report["errors"], 0);
}

TEST(ProgramInstall, AssetsOptionOverridesAndABadFolderIsOneLineWithStatus2) {
  vxtest::TempDir tmp;
  fs::create_directories(tmp.path / "half/scenes");
  std::ofstream(tmp.path / "half/project.json") << "{}";
  struct Case {
    const char* name;
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"missing folder", "--assets " + (tmp / "gone"), "vexlor: assets folder " + (tmp / "gone") + " does not exist"},
      {"incomplete folder", "--assets " + (tmp / "half"),
       "vexlor: assets folder " + (tmp / "half") + " is incomplete: missing templates/, sprites/, animation/, levels/"},
      {"no value", "--assets", "vexlor: option --assets needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = RunProgram(VEXLOR_BINARY, "--headless --frames 1 --data-dir " + (tmp / "d") + " " + c.args, tmp);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
  }
  RunResult given = RunProgram(VEXLOR_BINARY,
                        "--headless --scene HeroSandbox --frames 2 --report --assets " +
                            std::string(VEXLOR_SOURCE_ASSETS) + " --data-dir " + (tmp / "d"),
                        tmp);
  EXPECT_EQ(given.status, 0) << given.err;
}

TEST(ProgramInstall, VersionIsTheProjectVersion) {
  vxtest::TempDir tmp;
  RunResult r = RunProgram(VEXLOR_BINARY, "--version", tmp);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("vexlor ") + VEXLOR_VERSION + "\n");
}

// Option and meaning, in order: from the README's table of the program, and from --help.
using OptionTable = std::vector<std::pair<std::string, std::string>>;

// Markdown to plain text: no backticks, "\|" back to "|".
std::string Plain(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '`') continue;
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '|') continue;
    out += s[i];
  }
  return out;
}

OptionTable ReadmeOptions() {
  std::ifstream in(fs::path(VEXLOR_SOURCE_ASSETS).parent_path() / "README.md");
  OptionTable rows;
  bool inProgram = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inProgram = line == "## The program";
    size_t split = line.find("` | ");
    if (!inProgram || line.rfind("| `--", 0) != 0 || split == std::string::npos || line.size() < split + 6) continue;
    rows.emplace_back(Plain(line.substr(3, split - 3)), Plain(line.substr(split + 4, line.size() - split - 6)));
  }
  return rows;
}

TEST(ProgramInstall, HelpListsTheReadmeOptionsTable) {
  vxtest::TempDir tmp;
  RunResult r = RunProgram(VEXLOR_BINARY, "--help", tmp);
  EXPECT_EQ(r.status, 0);
  OptionTable help;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    // "  --frames N                stop after N frames": the option, then two spaces or more.
    size_t gap = line.find("  ", 2);
    if (line.rfind("  --", 0) != 0 || gap == std::string::npos) continue;
    size_t meaning = line.find_first_not_of(' ', gap);
    help.emplace_back(line.substr(2, gap - 2), line.substr(meaning));
  }
  OptionTable readme = ReadmeOptions();
  EXPECT_GE(readme.size(), 15u);
  EXPECT_EQ(help, readme);
}

}  // namespace
