// The flags a campaign level leaves for the home screen; they live on the engine, not the process.
#pragma once
#include "platform/engine.h"

struct HomeFlags {
  bool isWin = false;          // the level was won; home shows the result
  int collectedWinGold = 0;    // coins of the won level, paid by home
  bool isWordComplete = false;  // a target word was completed in the level

  static HomeFlags& Get() { return vx::Engine::Current().State<HomeFlags>(); }
};
