// A spring: a hero landing on it is launched upwards.
#pragma once
#include <string>

#include "platform/registry.h"

class ObjectAnimator;
namespace vx {
class AudioSource;
}

class Bounce : public vx::Component {
 public:
  VX_TYPE_NAME("Bounce")
  float jumpHeight = 30;
  std::string bounceSfx;  // the spring's own clip
  ObjectAnimator* myAnim = nullptr;
  bool boingBuzz = false;
  vx::AudioSource* audioSource = nullptr;

  void Fields(vx::FieldVisitor& f) override {
    f("jumpHeight", jumpHeight);
    f("bounceSfx", bounceSfx);
    f("boingBuzz", boingBuzz);
  }
  void Awake() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;

 private:
  void PlaySounds();
};
