// A letter pickup in a campaign level: shows the letter the word layer handed it and is taken by
// either hero's touch, once.
#pragma once
#include "modes/word/letter_in_game_info.h"
#include "platform/fields.h"
#include "platform/registry.h"

namespace vx {
class Collider2D;
class SpriteRenderer;
}  // namespace vx

class LetterIngameController : public vx::Component {
 public:
  VX_TYPE_NAME("LetterIngameController")
  LetterInGameInfo letterIngameInfo;
  vx::Collider2D* myCollider = nullptr;
  vx::ObjectRef displayLetterSpriteRender;  // the picture (a SpriteRenderer)
  bool hasLetter = false;  // a letter was handed to it this run
  bool collected = false;

  void Fields(vx::FieldVisitor& f) override { f("displayLetterSpriteRender", displayLetterSpriteRender); }
  void Awake() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;

  void SetLetter(const LetterInGameInfo& info);
  void Collect();
  // Hidden for this run: no letter to carry.
  void Hide();

 private:
  vx::SpriteRenderer* Picture() const;
};
