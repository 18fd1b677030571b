// Project-wide settings read from assets/project.json: the build list, the declared tags, physics
// layers and their collision matrix, and the sorting layers.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace vx {

struct ProjectSettings {
  std::vector<std::string> buildList;            // scene names in build order
  std::vector<std::string> tags;                 // every tag an object may carry
  std::array<std::string, 32> layerNames;        // physics layer names ("" = unnamed)
  std::array<unsigned, 32> collisionMatrix{};    // bit j of row i: layer i collides with layer j
  std::vector<std::string> sortingLayers;        // draw order, back to front

  // The sorting layer over everything, transitions included, of what holds the input while shown
  // (ads, dialogs) and of notices.
  static constexpr const char* kOverlayLayer = "Overlay";
  // kOverlayLayer when declared, else the top layer.
  std::string OverlayLayer() const;
  // The top layer below the overlay layer (the scene-change cover's).
  std::string TopLayerUnderOverlay() const;

  // Layer number by name, or -1.
  int LayerIndex(const std::string& name) const;
  int SortingLayerIndex(const std::string& name) const;
  bool TagDeclared(const std::string& tag) const;
  bool LayersCollide(int a, int b) const { return (collisionMatrix[size_t(a)] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);

  // Loads assets/project.json; returns false and logs an error naming the file and the field.
  bool Load(const std::string& path);
  static ProjectSettings Defaults();
};

}  // namespace vx
