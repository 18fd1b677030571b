/*
 * Turns a character's JSON file into animation lengths, skin names and timed events, and shares
 * one parsed copy per file path. A lookup goes through Get, which answers from the running
 * engine's cache or parses the file first. Parsing logs and skips what it can't use and returns an
 * object even when the file can't be read, so the result is never null, only possibly empty.
 * Animations are read before events because each event is checked against its animation's length.
 */
#include "platform/animation/skeleton_data.h"
#include "platform/json_limits.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"

namespace vx {

namespace {
// Loaded data by file, kept as long as the engine that read them.
struct SkeletonCache {
  std::map<std::string, std::shared_ptr<const SkeletonData>> byFile;
};
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() { return Engine::Current().State<SkeletonCache>().byFile; }

// Keeps log lines short: a value that dumps to 50 characters becomes its first 37 plus three dots,
// 40 in all.
std::string Short(const nlohmann::json& v) {
  std::string s = v.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}
}  // namespace

float SkeletonData::Duration(std::string_view animation) const {
  auto it = animations.find(animation);
  return it == animations.end() ? 0.f : it->second;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path, std::string name) {
  auto data = std::make_shared<SkeletonData>();
  data->name = std::move(name);
  std::ifstream in(path);
  if (!in) {
    Log::Error(path + ": cannot be opened");
    return data;
  }
  nlohmann::json j;
  if (std::string why; !ParseJson(in, j, why)) {
    Log::Error(path + ": malformed JSON: " + why);
    return data;
  }
  if (!j.is_object()) {
    Log::Error(path + ": expected an object, found " + Short(j));
    return data;
  }
  if (!j.contains("animations") || !j["animations"].is_object()) {
    Log::Error(path + ": animations: expected an object of name: seconds");
  } else {
    for (auto& [key, v] : j["animations"].items()) {
      // The range is tested on the double, before the narrowing to float, so a number too large
      // for a float is rejected instead of stored.
      if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0 ||
          v.get<double>() > double(std::numeric_limits<float>::max())) {
        Log::Error(path + ": animations." + key + ": expected a length in seconds above 0, found " + Short(v));
        continue;
      }
      data->animations[key] = v.get<float>();
    }
  }
  if (j.contains("skins")) {
    if (!j["skins"].is_array()) {
      Log::Error(path + ": skins: expected a list of skin names, found " + Short(j["skins"]));
    } else {
      const auto& skins = j["skins"];
      for (size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i].is_string() || skins[i].get<std::string>().empty()) {
          Log::Error(path + ": skins[" + std::to_string(i) + "]: expected a skin name, found " + Short(skins[i]));
          continue;
        }
        data->skins.push_back(skins[i].get<std::string>());
      }
    }
  }
  if (j.contains("events")) {
    // "events": {"attack": [{"name": "attack", "time": 0.4}]}
    if (!j["events"].is_object()) {
      Log::Error(path + ": events: expected an object of animation: [{name, time}], found " + Short(j["events"]));
    } else {
      for (auto& [anim, list] : j["events"].items()) {
        std::string where = path + ": events." + anim;
        // This check must come before the length lookup below, where operator[] would otherwise
        // add the unknown name as an animation of length 0. An animation dropped above for a bad
        // length loses its events here too.
        if (!data->HasAnimation(anim)) {
          Log::Error(where + ": no animation of that name");
          continue;
        }
        if (!list.is_array()) {
          Log::Error(where + ": expected a list of {name, time}, found " + Short(list));
          continue;
        }
        auto& keys = data->events[anim];
        for (size_t i = 0; i < list.size(); ++i) {
          const auto& k = list[i];
          bool ok = k.is_object() && k.contains("name") && k["name"].is_string() && k.contains("time") &&
                    k["time"].is_number() && k["time"].get<double>() >= 0 &&
                    k["time"].get<double>() <= data->animations[anim];
          if (!ok) {
            Log::Error(where + "[" + std::to_string(i) + "]: expected {name, time} inside the animation, found " +
                       Short(k));
            continue;
          }
          keys.push_back({k["time"].get<float>(), k["name"].get<std::string>()});
        }
        // Playback fires events in list order, so they are sorted by time; the stable sort keeps
        // events with equal times in file order.
        std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
      }
    }
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Get(const std::string& name) {
  std::string path = Engine::Current().AssetPath("animation/" + name + ".json");
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto data = LoadFile(path, name);
  // A failed load is cached as well, so a missing file is logged once and not tried again until
  // the cache is cleared.
  cache[path] = data;
  return data;
}

void SkeletonData::ClearCache() {
  // Without a running engine there is no cache to reach. Components that still hold a shared
  // pointer keep their old data; only later Get calls read the file again.
  if (Engine::HasCurrent()) Cache().clear();
}

}  // namespace vx
