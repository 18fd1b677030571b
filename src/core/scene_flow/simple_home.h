// The plain home screen that stands in until the full one arrives: the level number, the coin
// and heart counts, and a play button that starts CurrentLevel under cover.
#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/registry.h"

class SimpleHome : public vx::Component {
 public:
  VX_TYPE_NAME("SimpleHome")
  vx::ObjectRef levelText;   // UIText: "Level N"
  vx::ObjectRef coinText;    // UIText
  vx::ObjectRef heartText;   // UIText
  vx::ObjectRef playButton;  // UIButton

  void Fields(vx::FieldVisitor& f) override {
    f("levelText", levelText);
    f("coinText", coinText);
    f("heartText", heartText);
    f("playButton", playButton);
  }
  void Start() override;
  void Update() override;
  // Starts CurrentLevel; ignored while a scene change runs.
  void PlayGame();

 private:
  void SetText(vx::ObjectRef& ref, const std::string& text);
  int shownLevel_ = -1;  // the level whose playability is known
  bool playable_ = false;
};
