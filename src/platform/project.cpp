/*
 * Holds the project's layers, tags, sorting layers and collision matrix, and fills them from a
 * JSON file. Load starts from Defaults and replaces the sections the file has, so a missing
 * section keeps its default. Lookups by name are linear and return -1 when nothing matches.
 */
#include "platform/project.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace vx {

int ProjectSettings::LayerIndex(const std::string& name) const {
  for (int i = 0; i < 32; ++i)
    if (layerNames[size_t(i)] == name) return i;
  return -1;
}

// Falls back to the last sorting layer when the list has entries but not kOverlayLayer. An empty
// list still gives kOverlayLayer.
std::string ProjectSettings::OverlayLayer() const {
  if (SortingLayerIndex(kOverlayLayer) >= 0 || sortingLayers.empty()) return kOverlayLayer;
  return sortingLayers.back();
}

// Searches from the end of the list, so without kOverlayLayer in it this is the same layer
// OverlayLayer returns.
std::string ProjectSettings::TopLayerUnderOverlay() const {
  for (auto it = sortingLayers.rbegin(); it != sortingLayers.rend(); ++it)
    if (*it != kOverlayLayer) return *it;
  return "Default";
}

int ProjectSettings::SortingLayerIndex(const std::string& name) const {
  for (size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return int(i);
  return -1;
}

bool ProjectSettings::TagDeclared(const std::string& tag) const {
  for (auto& t : tags)
    if (t == tag) return true;
  return false;
}

// Writes both rows to keep the matrix symmetric: turning off 3 and 5 clears bit 5 of row 3 and bit
// 3 of row 5. Both numbers must be 0 to 31, as they serve as index and shift.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  auto set = [&](int i, int j) {
    if (collide) collisionMatrix[size_t(i)] |= 1u << j;
    else collisionMatrix[size_t(i)] &= ~(1u << j);
  };
  set(a, b);
  set(b, a);
}

ProjectSettings ProjectSettings::Defaults() {
  ProjectSettings p;
  p.layerNames[0] = "Default";
  p.tags = {"Untagged"};
  // All bits set means every pair collides, so Load only has to clear the exceptions.
  p.collisionMatrix.fill(0xFFFFFFFFu);
  p.sortingLayers = {"Default"};
  return p;
}

// On false the error is logged, and the settings hold the defaults plus whatever was read before
// the failure.
bool ProjectSettings::Load(const std::string& path) {
  *this = Defaults();
  std::ifstream in(path);
  if (!in) {
    Log::Error(path + ": cannot be opened");
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    Log::Error(path + ": malformed JSON: " + e.what());
    return false;
  }
  // Wrong types and missing elements make the JSON library throw, so they end in the same catch as
  // the explicit checks below.
  try {
    if (j.contains("buildList")) buildList = j.at("buildList").get<std::vector<std::string>>();
    if (j.contains("tags")) {
      const auto& list = j.at("tags");
      if (!list.is_array()) throw std::runtime_error("tags: expected a list of tag names");
      tags.clear();
      for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty())
          throw std::runtime_error("tags[" + std::to_string(i) + "]: expected a tag name, found " + list[i].dump());
        tags.push_back(list[i].get<std::string>());
      }
      // An object without a tag is "Untagged", so that one is always declared.
      if (!TagDeclared("Untagged")) tags.insert(tags.begin(), "Untagged");
    }
    if (j.contains("layers"))
      for (auto& [k, v] : j.at("layers").items()) {
        // JSON keys are strings, so the layer number is parsed from the key; a key that does not
        // start with a number throws.
        int idx = std::stoi(k);
        if (idx < 0 || idx > 31) throw std::runtime_error("layers." + k + ": layer number out of range");
        layerNames[size_t(idx)] = v.get<std::string>();
      }
    if (j.contains("sortingLayers")) sortingLayers = j.at("sortingLayers").get<std::vector<std::string>>();
    // Pairs of layers that do not collide; everything else does.
    if (j.contains("ignoreCollisions"))
      for (auto& pair : j.at("ignoreCollisions")) {
        auto layer = [&](const nlohmann::json& v) {
          // A layer may be given by number or name. Names are looked up in layerNames, so the
          // layers section must be read first; an unknown name gives -1 and fails the range check.
          int i = v.is_number() ? v.get<int>() : LayerIndex(v.get<std::string>());
          if (i < 0 || i > 31) throw std::runtime_error("ignoreCollisions: unknown layer " + v.dump());
          return i;
        };
        SetLayersCollide(layer(pair.at(0)), layer(pair.at(1)), false);
      }
  } catch (const std::exception& e) {
    Log::Error(path + ": " + e.what());
    return false;
  }
  return true;
}

}  // namespace vx
