// Skeletal animation playback: animations by name on tracks, with loop, speed, completion
// callbacks, skins (also combined ones) and the skeleton's colour. Drawn by a renderer on the
// same object that poses itself by the animation in play.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/callback.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {

class TrackEntry;

// A list of listeners: entry->Complete += [](TrackEntry* e) { ... };
class TrackEvent {
 public:
  using Listener = Callback<void(TrackEntry*)>;
  TrackEvent& operator+=(Listener l) {
    listeners_.push_back(std::move(l));
    return *this;
  }
  void Clear() {
    listeners_.clear();
    ++clears_;
  }
  bool Empty() const { return listeners_.empty(); }

 private:
  friend class AnimationState;
  std::vector<Listener> listeners_;
  unsigned clears_ = 0;  // a Clear during a dispatch drops the listeners taken out for it
};

// One animation playing on a track. Stays valid until the frame after it was replaced.
class TrackEntry {
 public:
  std::string animationName;
  float duration = 0;   // the animation's length in seconds
  bool loop = false;
  float timeScale = 1;  // this entry's own speed, times the skeleton's
  float trackTime = 0;  // seconds played (settable, e.g. to start a run cycle anywhere)
  int trackIndex = 0;

  // Runs when a non-looping entry reaches its end, and at the end of every loop of a looping one.
  TrackEvent Complete;
  Callback<void(TrackEntry*)> onComplete;

  // Where in the animation the pose is: wraps for loops, holds the last frame otherwise.
  float AnimationTime() const;
  // False once another entry took its track (its callbacks never run again).
  bool IsCurrent() const { return !replaced_; }

 private:
  friend class AnimationState;
  bool replaced_ = false;
  bool completedOnce_ = false;
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;
  // Called when a playing animation passes one of its events (the data's "events").
  using EventListener = Callback<void(TrackEntry*, const std::string& eventName)>;
  void AddEventListener(EventListener l) { eventListeners_.push_back(std::move(l)); }
  void ClearEventListeners() {
    eventListeners_.clear();
    ++eventClears_;
  }

  // Starts `name` on `track` at once; an unknown name logs a warning and returns nullptr.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  // Advances every track by delta seconds (already scaled by the skeleton's speed).
  void Update(float delta);
  // Makes room up front (entries to reuse, list space), so that changing animations during
  // play allocates nothing; called when the skeleton loads.
  void Reserve();

 private:
  friend class SkeletonAnimation;
  void Notify(TrackEntry& entry);
  void FireEvents(TrackEntry& entry, float before, float after);
  std::vector<EventListener> eventListeners_;
  unsigned eventClears_ = 0;
  const SkeletonData* data_ = nullptr;
  const std::string* owner_ = nullptr;  // the object's name, for log lines
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> retired_;  // replaced entries, freed on a later update
  std::vector<std::unique_ptr<TrackEntry>> spare_;    // freed entries, reused by SetAnimation
  int dispatching_ = 0;
};

// A set of skin names from the skeleton data, applied together.
struct Skin {
  std::string name;
  std::vector<std::string> parts;
  void AddSkin(const Skin& other) {
    for (auto& p : other.parts) parts.push_back(p);
  }
  bool Has(std::string_view part) const;
};

class SkeletonAnimation : public Component {
 public:
  VX_TYPE_NAME("SkeletonAnimation")

  std::string skeletonDataName;  // assets/animation/<name>.json
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = true;
  float timeScale = 1;  // the whole skeleton's playback speed
  Color color{1, 1, 1, 1};  // skeleton tint; a is the alpha

  void Fields(FieldVisitor& f) override {
    f("skeletonDataName", skeletonDataName);
    f("initialSkinName", initialSkinName);
    f("startingAnimation", startingAnimation);
    f("startingLoop", startingLoop);
    f("timeScale", timeScale);
    f("color", color);
  }

  void Awake() override;
  // Advances the animations by the frame's game time.
  void Update() override;
  // Advances by delta seconds of game time (Update(0) applies the current pose at once).
  void Update(float delta);

  AnimationState& state();
  // The loaded data; empty (no animations) when the file is missing.
  const SkeletonData& skeletonData();

  bool HasAnimation(std::string_view name);
  // Length in seconds, 0 if the animation is missing.
  float Duration(std::string_view name);
  // Name on that track, "" when the track is empty.
  std::string CurrentAnimation(int track = 0);

  // Skins: a single skin of the data, or a new one combined from several.
  static Skin MakeSkin(std::string name) { return Skin{std::move(name), {}}; }
  // The data's skin of that name as a one-part skin; false (and a warning) if the data has none.
  bool FindSkin(const std::string& name, Skin& out);
  bool SetSkin(const std::string& name);
  void SetSkin(const Skin& skin);
  // Parts missing from the data are warned about and left out.
  void SetCombinedSkin(const std::string& newName, const std::vector<std::string>& parts);
  const Skin& skin() const { return skin_; }

  // Back to the rest pose until the next update applies the animations again.
  void SetToSetupPose() { setupPose_ = true; }
  bool inSetupPose() const { return setupPose_; }
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }

 private:
  void EnsureLoaded();
  std::shared_ptr<const SkeletonData> data_;
  std::string loadedName_;
  AnimationState state_;
  Skin skin_;
  bool setupPose_ = true;
};

}  // namespace vx
