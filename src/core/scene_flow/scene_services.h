// What scene changes and the splash ask of the outside services: the remote level list, the
// interstitial rule, the banner and the ad, and analytics. The long-lived services door (a layer
// up) answers; without it the built-in order holds, nothing is shown and events go straight to
// the analytics sink.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/callback.h"

class SceneServices {
 public:
  virtual ~SceneServices() = default;
  // Campaign level number n plays scene "Level_" + LevelList()[n - 1].
  virtual const std::vector<int>& LevelList() = 0;
  // The level number after which the splash shows an interstitial first.
  virtual float LevelShowInter() = 0;
  // The remote settings are in place (or none will come): the splash reads nothing before.
  virtual bool RemoteSettled() { return true; }
  virtual void HideBanner() = 0;
  // Shows an interstitial when the rules allow; onClosed runs once either way.
  virtual void ShowFull(vx::Callback<void(bool)> onClosed) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

namespace SceneServicesOf {
// The services of the running game, or nullptr.
SceneServices* Current();
// The built-in level order: level n plays scene n, for all 50 levels.
const std::vector<int>& BuiltInLevelList();
// Logs an analytics event through the services, or straight to the sink without them.
void LogEvent(const std::string& name);
}  // namespace SceneServicesOf
