// Every input the fuzzers once broke the game with (fuzz/<target>/regressions/), and every seed
// they start from (fuzz/<target>/corpus/), fed to the same entry functions as the fuzzers: each
// must end without a crash, a sanitizer report or a leak.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FuzzInputs : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzInputs, SavedInputsAndSeedsRunCleanly) {
  const fuzz::Target& t = GetParam();
  fs::path dir = fs::path(VEXLOR_FUZZ_DIR) / t.name;
  int seeds = 0;
  for (const char* folder : {"regressions", "corpus"}) {
    if (!fs::is_directory(dir / folder)) continue;
    for (auto& f : fs::directory_iterator(dir / folder)) {
      if (f.path().filename().string().starts_with(".")) continue;
      SCOPED_TRACE(f.path().string());
      t.run(ReadAll(f.path()));
      if (std::string(folder) == "corpus") ++seeds;
    }
  }
  // Each target starts from the shipped files of its kind.
  EXPECT_GT(seeds, 0) << "no seeds in " << (dir / "corpus");
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
