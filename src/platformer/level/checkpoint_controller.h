// A checkpoint flag: the first hero to touch it comes back here after a death.
#pragma once
#include <string>

#include "platform/registry.h"
#include "platform/tween.h"

class CheckPointController : public vx::Component {
 public:
  VX_TYPE_NAME("CheckPointController")
  vx::ObjectRef checkPointSpriteRender;     // the flag, an object with a SpriteRenderer
  vx::ObjectRef checkPointTextAnimator;     // the "checkpoint" caption
  vx::ObjectRef reviveParticle;             // effect looks replay when their object is activated
  vx::ObjectRef checkPointSuccessParticle;
  std::string checkPointSpriteOff, checkPointSpriteOn;
  // The display tween: the flag pops from this scale back to 1.
  float displayFromScale = 0.6f, displayDuration = 0.35f;

  // The caption's last played animation and how often the display tween restarted.
  std::string textAnimation;
  int displayPlays = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;

  void SetCheckPointStatus(bool isRed);
  void ActiveReviveParticle();

 private:
  void PlayDisplayAnim();
  static void Replay(vx::ObjectRef& effect);
  vx::Tween displayTween_;
};
