/*
 * Draws one letter of the word's row from three stacked pictures. SetData must come first: it
 * fixes which letter the slot stands for and hides both green pictures. CheckCollected then asks
 * the word manager whether to show the green one. PlayCompleteAim and ShowTextCollected play the
 * finish, the hop first and the pop later.
 */
#include "modes/word/letter_slot_controller.h"

#include "modes/word/word_in_game_manager.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

VX_REGISTER_COMPONENT(LetterSlotController)

namespace {
void Picture(const vx::ObjectRef& r, const std::string& sprite, float size) {
  vx::GameObject* o = r.Get();
  if (!o) return;
  if (auto* img = o->GetComponent<vx::UIImage>()) {
    img->sprite = sprite;
    // An image with no picture is made fully transparent, so a letter outside the alphabet leaves
    // a gap in the row.
    img->alpha = sprite.empty() ? 0.f : 1.f;
  }
  if (auto* rect = o->GetComponent<vx::UIRect>()) rect->sizeDelta = {size, size};
}
}  // namespace

void LetterSlotController::SetData(const LetterInGameInfo& info) {
  letterIngameInfo = info;
  if (letterDisplay) letterDisplay->SetActive(false);
  if (letterDisplayFake) letterDisplayFake->SetActive(false);
  const AlphabetSprite* pics = WordInGameManager::Exists() ? WordInGameManager::Instance()->SpriteOf(info.letter) : nullptr;
  Picture(letterDisplayBG, pics ? pics->letterSpriteGray : "", letterSize);
  Picture(letterDisplay, pics ? pics->letterSpriteGreen : "", letterSize);
  Picture(letterDisplayFake, pics ? pics->letterSpriteGreen : "", letterSize);
}

void LetterSlotController::CheckCollected() {
  if (!WordInGameManager::Exists()) return;
  // This can turn the green letter on but not off; SetData is what hides it again.
  if (WordInGameManager::Instance()->IsIdLetterCollected(letterIngameInfo.id, letterIngameInfo.letter) && letterDisplay)
    letterDisplay->SetActive(true);
}

bool LetterSlotController::collectedShown() const { return letterDisplay && letterDisplay->activeSelf(); }

void LetterSlotController::ShowTextCollected() {
  if (vx::GameObject* fake = letterDisplayFake.Get()) {
    fake->SetActive(true);
    vx::Transform& t = fake->transform();
    vx::Tweens::Kill(t);
    // The last swell left the copy at 1.8, so it goes back to its own size before growing again.
    t.SetLocalScale({1, 1});
    if (auto* img = fake->GetComponent<vx::UIImage>()) img->alpha = img->sprite.empty() ? 0.f : 1.f;
    // The copy swells and fades off the letter.
    vx::Ref<vx::GameObject> life(fake);
    vx::Tweens::Scale(t, 1.8f, 0.5f).SetEase(vx::Ease::OutQuad).OnComplete([life] {
      if (vx::GameObject* f = life.Get()) f->SetActive(false);
    });
  }
  // The real green letter is shown under the copy, so it stays in place when the copy is hidden.
  if (letterDisplay) letterDisplay->SetActive(true);
}

void LetterSlotController::PlayCompleteAim() {
  vx::Transform& t = transform();
  vx::Tweens::Kill(t);
  // Killing a running hop can leave the slot part-grown, so the scale is reset first.
  t.SetLocalScale({1, 1});
  // Two yoyo loops go up to 1.25 and back to 1, 0.15 seconds each way. The fourth slot, with a
  // delay of 0.3, is done after 0.6 seconds.
  vx::Tweens::Scale(t, 1.25f, 0.15f).SetDelay(tweenDelay).SetEase(vx::Ease::OutQuad).SetLoops(2, vx::LoopType::Yoyo);
}
