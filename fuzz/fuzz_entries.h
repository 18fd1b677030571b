// What each fuzz target feeds its input to. The libFuzzer programs (fuzz/*_fuzz.cpp) and the
// regression test (tests/fuzz/fuzz_regression_test.cpp) call the same functions, so a saved crash
// replays on the ordinary gcc test build too.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;  // folder under fuzz/: corpus/ (seeds) and regressions/ (inputs that once broke it)
  void (*run)(std::string_view data);
};

// The remote-settings document, and every remote record read from the document and from each value.
void RemoteDocument(std::string_view data);
// A level scene (loaded, checked and played for a few frames) and the same text as a template.
void SceneDocument(std::string_view data);
// An input script, played for a few frames.
void InputScript(std::string_view data);
// The animation data of a character.
void SkeletonDocument(std::string_view data);
// The level-progress asset.
void LevelProgressDocument(std::string_view data);

const std::vector<Target>& Targets();

}  // namespace fuzz
