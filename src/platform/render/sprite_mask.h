// A round sprite mask: renderers marked VisibleInsideMask draw only inside it. One mask at a time
// is in use (the first active one), which is all the dark-night light needs.
#pragma once
#include "platform/component.h"
#include "platform/registry.h"

namespace vx {

class SpriteMask : public Component {
 public:
  VX_TYPE_NAME("SpriteMask")
  SpriteMask();
  SpriteMask(const SpriteMask&) = delete;
  SpriteMask& operator=(const SpriteMask&) = delete;
  ~SpriteMask() override;

  float radius = 1.f;  // world units around the object's position

  void Fields(FieldVisitor& f) override { f("radius", radius); }
};

}  // namespace vx
