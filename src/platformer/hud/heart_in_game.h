// A heart pickup placed in a level: free once per player, or paid with a rewarded video.
#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

class HeartInGame : public vx::Component {
 public:
  VX_TYPE_NAME("HeartInGame")
  bool isAds = false;
  vx::ObjectRef playerSkeleton;
  std::string animation;  // "free" or "collect", looping
  bool waitingForAd = false;
  float askAgainAt_ = 0;  // real time before which a new touch is the same touch

  void Fields(vx::FieldVisitor& f) override {
    f("isAds", isAds);
    f("playerSkeleton", playerSkeleton);
  }
  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void Collect();
};

// The pickup's look: a bobbing heart with a soft outline, and a video badge when it costs an ad.
class HeartLook : public vx::Renderer {
 public:
  VX_TYPE_NAME("HeartLook")
  float size = 0.7f;
  void Fields(vx::FieldVisitor& f) override {
    vx::Renderer::Fields(f);
    f("size", size);
  }
  void Draw(vx::Canvas& canvas) override;
};
