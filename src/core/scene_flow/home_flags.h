// The flags a campaign level leaves for the home screen; they live on the engine, not the process.
#pragma once
#include "platform/engine.h"

struct HomeFlags {
  bool isWin = false;          // the level was won; home shows the result
  int collectedWinGold = 0;    // coins of the won level, paid by home
  bool isWordComplete = false;  // a target word was completed in the level
  bool isHome = false;          // the player came home without finishing a level

  static HomeFlags& Get() { return vx::Engine::Current().State<HomeFlags>(); }
};
