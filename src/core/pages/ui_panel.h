// One panel of a screen (a popup, the in-level controls): shown and hidden by the page manager,
// with optional show and hide clips that play on real time, so popups open while the game is paused.
#pragma once
#include <string>

#include "platform/lifetime.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class UIPanelClips;
}

class UIPanel : public vx::Component {
 public:
  VX_TYPE_NAME("UIPanel")

  std::string show;    // clip played when the panel becomes visible; empty for none
  std::string hide;    // clip played when the panel is hidden; empty for none
  bool freez = false;  // keeps its visibility through page changes; cleared whenever the object is enabled
  bool _isPlaying = false;
  std::string currentClip;
  vx::Ref<vx::UIPanelClips> anim;
  static inline int uiAnimation = 0;  // shared counter; nothing reads it

  void Fields(vx::FieldVisitor& f) override {
    f("show", show);
    f("hide", hide);
  }
  bool isPlaying() const { return _isPlaying; }

  void Awake() override;
  void OnEnable() override { freez = false; }

  // Shows or hides the panel; immediate puts it straight at the end of its clip.
  void SetVisible(bool visible, bool immediate);
  // Starts the clip routine, replacing a clip in play.
  void Play(const std::string& clip);
  // As Play, but does nothing while a clip is playing.
  void PlayClip(const std::string& clip);
  // Hides the panel's object at once.
  void DeActive();
  // Visible as far as the page manager is concerned: active and not on its way out.
  bool IsShown() const;

 private:
  vx::UIPanelClips* Clips();
  void StopClip();
  vx::Routine ClipRoutine(std::string clip);
  vx::RoutineId routine_ = 0;
};
