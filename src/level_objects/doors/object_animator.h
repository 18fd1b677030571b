// The clip-state player of the small level objects (doors, coins, spikes, rocks, springs).
// A clip is a name; the designer maps clip names to looks that show while the clip plays, clips
// that hide the object when they end, and triggers that give the object a short nudge.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

class ObjectAnimator : public vx::Component {
 public:
  VX_TYPE_NAME("ObjectAnimator")
  std::string state;                   // the clip playing now; the first one when the object starts
  std::vector<std::string> clips;      // clip names that have a look ...
  std::vector<vx::ObjectRef> looks;    // ... looks[i] is shown while clips[i] plays, the others hidden
  std::vector<std::string> hideClips;  // clips at whose end the object deactivates
  float hideDelay = 0.35f;             // how long those clips last
  vx::ObjectRef nudgeTarget;           // what a trigger nudges (this object when empty)
  vx::Vec2 nudgeOffset{0, -0.15f};     // how far the nudge goes, and back
  float nudgeTime = 0.1f;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;

  // Plays a clip at once; nothing while the animator is disabled.
  void Play(std::string_view clip);
  // Fires a trigger: the nudge target moves by nudgeOffset and back.
  void SetTrigger(std::string_view trigger);
  // How often the trigger was fired, and how often the clip was played.
  int TriggerCount(std::string_view trigger) const;
  int PlayCount(std::string_view clip) const;
  // A clip or trigger the owner will use in play, named at load: its counter and room for its
  // name exist then, so its first use costs nothing.
  void PrepareClip(std::string_view clip);
  void PrepareTrigger(std::string_view trigger);

 private:
  void ShowLook(std::string_view clip);
  std::map<std::string, int, std::less<>> triggers_, plays_;
  vx::Vec2 nudgeHome_;
  bool nudging_ = false;
};
