// One slot of the word's row at the top of the screen: the grey letter while it is missing, the
// green one once collected, and a green copy that pops when the word is complete.
#pragma once
#include "modes/word/letter_in_game_info.h"
#include "platform/fields.h"
#include "platform/registry.h"

class LetterSlotController : public vx::Component {
 public:
  VX_TYPE_NAME("LetterSlotController")
  LetterInGameInfo letterIngameInfo;
  vx::ObjectRef letterDisplayBG, letterDisplay, letterDisplayFake;  // UIImages
  float maxTimeDelayOfAnim = 0;
  float tweenDelay = 0;  // start delay of the slot's own hop
  float letterSize = 50;  // reference pixels (the pictures' native 200 at 0.25)

  void Fields(vx::FieldVisitor& f) override {
    f("letterDisplayBG", letterDisplayBG);
    f("letterDisplay", letterDisplay);
    f("letterDisplayFake", letterDisplayFake);
    f("letterSize", letterSize);
  }

  void SetData(const LetterInGameInfo& info);
  // Shows the green letter once the word layer holds it.
  void CheckCollected();
  void ShowTextCollected();
  int GetID() const { return letterIngameInfo.id; }
  char16_t GetLetter() const { return letterIngameInfo.letter; }
  // The slot hops, after its start delay.
  void PlayCompleteAim();
  void SetTweenDelay(float seconds) { tweenDelay = seconds; }
  bool collectedShown() const;
};
