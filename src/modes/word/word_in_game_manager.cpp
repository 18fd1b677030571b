/*
 * Keeps the state of the target word: which letters are held, which are still missing, and when
 * progress is stored. Awake reads the stored progress and Start hands missing letters to the
 * level's pickups. A taken pickup calls SetPosLetterInGame for the flight to its slot, then
 * CollectLetterInGame to record it in memory. The stored text changes in CheckWordVictory or
 * SetWordNotVictoryYet; until one of them runs, new letters live in letterCurrentCollected alone.
 */
#include "modes/word/word_in_game_manager.h"

#include <algorithm>

#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "modes/word/letter_ingame_controller.h"
#include "modes/word/letter_slot_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

VX_REGISTER_COMPONENT(WordInGameManager)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

void WordInGameManager::Fields(vx::FieldVisitor& f) {
  f("letterSlotPrefab", letterSlotPrefab);
  f("letterIngameUITextFakePrefab", letterIngameUITextFakePrefab);
  f("wordParentRect", wordParentRect);
  f("alphabet", alphabet);
  f("alphabetFolder", alphabetFolder);
  f("rowShowSeconds", rowShowSeconds);
}

void WordInGameManager::Awake() {
  if (!CheckInstance()) return;
  // Built before the word is read and before Start, because pickups and slots look their pictures
  // up here through SpriteOf. A 'K' in the alphabet gives "K_green.svg" and "K_gray.svg" in the
  // folder.
  alphabetSprite.clear();
  for (char c : alphabet) {
    std::string base = alphabetFolder + "/" + std::string(1, c);
    alphabetSprite.push_back({char16_t(static_cast<unsigned char>(c)), base + "_green.svg", base + "_gray.svg"});
  }
  GetCurrentWordIngame();
}

void WordInGameManager::OnEnable() {
  // One registration at a time, so a victory is not delivered twice to this object.
  if (listening_) return;
  EventDispatcher::RegisterListener(EventID::Victory, EventCallback::Bind(this, &WordInGameManager::OnVictory));
  listening_ = true;
}

void WordInGameManager::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  // A scene change has already cleared every listener: nothing left to take off then.
  auto callback = EventCallback::Bind(this, &WordInGameManager::OnVictory);
  const auto& table = EventDispatcher::Listeners();
  auto it = table.find(EventID::Victory);
  if (it == table.end()) return;
  for (const auto& c : it->second)
    if (c == callback) {
      // The search ends right after the removal, since removing may change the list being walked.
      EventDispatcher::RemoveListener(EventID::Victory, callback);
      return;
    }
}

// Only notes the win and stores nothing; OnDestroy reads the note if no commit has come by then.
void WordInGameManager::OnVictory(vx::Component*, const GameTool::EventParam&) { won_ = true; }

// A duplicate manager, which is not the registered instance, must not write the progress, hence
// the check on instance.
void WordInGameManager::OnDestroy() {
  // The game closed inside the victory wait: the level keeps its win, so it keeps its letters.
  if (won_ && !committed_ && instance.Get() == this) CheckWordVictory();
}

void WordInGameManager::Start() {
  GetLetterInGameItem();
  SetLetterUI();
  if (vx::GameObject* row = wordParentRect.Get()) row->SetActive(false);
  // A level that offers letters shows the word it spells for a moment.
  bool offers = std::any_of(listLetterInGameController.begin(), listLetterInGameController.end(),
                            [](const auto& p) { return p && p->hasLetter; });
  if (offers) rowRoutine_ = StartCoroutine(ShowRowFor(rowShowSeconds));
  // One flying letter per letter laid out, made now rather than when it is picked up.
  int letters = int(std::count_if(listLetterInGameController.begin(), listLetterInGameController.end(),
                                  [](const auto& p) { return p && p->hasLetter; }));
  // Stops at the first copy that can't be made; the list would not grow and the loop would not
  // end.
  while (int(listObjFake.size()) < letters)
    if (!MakeFake()) break;
  // And room for each of them among the collected, so a pickup adds to kept space.
  letterCurrentCollected.reserve(letterCurrentCollected.size() + size_t(letters));
}

std::string WordInGameManager::TargetWord() const {
  int w = GameConfig::CurrentIDWordIngame();
  // An index past the list means no word is left: with three words, index 3 gives the empty
  // string.
  if (w < 0 || w >= int(GameConfig::ListWordInGame.size())) return "";
  return GameConfig::ListWordInGame[size_t(w)];
}

void WordInGameManager::GetCurrentWordIngame() {
  letterWordInGame.clear();
  letterCurrentCollected.clear();
  letterCurrentNotCollected.clear();
  std::string target = TargetWord();
  if (target.empty()) return;  // every word is done
  letterWordInGame = word::LettersOf(target);
  // Needs letterWordInGame filled first, as stored entries are checked against it. What is left
  // over goes into the missing list in word order: "KOL" with "0 K;" stored leaves O at 1 and L at
  // 2. Comparing id as well as letter keeps repeated letters apart.
  letterCurrentCollected = word::ParseCollected(GameConfig::CurrentLetterIngameCollected(), letterWordInGame);
  for (const auto& l : letterWordInGame)
    if (std::find(letterCurrentCollected.begin(), letterCurrentCollected.end(), l) == letterCurrentCollected.end())
      letterCurrentNotCollected.push_back(l);
}

void WordInGameManager::GetLetterInGameItem() {
  listLetterInGameController.clear();
  for (auto* p : vx::Engine::Current().FindObjectsOfType<LetterIngameController>(true))
    listLetterInGameController.emplace_back(p);
  // Letters only in a level played for the first time, while a word is left to spell.
  bool firstTime = GameConfig::CurrentLevel() > GameConfig::GetlevelUnlock();
  size_t k = 0;
  for (auto& ref : listLetterInGameController) {
    LetterIngameController* p = ref.Get();
    if (!p) continue;
    // Missing letters are dealt in word order to the pickups in the order they were found. With
    // two letters missing and three pickups, the third is hidden; with fewer pickups than letters,
    // the rest wait for another level.
    if (firstTime && !letterWordInGame.empty() && k < letterCurrentNotCollected.size()) p->SetLetter(letterCurrentNotCollected[k++]);
    else p->Hide();
  }
}

// The pointer leads into alphabetSprite, so it must not be kept across a rebuild of that list. The
// match is exact, case included, and a letter outside the alphabet gives null.
const AlphabetSprite* WordInGameManager::SpriteOf(char16_t letter) const {
  for (const auto& a : alphabetSprite)
    if (a.letter == letter) return &a;
  return nullptr;
}

void WordInGameManager::SpawnLetterSlot(const std::vector<LetterInGameInfo>& list) {
  vx::GameObject* row = wordParentRect.Get();
  if (!row) return;
  // The old slots go first, so a repeated call replaces the row instead of adding to it.
  for (auto& s : listLetterSlotController)
    if (s) vx::Engine::Current().Destroy(&s->gameObject());
  listLetterSlotController.clear();
  int n = int(list.size());
  auto* rowRect = row->GetComponent<vx::UIRect>();
  // Slots are 50 wide with gaps of 10: five letters give 290, with slot centres running from -120
  // to 120.
  float width = float(n * 60 - 10);
  if (rowRect) rowRect->sizeDelta = {width, 50};
  for (int i = 0; i < n; ++i) {
    vx::GameObject* o = vx::Engine::Current().Instantiate(letterSlotPrefab, {0, 0}, &row->transform());
    if (!o) return;
    auto* slot = o->GetComponent<LetterSlotController>();
    if (!slot) {
      vx::Log::Error(letterSlotPrefab + ": no LetterSlotController");
      vx::Engine::Current().Destroy(o);
      return;
    }
    // Laid out from the row's middle, 60 apart.
    if (auto* r = o->GetComponent<vx::UIRect>()) r->anchoredPosition = {-width / 2 + 60.f * float(i) + 25.f, 0};
    // SetData comes before CheckCollected, because it sets the letter to ask about and hides the
    // green picture that CheckCollected may show.
    slot->SetData(list[size_t(i)]);
    slot->SetTweenDelay(0.1f * float(i));
    // The same value for the whole row, the delay of its last slot, so that the final pops start
    // together.
    slot->maxTimeDelayOfAnim = 0.1f * float(n - 1);
    slot->CheckCollected();
    listLetterSlotController.emplace_back(slot);
  }
}

vx::Routine WordInGameManager::ShowRowFor(float seconds) {
  if (vx::GameObject* row = wordParentRect.Get()) row->SetActive(true);
  co_await vx::WaitForSeconds(seconds);
  // The row is looked up again, as it may have been destroyed during the wait.
  if (vx::GameObject* row = wordParentRect.Get()) row->SetActive(false);
}

vx::Routine WordInGameManager::CheckCompleteLater() {
  // As long as the flight to the slot, so the last letter has landed before the row hops. The
  // pickup is also recorded by then, although this routine is started before that happens.
  co_await vx::WaitForSeconds(0.5f);
  if (IsWordComplete()) SetAnimCompleteLetter();
}

vx::GameObject* WordInGameManager::TakeFake() {
  // A copy is free while it is inactive. Its flight hides it on landing, which returns it here for
  // reuse.
  for (auto& f : listObjFake)
    if (f && f->name == "LetterFake" && !f->activeSelf()) return f.Get();
  return MakeFake();
}

vx::GameObject* WordInGameManager::MakeFake() {
  vx::GameObject* row = wordParentRect.Get();
  vx::GameObject* o = vx::Engine::Current().Instantiate(letterIngameUITextFakePrefab, {0, 0}, row ? &row->transform() : nullptr);
  if (!o) return nullptr;
  // TakeFake looks for this name, so a copy without it would not be reused.
  o->name = "LetterFake";
  // Room for any letter's picture: the flight copies the pickup's into it.
  if (auto* img = o->GetComponent<vx::UIImage>()) {
    size_t room = img->sprite.size();
    for (const auto& a : alphabetSprite) room = std::max({room, a.letterSpriteGreen.size(), a.letterSpriteGray.size()});
    img->sprite.reserve(room);
  }
  o->SetActive(false);
  listObjFake.emplace_back(o);
  return o;
}

void WordInGameManager::SetPosLetterInGame(int id, vx::Vec2 startPos, std::string_view letterSprite) {
  // The earlier timer must be stopped, or its end would hide the row in the middle of this
  // letter's showing. Each pickup thus restarts the full rowShowSeconds.
  if (rowRoutine_) StopCoroutine(rowRoutine_);
  rowRoutine_ = StartCoroutine(ShowRowFor(rowShowSeconds));
  // Restarted too, so two quick pickups that finish the word set off one completion check, not
  // two.
  if (completeRoutine_) StopCoroutine(completeRoutine_);
  completeRoutine_ = StartCoroutine(CheckCompleteLater());
  LetterSlotController* slot = nullptr;
  for (auto& s : listLetterSlotController)
    if (s && s->GetID() == id) slot = s.Get();
  vx::GameObject* row = wordParentRect.Get();
  vx::GameObject* fake = TakeFake();
  if (!slot || !row || !fake) {
    if (slot) slot->CheckCollected();
    return;
  }
  auto* rect = fake->GetComponent<vx::UIRect>();
  if (!rect) rect = fake->AddComponent<vx::UIRect>();
  // Anchored to the row's middle, so the slot's own anchored position is the target.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  auto& r = vx::Engine::Current().render();
  // The pickup's world position is brought into reference units, the space the row's centre is
  // measured in.
  vx::Vec2 screen = r.WindowToReference(r.WorldToScreen(startPos));
  vx::Vec2 rowCenter = vx::UIRect::AreaOf(*row).Center();
  vx::Vec2 rowScale = vx::UIRect::ScaleOf(*row);
  vx::Vec2 local = screen - rowCenter;
  // Anchored positions are in the row's own units: 120 away from the centre of a row scaled by 2
  // becomes 60. A zero scale skips the division.
  if (rowScale.x != 0 && rowScale.y != 0) local = {local.x / rowScale.x, local.y / rowScale.y};
  rect->anchoredPosition = local;
  if (auto* img = fake->GetComponent<vx::UIImage>()) img->sprite = letterSprite;
  auto* slotRect = slot->GetComponent<vx::UIRect>();
  rect->sizeDelta = slotRect ? slotRect->sizeDelta : vx::Vec2{50, 50};
  fake->SetActive(true);
  // The tween may outlast both objects, so its handler holds references it can test rather than
  // raw pointers.
  vx::Ref<vx::GameObject> fakeRef(fake);
  vx::Ref<LetterSlotController> slotRef(slot);
  vx::Tweens::AnchorPos(*rect, slotRect ? slotRect->anchoredPosition : vx::Vec2{}, 0.5f)
      .SetEase(vx::Ease::InCirc)
      .OnComplete([fakeRef, slotRef] {
        if (vx::GameObject* f = fakeRef.Get()) f->SetActive(false);
        // The green letter appears on landing, not at the touch.
        if (LetterSlotController* s = slotRef.Get()) s->CheckCollected();
      });
}

void WordInGameManager::CollectLetterInGame(const LetterInGameInfo& info) {
  // A repeat is refused because IsWordComplete goes by the number of entries; a letter counted
  // twice could finish the word early.
  if (IsIdLetterCollected(info.id, char16_t(info.letter))) return;
  letterCurrentCollected.push_back(info);
}

bool WordInGameManager::IsIdLetterCollected(int id, char16_t letter) const {
  return std::find(letterCurrentCollected.begin(), letterCurrentCollected.end(), LetterInGameInfo{id, letter}) !=
         letterCurrentCollected.end();
}

bool WordInGameManager::IsWordComplete() const {
  // Comparing sizes is enough, since both ways into the collected list keep out duplicates. An
  // empty target is not complete, though zero letters would match zero.
  return !letterWordInGame.empty() && letterCurrentCollected.size() >= letterWordInGame.size();
}

void WordInGameManager::CheckWordVictory() {
  // One commit per level, however often the flow asks.
  if (committed_) return;
  // Set on the first call whether or not the word is complete, which also keeps OnDestroy from
  // committing again.
  committed_ = true;
  if (IsWordComplete()) {
    // Read before the index moves on, or the log would name the next word.
    std::string done = TargetWord();
    // The stored letters belong to the finished word's positions, so the next word must start from
    // an empty text.
    GameConfig::SetCurrentLetterIngameCollected("");
    GameConfig::SetCurrentIDWordIngame(GameConfig::CurrentIDWordIngame() + 1);
    HomeFlags::Get().isWordComplete = true;
    vx::SettingsStore::Current().SetInt(HomeFlags::kKeyWordRewardPending, 1);
    vx::Log::Info("Word completed: " + done);
  } else if (!letterWordInGame.empty()) {
    GameConfig::SetCurrentLetterIngameCollected(word::FormatCollected(letterCurrentCollected));
  }
}

// Stores the letters held so far without moving to the next word or setting committed_, so
// CheckWordVictory can still do its work afterwards.
void WordInGameManager::SetWordNotVictoryYet() {
  if (!letterWordInGame.empty()) GameConfig::SetCurrentLetterIngameCollected(word::FormatCollected(letterCurrentCollected));
}

void WordInGameManager::SetAnimCompleteLetter() {
  for (auto& ref : listLetterSlotController) {
    LetterSlotController* s = ref.Get();
    if (!s) continue;
    s->PlayCompleteAim();
    vx::Ref<LetterSlotController> life(s);
    // The hops are staggered but the pops come together. With five slots the last hop starts at
    // 0.4 seconds and ends at 0.7, and all five pop at 1.4.
    Invoke(s->maxTimeDelayOfAnim + 1.f, [life] {
      if (LetterSlotController* slot = life.Get()) slot->ShowTextCollected();
    });
  }
}
