// A headless engine for tests, with helpers to build objects from JSON and to run frames.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/settings_store.h"
#include "core/event_dispatcher.h"

namespace vxtest {

// The engine starts clean (clock, random seed 1, log, in-memory store, empty event table); the
// log keeps quiet on stderr so test output stays readable.
class TestWorld {
 public:
  explicit TestWorld(vx::EngineOptions o = {}) : engine(std::move(o)) { vx::Log::SetQuiet(true); }

  vx::Engine engine;

  // Builds one object (scene-file form) in the active scene and activates it.
  vx::GameObject* Spawn(const nlohmann::json& doc) {
    vx::Scene& s = engine.activeScene();
    size_t first = s.objects.size();
    vx::SceneLoader loader(engine);
    vx::GameObject* o = loader.BuildObject(doc, "test", s, nullptr);
    for (size_t i = first; i < s.objects.size(); ++i) s.objects[i]->Activate();
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.f / 60.f);
  }
  void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
};

// A static box collider (scene-file form): ground, walls, ledges, or a trigger with a tag.
inline nlohmann::json Block(const std::string& name, vx::Vec2 pos, vx::Vec2 size, const std::string& tag = "Untagged",
                            const std::string& layer = "Ground", bool trigger = false) {
  return {{"name", name}, {"tag", tag}, {"layer", layer}, {"position", {pos.x, pos.y}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", trigger}}}}};
}

// A temporary folder removed at the end of the test.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("vexlor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& s) const { return (path / s).string(); }
  static int& counter() {
    static int c = 0;
    return c;
  }
};

}  // namespace vxtest
