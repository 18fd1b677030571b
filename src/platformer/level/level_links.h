// What the level flow asks of the layers built on top of the campaign.
#pragma once

// The word layer: checks the letters collected in the level when it is won.
class WordVictoryCheck {
 public:
  virtual ~WordVictoryCheck() = default;
  virtual void CheckWordVictory() = 0;
};
