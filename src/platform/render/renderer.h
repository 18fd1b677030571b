// The base of everything drawn. Renderers draw back to front by sorting layer (the project's
// sortingLayers list), then by order; screen-space renderers draw after the world.
#pragma once
#include <string>

#include "platform/component.h"
#include "platform/render/canvas.h"

namespace vx {

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool screenSpace = false;  // interface: drawn after the world in reference pixels
  float alpha = 1.f;         // faded by tweens; multiplies every colour drawn

  void Fields(FieldVisitor& f) override {
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
    f("alpha", alpha);
  }
  // Draws this renderer; called once a frame while it is enabled and its object active.
  virtual void Draw(Canvas& canvas) = 0;
};

}  // namespace vx
