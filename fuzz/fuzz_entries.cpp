/*
 * Feeds raw input bytes to the code that reads documents: remote settings, scenes, templates,
 * input scripts, skeletons and level progress. Each entry builds a new engine, so no engine
 * carries over from one input to the next, but they share one temporary asset directory for the
 * life of the process. Entries whose loader wants a file write the input there first and then load
 * it by path or scene name.
 */
#include "fuzz/fuzz_entries.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "level_objects/level_check.h"
#include "platform/animation/skeleton_data.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/services/remote_config_service.h"
#include "platformer/level_kinds/level_progress.h"
#include "services/remote_records.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets made of links, with room for the input as one more scene and
// template; made once per process and removed at its end.
class AssetFarm {
 public:
  AssetFarm() {
    root_ = fs::temp_directory_path() / ("vexlor-fuzz-" + std::to_string(::getpid()));
    // An earlier process may have had the same id, and create_symlink fails on a name that already
    // exists, so old remains go first.
    fs::remove_all(root_);
    fs::path shipped = VEXLOR_SOURCE_ASSETS;
    for (auto& entry : fs::directory_iterator(shipped)) {
      auto name = entry.path().filename();
      // These two become real directories with a link per file, because Write adds files in them.
      // Linking the whole directory would put the input into the shipped assets.
      if (name == "scenes" || name == "templates") {
        fs::create_directories(root_ / name);
        for (auto& f : fs::directory_iterator(entry.path())) fs::create_symlink(f.path(), root_ / name / f.path().filename());
      } else {
        fs::create_directories(root_);
        fs::create_symlink(entry.path(), root_ / name);
      }
    }
  }
  ~AssetFarm() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from a destructor. It removes the links and not the files they point to.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  // Writes data to a file of the farm and returns its path.
  std::string Write(const std::string& relative, std::string_view data) const {
    fs::path p = root_ / relative;
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // a loader opens the path. Truncation drops the tail of a longer earlier input. The name must
    // not be that of a linked asset, since opening a link writes to its target.
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(data.data(), std::streamsize(data.size()));
    return p.string();
  }

 private:
  fs::path root_;
};

const AssetFarm& Farm() {
  static AssetFarm farm;
  return farm;
}

// A headless engine on the farm, quiet on stderr (a fuzzer runs millions of inputs).
struct QuietEngine {
  vx::Engine engine;
  QuietEngine() : engine(Options()) { vx::Log::SetQuiet(true); }
  static vx::EngineOptions Options() {
    vx::EngineOptions o;
    o.assetsDir = Farm().root().string();
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.f / 60.f);
  }
};

template <class R>
void Record(const std::string& text, const std::string& key) {
  R r;
  std::string error;
  // Only a record that was read successfully is written back, so ToJson works on what FromJson
  // accepted.
  if (RemoteJson::FromJson(text, r, key, error)) (void)RemoteJson::ToJson(r);
}

void AllRecords(const std::string& text, const std::string& key) {
  Record<GameRemote>(text, key);
  Record<SkinShopRemote>(text, key);
  Record<LevelRemote>(text, key);
  Record<LevelConfigRemote>(text, key);
  Record<BannerConfig>(text, key);
  Record<ApiInfor>(text, key);
}

}  // namespace

void RemoteDocument(std::string_view data) {
  QuietEngine q;
  std::string text(data);
  std::map<std::string, std::string> values;
  std::string error;
  // The whole input is tried as a record first, so the record readers run even when it is no valid
  // settings document.
  AllRecords(text, "fuzz");
  if (vx::ParseRemoteDocument(text, "remote_config.json", values, error))
    for (auto& [key, value] : values) AllRecords(value, key);
}

void SceneDocument(std::string_view data) {
  Farm().Write("scenes/Level_Fuzz.json", data);
  Farm().Write("templates/Fuzz.json", data);
  QuietEngine q;
  // Set before the load so that the check runs for this scene. Capturing q by reference holds
  // because the callback is stored in q's own engine.
  q.engine.onSceneLoaded = [&q](const std::string& scene) { LevelCheck::OnSceneLoaded(q.engine, scene); };
  q.engine.LoadSceneNow("Level_Fuzz");
  q.Frames(2);
  q.engine.Instantiate("Fuzz", {0.f, 0.f});
  q.Frames(2);
}

void InputScript(std::string_view data) {
  std::string path = Farm().Write("input.jsonl", data);
  QuietEngine q;
  std::string error;
  if (q.engine.input().LoadScript(path, error)) q.Frames(3);
}

void SkeletonDocument(std::string_view data) {
  std::string path = Farm().Write("skeleton.json", data);
  QuietEngine q;
  auto skeleton = vx::SkeletonData::LoadFile(path, "fuzz");
  for (auto& [name, seconds] : skeleton->animations) (void)skeleton->Duration(name);
}

void LevelProgressDocument(std::string_view data) {
  QuietEngine q;
  LevelProgressData progress;
  progress.LoadText(std::string(data), "levels/progress.json");
}

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {{"remote_config", RemoteDocument},
                                              {"scene", SceneDocument},
                                              {"input_script", InputScript},
                                              {"skeleton", SkeletonDocument},
                                              {"level_progress", LevelProgressDocument}};
  return targets;
}

}  // namespace fuzz
