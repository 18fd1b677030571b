// The splash scene's controller: starts the music, resumes the player at the first level not yet
// won, logs the start-up events, and after three seconds of real time covers the screen and sends
// the player into that level (or home once every level is won).
#pragma once
#include "platform/per_engine.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class splControl : public vx::Component {
 public:
  VX_TYPE_NAME("splControl")
  static constexpr float kSplashSeconds = 3.f;

  vx::ObjectRef logo;
  int indexScene = 1;
  vx::ObjectRef progressFill;  // a UIRect whose width follows the wait, left to right

  void Fields(vx::FieldVisitor& f) override {
    f("logo", logo);
    f("indexScene", indexScene);
    f("progressFill", progressFill);
  }
  void Awake() override;
  void Start() override;
  void Update() override;

  // Where the splash goes, run once the overlay has closed.
  static void Decide();
  // Set by the program's --level N: the splash sends the player into level N instead of the
  // first level not yet won, as the home screen's play button would.
  static inline vx::PerEngine<int> startLevel{0};

 private:
  vx::Routine StartRoutine();
  float startedAt_ = -1;
};
