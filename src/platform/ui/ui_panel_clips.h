// Named show and hide clips of a panel, built on tweens: scale about the pivot, a fade of the
// panel's UICanvasGroup and an optional slide of its anchored position. Clips play on real time,
// so popups open while the game is paused; a clip can also be sampled at any time (the page
// manager puts a panel straight at the end of its clip).
//
// "Show" scales from fromScale to 1 with showEase and fades in; "Hide" is the reverse with hideEase.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/tween.h"

namespace vx {

class UIRect;
class UICanvasGroup;

struct UIClip {
  std::string name;
  float duration = 0.3f;
  Ease ease = Ease::OutBack;
  float scaleFrom = 1, scaleTo = 1;  // times the panel's rest scale
  float alphaFrom = 1, alphaTo = 1;
  Vec2 offsetFrom{}, offsetTo{};     // added to the rest anchored position
};

class UIPanelClips : public Component {
 public:
  VX_TYPE_NAME("UIPanelClips")
  // Room for the show and hide clips is made with the panel (as the scene loads), so a panel
  // that first wakes in the middle of a level allocates nothing for them.
  UIPanelClips() { clips_.reserve(2); }
  std::string showClip = "Show";
  std::string hideClip = "Hide";
  float duration = 0.3f;
  float fromScale = 0.6f;
  Ease showEase = Ease::OutBack;
  Ease hideEase = Ease::InBack;
  bool fade = true;
  Vec2 slideFrom{};  // offset the panel slides in from (reference pixels)

  void Fields(FieldVisitor& f) override {
    f("showClip", showClip);
    f("hideClip", hideClip);
    f("duration", duration);
    f("fromScale", fromScale);
    f.Enum("showEase", showEase, EaseNames());
    f.Enum("hideEase", hideEase, EaseNames());
    f("fade", fade);
    f("slideFrom", slideFrom);
  }

  // Adds or replaces a clip by name.
  void AddClip(UIClip clip);
  bool HasClip(const std::string& name) const;
  // Seconds; 0 for an unknown clip.
  float Length(const std::string& name) const;
  // Puts the panel at time seconds of the clip.
  void Sample(const std::string& name, float time);
  // Plays a clip from its start on real time; onComplete runs once at its end (not when stopped).
  // An unknown clip calls back at once.
  void Play(const std::string& name, std::function<void()> onComplete = {});
  // Stops the running clip where it is.
  void Stop();
  bool isPlaying() const { return tween_.IsActive(); }
  const std::string& currentClip() const { return current_; }

  void Awake() override;
  void OnDestroy() override { Stop(); }

 private:
  const UIClip* Find(const std::string& name) const;
  void EnsureBuilt();
  void FindParts();
  std::vector<UIClip> clips_;
  bool built_ = false;
  // The panel's rect and fade group, as GetComponent would answer, looked at again whenever a
  // component anywhere came or went (see FindParts).
  UIRect* rect_ = nullptr;
  UICanvasGroup* group_ = nullptr;
  unsigned long partsEpoch_ = 0;
  Vec2 restScale_{1, 1};
  Vec2 restPosition_{};
  float position_ = 0;
  std::string current_;
  Tween tween_;
};

}  // namespace vx
