/*
 * Carries one letter of the target word through a level. The word manager calls SetLetter or Hide;
 * a hero's touch then leads to Collect, which reports the letter back to the manager and hides the
 * pickup. The hasLetter and collected flags decide whether a touch counts.
 */
#include "modes/word/letter_ingame_controller.h"

#include "core/audio/audio_manager.h"
#include "core/tags.h"
#include "modes/word/word_in_game_manager.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(LetterIngameController)

void LetterIngameController::Awake() { myCollider = GetComponent<vx::Collider2D>(); }

// Without a separate picture object, the renderer on the pickup itself is used; the result can
// still be null.
vx::SpriteRenderer* LetterIngameController::Picture() const {
  vx::GameObject* o = displayLetterSpriteRender.Get();
  return o ? o->GetComponent<vx::SpriteRenderer>() : GetComponent<vx::SpriteRenderer>();
}

void LetterIngameController::SetLetter(const LetterInGameInfo& info) {
  letterIngameInfo = info;
  hasLetter = true;
  collected = false;
  const AlphabetSprite* pics = WordInGameManager::Exists() ? WordInGameManager::Instance()->SpriteOf(info.letter) : nullptr;
  if (auto* sr = Picture()) sr->sprite = pics ? pics->letterSpriteGreen : "";
  gameObject().SetActive(true);
  // A gentle bob, like every pickup.
  if (vx::GameObject* o = displayLetterSpriteRender.Get()) {
    // An earlier bob is stopped before the position is reset, so a repeated SetLetter neither
    // stacks two tweens nor starts from a shifted place.
    vx::Tweens::Kill(o->transform());
    o->transform().SetLocalPosition({0, 0});
    vx::Tweens::MoveLocalY(o->transform(), 0.12f, 0.8f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo);
  }
}

void LetterIngameController::Hide() {
  hasLetter = false;
  gameObject().SetActive(false);
}

void LetterIngameController::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag == Tags::Player || tag == Tags::PlayerIce) Collect();
}

void LetterIngameController::Collect() {
  // Both heroes in one step, or a touch while it hides: one letter.
  if (collected || !hasLetter) return;
  // Set before the calls below, so a second touch finds the letter already taken.
  collected = true;
  GameTool::AudioManager::Instance()->Shot("HeartCollect");
  if (WordInGameManager::Exists()) {
    auto* m = WordInGameManager::Instance();
    auto* sr = Picture();
    // The flight is started before the object is hidden, while its position and picture are still
    // at hand. The picture goes as a view of the renderer's own string, so the receiver must copy
    // it if it keeps it.
    m->SetPosLetterInGame(letterIngameInfo.id, transform().position(), sr ? std::string_view(sr->sprite) : std::string_view());
    m->CollectLetterInGame(letterIngameInfo);
  }
  if (vx::GameObject* o = displayLetterSpriteRender.Get()) vx::Tweens::Kill(o->transform());
  gameObject().SetActive(false);
}
