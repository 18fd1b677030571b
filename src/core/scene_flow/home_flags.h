// The flags a campaign level leaves for the home screen; they live on the engine, not the process.
#pragma once
#include "platform/engine.h"

struct HomeFlags {
  bool isHome = true;                  // came home without finishing a level (true until one is played)
  bool isWin = false;                  // the level was won; home shows the result
  int collectedWinGold = 0;            // coins of the won level, paid by home
  bool isWordComplete = false;         // a target word was completed in the level
  bool isShowTutorial = false;         // a tutorial is running; home shows no hints
  bool isChooseLevelSelected = false;  // the level just played was a replay picked in the level select
  int winCombo = 0;                    // won arrivals in a row, less the lost ones

  static HomeFlags& Get() { return vx::Engine::Current().State<HomeFlags>(); }

  // A completed word whose reward box has not paid yet; stored, so a game closed before home
  // still opens the popup on the next arrival.
  static constexpr const char* kKeyWordRewardPending = "WordRewardPending";
};
