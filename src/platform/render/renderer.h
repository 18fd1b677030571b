// The base of everything drawn. Renderers draw back to front by sorting layer (the project's
// sortingLayers list), then by order; screen-space renderers draw after the world.
#pragma once
#include <string>

#include "platform/component.h"
#include "platform/render/canvas.h"

namespace vx {

// Whether a renderer shows only inside the scene's sprite masks (the dark-night light).
enum class SpriteMaskInteraction : int { None = 0, VisibleInsideMask = 1 };

class Renderer : public Component {
 public:
  // Renderers join the engine's render system for their whole life; it skips the disabled and
  // inactive ones, so subclasses may override OnEnable/OnDisable freely.
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool screenSpace = false;  // interface: drawn after the world in reference pixels
  float alpha = 1.f;         // faded by tweens; multiplies every colour drawn
  // VisibleInsideMask: drawn only inside the active sprite mask, and not at all without one.
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  void Fields(FieldVisitor& f) override {
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
    f("alpha", alpha);
    f("screenSpace", screenSpace);
    f.Enum("maskInteraction", maskInteraction, {"None", "VisibleInsideMask"});
  }
  // Draws this renderer; called once a frame while it is enabled and its object active.
  virtual void Draw(Canvas& canvas) = 0;

 private:
  friend class RenderSystem;
  size_t registryIndex_ = 0;  // its place in the render system's list
};

}  // namespace vx
