// The flags a campaign level leaves for the home screen.
#pragma once

class MainMenuManager {
 public:
  static inline bool isWin = false;           // the level was won; home shows the result
  static inline int collectedWinGold = 0;     // coins of the won level, paid by home
};
