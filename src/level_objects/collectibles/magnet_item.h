// The magnet pick-up: the one free magnet of the game, or a magnet paid for with a rewarded video.
// Either adds the remote magnet seconds to the stored magnet time.
#pragma once
#include <string>

#include "platform/registry.h"

class MagnetItem : public vx::Component {
 public:
  VX_TYPE_NAME("MagnetItem")
  bool isAds = false;
  vx::ObjectRef playerSkeleton;  // the pick-up's skeletal animation (optional)
  std::string playingAnimation;  // "free" or "collect"

  void Fields(vx::FieldVisitor& f) override {
    f("isAds", isAds);
    f("playerSkeleton", playerSkeleton);
  }
  void Start() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;

  static constexpr const char* kFreeMagnetKey = "GetFreeMagnet";

 private:
  void Grant();
  bool asking_ = false;  // a rewarded video is on screen for this magnet
};
