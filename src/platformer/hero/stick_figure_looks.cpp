/*
 * Reads the looks of skins and swords from a JSON file and hands them out by number. Get finds the
 * file for the current engine, loads it through LoadText the first time and keeps the result per
 * path. Skin and Sword then wrap the number into the list, or return a plain look when the list is
 * empty. Bad entries are logged and replaced or dropped, so one mistake does not lose the rest of
 * the file.
 */
#include "platformer/hero/stick_figure_looks.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"


// The hero looks keep the runtime's names for colours and points.
namespace vx {

namespace {
// A missing key is silent and leaves out as it was, so the defaults in the look structs stand; a
// value that is no readable colour is logged.
bool ReadColor(const nlohmann::json& j, const char* key, Color& out, const std::string& where) {
  if (!j.contains(key)) return false;
  if (j[key].is_string() && Color::FromHex(j[key].get<std::string>().c_str(), out)) return true;
  Log::Warning(where + " field '" + key + "': expected a colour like \"#FFD23F\"");
  return false;
}
// Malformed points are logged and dropped while the others are kept in order; a value that is not
// an array gives an empty list without a log line.
std::vector<Vec2> ReadPoints(const nlohmann::json& j, const std::string& where) {
  std::vector<Vec2> out;
  if (!j.is_array()) return out;
  for (auto& p : j) {
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      out.push_back({p[0].get<float>(), p[1].get<float>()});
    else
      Log::Warning(where + ": a point is not [x, y]");
  }
  return out;
}
}  // namespace

const StickFigureLooks& StickFigureLooks::Get() {
  // A map keeps its elements in place as it grows, so last and the references already handed out
  // stay valid when another file is added.
  static std::map<std::string, StickFigureLooks> byFile;
  // Every hero asks each frame: the last answer stands while the assets folder is the same, so
  // drawing builds no path.
  static const StickFigureLooks* last = nullptr;
  static bool lastHadEngine = false;
  static std::string lastDir;
  const bool hasEngine = Engine::HasCurrent();
  // Without an engine the folder does not matter, so only the engine's absence has to match.
  if (last && hasEngine == lastHadEngine && (!hasEngine || Engine::Current().options().assetsDir == lastDir))
    return *last;
  lastHadEngine = hasEngine;
  lastDir = hasEngine ? Engine::Current().options().assetsDir : std::string();
  std::string file = hasEngine ? Engine::Current().AssetPath("skins/skins.json") : "skins/skins.json";
  auto it = byFile.find(file);
  if (it != byFile.end()) return *(last = &it->second);
  // The entry is made before the file is read, so an unreadable file stays as empty looks and is
  // neither opened nor logged again on later calls.
  StickFigureLooks& looks = byFile[file];
  last = &looks;
  std::ifstream in(file);
  if (!in) {
    Log::Warning("hero looks '" + file + "' cannot be read; every skin looks plain");
  } else {
    std::stringstream s;
    s << in.rdbuf();
    looks.LoadText(s.str(), file);
  }
  return looks;
}

bool StickFigureLooks::LoadText(const std::string& text, const std::string& file) {
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object and
  // so ends in the warning below.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    Log::Warning("hero looks '" + file + "': not a JSON object");
    return false;
  }
  // Cleared only once the document is known to be an object, so a rejected text leaves the earlier
  // looks in place.
  skins_.clear();
  swords_.clear();
  if (doc.contains("skins") && doc["skins"].is_array())
    for (size_t i = 0; i < doc["skins"].size(); ++i) {
      const auto& s = doc["skins"][i];
      std::string where = "hero looks '" + file + "' skin " + std::to_string(i);
      SkinLook look;
      if (!s.is_object()) {
        Log::Warning(where + ": not an object");
        // A plain look fills the slot, because a skin's number is its index: dropping entry 2
        // would turn skin 3 into skin 2.
        skins_.push_back(look);
        continue;
      }
      look.name = s.value("name", "");
      ReadColor(s, "accent", look.accent, where);
      if (s.contains("parts") && s["parts"].is_array())
        for (auto& p : s["parts"]) {
          if (!p.is_object()) continue;
          LookShape shape;
          std::string kind = p.value("shape", "polygon");
          if (kind == "circle") shape.kind = LookShape::Circle;
          else if (kind == "line") shape.kind = LookShape::Line;
          else if (kind != "polygon") {
            Log::Warning(where + " field 'shape': unknown shape '" + kind + "'");
            // An unknown shape drops this part only; the skin keeps its other parts.
            continue;
          }
          if (p.contains("points")) shape.points = ReadPoints(p["points"], where);
          if (p.contains("center")) {
            // Wrapped in an array of one so that ReadPoints does the checking and logging for a
            // single point too.
            auto c = ReadPoints(nlohmann::json::array({p["center"]}), where);
            if (!c.empty()) shape.center = c[0];
          }
          shape.radius = p.value("radius", 0.f);
          shape.width = p.value("width", 0.1f);
          ReadColor(p, "color", shape.color, where);
          shape.outline = p.value("outline", true);
          shape.overFace = p.value("overFace", false);
          look.parts.push_back(std::move(shape));
        }
      skins_.push_back(std::move(look));
    }
  if (doc.contains("swords") && doc["swords"].is_array())
    for (size_t i = 0; i < doc["swords"].size(); ++i) {
      const auto& s = doc["swords"][i];
      std::string where = "hero looks '" + file + "' sword " + std::to_string(i);
      SwordLook look;
      if (s.is_object()) {
        look.name = s.value("name", "");
        look.length = s.value("length", look.length);
        ReadColor(s, "blade", look.blade, where);
        ReadColor(s, "guard", look.guard, where);
        if (s.contains("shape")) look.shape = ReadPoints(s["shape"], where);
      }
      // A sword that is not an object is still added, with the default look, to keep the later
      // numbers in step.
      swords_.push_back(std::move(look));
    }
  return true;
}

const SkinLook& StickFigureLooks::Skin(int n) const {
  static const SkinLook plain;
  if (skins_.empty()) return plain;
  int count = int(skins_.size());
  // The second step brings negative numbers into range: with 5 skins, -1 gives -1, then 4, then 4,
  // while 7 gives 2, then 7, then 2.
  return skins_[size_t(((n % count) + count) % count)];
}

const SwordLook& StickFigureLooks::Sword(int n) const {
  static const SwordLook plain;
  if (swords_.empty()) return plain;
  int count = int(swords_.size());
  return swords_[size_t(((n % count) + count) % count)];
}

}  // namespace vx
