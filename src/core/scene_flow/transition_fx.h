// The cover over every scene change: closes over the screen, runs the pending action (which
// starts the load) and opens on the next scene once the engine has loaded it. It lives on the
// persistent overlay object, so it survives scene changes.
#pragma once
#include "platform/per_engine.h"
#include <string>

#include "core/singleton.h"
#include "platform/callback.h"
#include "platform/fields.h"
#include "platform/registry.h"

namespace vx {
class ScreenTransition;
}

class TransitionFX : public SingletonComponent<TransitionFX> {
 public:
  VX_TYPE_NAME("TransitionFX")
  static constexpr const char* kTemplate = "UI/TransitionFX";
  static constexpr const char* kMaskIn = "TransitionMaskIn";
  static constexpr const char* kMaskOut = "TransitionMaskOut";

  vx::ObjectRef animator;  // the overlay; empty: the ScreenTransition of this object (made when missing)
  float maskInSeconds = 0.45f;
  float maskOutSeconds = 0.45f;
  vx::Callback<void()> action;  // run once the overlay has closed
  // False from StartFade until the overlay has closed; stays true through the next scene's start.
  static inline vx::PerEngine<bool> fadeDone{false};

  void Fields(vx::FieldVisitor& f) override {
    f("animator", animator);
    f("maskInSeconds", maskInSeconds);
    f("maskOutSeconds", maskOutSeconds);
  }
  void Awake() override;
  void Update() override;

  // Closes the overlay ("TransitionMaskIn"), then runs action.
  void StartFade(vx::Callback<void()> action);
  // The overlay has closed: set fadeDone and run the pending action.
  void EndFadeAction();
  // Opens the overlay ("TransitionMaskOut") on the scene underneath.
  void EndFade();
  // Opens the overlay as soon as the requested scene has loaded.
  void RevealAfterLoad() { revealAfterLoad_ = true; }

  vx::ScreenTransition* overlay();
  // The live one, else one made from its template (quietly: a scene started on its own has none).
  static TransitionFX* Get();

 private:
  bool revealAfterLoad_ = false;
};
