// Spelled words: pickups placed in levels each give the next letter of the word being spelled
// (from GameConfig::ListWord). A banner shows the word with the letters gathered so far; the last
// letter moves on to the next word and raises "OpenNewWord" for home. Progress is kept at each
// pickup, won level or not.
#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

// A spelled-word pickup in a level.
class WordData : public vx::Component {
 public:
  VX_TYPE_NAME("WordData")
  std::string chuoi;       // the letter it shows
  vx::ObjectRef label;     // a TextRenderer
  bool taken = false;

  void Fields(vx::FieldVisitor& f) override { f("label", label); }
  void Start() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  // Shows the letter that is next to gather; hides the pickup once every word is spelled.
  void Refresh();
};

class PickUpWordManager : public SingletonComponent<PickUpWordManager> {
 public:
  VX_TYPE_NAME("PickUpWordManager")
  std::string chuoi;          // the word being spelled
  std::string chuoicollect;   // the part shown as gathered
  vx::Vec2 pos{};
  vx::ObjectRef textAnimator;  // the banner (UIPanelClips with "open" and "close")
  vx::ObjectRef txtColected, txtConntent;
  static inline const std::string Open = "open";
  static inline const std::string Close = "close";
  float charAdvance = 0.66f;  // letter width over font size, to find a letter in the banner

  void Fields(vx::FieldVisitor& f) override {
    f("textAnimator", textAnimator);
    f("txtColected", txtColected);
    f("txtConntent", txtConntent);
    f("charAdvance", charAdvance);
  }
  void Awake() override;
  void Start() override;

  void StartShowEff(vx::Vec2 startPos);
  void ShowWordCollect();
  void OnAnimEnd();
  // The word at "ChuoiOpened"; empty once every word is spelled.
  static std::string CurrentWord();

 private:
  vx::Vec2 LetterWorldPos(int k) const;
  void Bounce();
  vx::GameObject* MakeLetterEffect();
  vx::GameObject* TakeLetterEffect();
  std::vector<vx::Ref<vx::GameObject>> letterEffects_;  // the flying letters, reused
};
