// Every scene change of the game goes through here: covered changes (the overlay closes, the bus
// is emptied, the banner hidden, the scene loaded, the overlay opens on the new scene) and the
// immediate ones. The engine finishes a requested load at the end of the frame.
#pragma once
#include "platform/per_engine.h"
#include <string>

class SceneMgr {
 public:
  static inline std::string nameSceneHome = "Home";
  static inline std::string nameSceneSpl = "spl";
  static inline std::string nameSceneSLevel = "Level_";
  static inline std::string nameSceneTsunami = "Tsunami";
  static inline std::string nameLevel;   // the last level scene name built
  static inline vx::PerEngine<bool> isLoading{false};  // a covered change is running; buttons that change scene wait

  // Covered change to campaign level number sceneIndex. Ignored while another covered change runs.
  static void LoadScene(int sceneIndex);
  // Covered change to a scene by name. Ignored while another covered change runs.
  static void LoadSceneWithName(const std::string& name);
  static void LoadSceneHome();
  // Immediate change to campaign level number indexLevel, no cover. A level the remote level
  // list does not have, or whose scene does not exist, is logged and goes home instead.
  static void LoadSceneLevel(int indexLevel);
  // Entry indexLevel - 1 of the remote level list; -1 (logged) outside it.
  static int GetIndexLevel(int indexLevel);
  // The remote level list has an entry for level number indexLevel.
  static bool HasLevel(int indexLevel);
  // In the remote level list and with a scene of its own in this build.
  static bool LevelShipped(int indexLevel);
  // Immediate change to a scene by name, no cover (scene-bound buttons, loaders).
  static void LoadSceneImmediate(const std::string& name);
  // Immediate change to the scene at that position of the build list; logged when there is none.
  static void LoadSceneAtBuildIndex(int index);
  // Position of the active scene in the build list, -1 when it is not listed.
  static int ActiveBuildIndex();

 private:
  // Defined where it is used: load is kept inline in the fade's callback.
  template <class Load>
  static void Covered(const std::string& what, Load load);
};
