/*
 * Works out the play order of the levels, answers questions about the current level's kind, and
 * draws the progress line for its group of ten. Every query goes through EnsureData, which loads
 * the asset and merges it with the remote order, so it does not matter whether a query or Awake
 * comes first. Start then draws the notes and runs BarTo, which grows the bar and marks the
 * current note at the end. The play order is static and outlives the component, while the asset
 * data belongs to each instance.
 */
#include "platformer/level_kinds/level_progress_notes.h"

#include <algorithm>

#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(LevelNote)
VX_REGISTER_COMPONENT(LevelProgressNotes)

namespace {
// Plain looks when a note has no pictures: passed bright, current white, ahead dim.
vx::Color StateTint(int state) {
  switch (state) {
    case 0: return vx::Color::Rgb(255, 214, 92);
    case 1: return vx::Color::Rgb(255, 255, 255);
    default: return vx::Color{1, 1, 1, 0.35f};
  }
}
}  // namespace

void LevelNote::UpdateImage(LevelType levelType, int levelState) {
  auto& t = transform();
  // Only the first four children are icons that get hidden; further ones are left alone.
  for (int i = 0; i < 4 && i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
  shownChild = -1;
  shownState = levelState;
  const std::vector<std::string>* pictures = nullptr;
  switch (levelType) {
    case LevelType::Rescue: shownChild = 1, pictures = &rescue; break;
    case LevelType::DarkNight: shownChild = 2, pictures = &darkNight; break;
    case LevelType::Coin: shownChild = 0, pictures = &normal; break;
    case LevelType::Boom:
      // With useModeBoom off a Boom level is drawn as a normal one, though GetLevelMode still
      // reports Boom.
      if (GameConfig::useModeBoom) shownChild = 3, pictures = &bomb;
      else shownChild = 0, pictures = &normal;
      break;
    // Leaves with the icons hidden and shownChild at -1.
    case LevelType::Bonus: return;
  }
  if (shownChild >= t.childCount()) return;
  vx::GameObject& child = t.GetChild(shownChild)->gameObject();
  child.SetActive(true);
  if (auto* img = child.GetComponent<vx::UIImage>()) {
    // A state without a picture, whether past the end of the list or an empty name, falls back to
    // the tint.
    if (pictures && levelState >= 0 && levelState < int(pictures->size()) && !(*pictures)[size_t(levelState)].empty()) {
      img->sprite = (*pictures)[size_t(levelState)];
    } else {
      img->color = StateTint(levelState);
    }
  }
}

void LevelProgressNotes::Awake() {
  if (!CheckInstance()) return;
  EnsureData();
}

void LevelProgressNotes::OnDestroy() {}

void LevelProgressNotes::EnsureData() {
  if (loaded_) return;
  // Set before loading, so a failed read is not repeated on each query. An instance that has
  // loaded does not refill the order after ResetPlayOrder; it then reads data.levels in asset
  // order.
  loaded_ = true;
  data.Load(dataAsset);
  if (!isGotData) {
    // The remote list says which editor level is played as which number.
    std::vector<int> order = API::Exists() ? API::Instance()->levelConfig.ListLevel : LevelConfigRemote::DefaultList();
    remoteData.clear();
    for (size_t n = 0; n < order.size(); ++n) {
      int id = order[n];
      // Ids count from 1. If the list is 3, 900, 4 and the asset has no level 900, a blank Coin
      // record takes the second place and level 4 still plays as number 3.
      if (id < 1 || id > int(data.levels.size())) {
        // Kept in its place as an ordinary level, so the entries after it keep their kinds. Levels
        // the campaign has yet to ship are no news; anything else is a bad entry.
        if (id < 1 || id > GameConfig::totalLevel)
          vx::Log::Warning("remote level list entry " + std::to_string(n + 1) + ": no level " + std::to_string(id) +
                           "; it plays as an ordinary level");
        remoteData.push_back(LevelProgress{});
        continue;
      }
      remoteData.push_back(data.levels[size_t(id - 1)]);
    }
    // Past the last shipped level there is nothing to keep in place.
    while (!remoteData.empty() && remoteData.back().scene.empty()) remoteData.pop_back();
    // Set even when the order came out empty; readers then fall back to data.levels.
    isGotData = true;
  }
}

void LevelProgressNotes::Start() { LoadLevelProgress(false); }

void LevelProgressNotes::ResetPlayOrder() {
  remoteData.clear();
  isGotData = false;
}

// A scene listed in otherLevels wins over the level number. The pointer leads into data or
// remoteData, so it must not be kept across ResetPlayOrder or a reload.
const LevelProgress* LevelProgressNotes::Current() {
  EnsureData();
  if (vx::Engine::HasCurrent()) {
    const std::string& scene = vx::Engine::Current().activeSceneName();
    for (const auto& other : data.otherLevels)
      if (other.scene == scene) return &other;
  }
  int i = GameConfig::CurrentLevel() - 1;
  const auto& list = remoteData.empty() ? data.levels : remoteData;
  if (i < 0 || i >= int(list.size())) return nullptr;
  return &list[size_t(i)];
}

LevelType LevelProgressNotes::GetLevelMode() {
  const LevelProgress* p = Current();
  return p ? p->levelType : LevelType::Coin;
}
bool LevelProgressNotes::IsLevelRescue() { return GetLevelMode() == LevelType::Rescue; }
bool LevelProgressNotes::IsLevelDarkLight() { return GetLevelMode() == LevelType::DarkNight; }
bool LevelProgressNotes::IsLevelBoom2() { return GetLevelMode() == LevelType::Boom; }
float LevelProgressNotes::GetTimeBoom() {
  const LevelProgress* p = Current();
  return p ? p->timeCoundown : 0.f;
}

void LevelProgressNotes::SetLineValue(int value) {
  if (auto* r = lineValue ? lineValue->GetComponent<vx::UIRect>() : nullptr)
    r->sizeDelta = {float(value) * kStepWidth, 8.83f};
}

float LevelProgressNotes::LineWidth() const {
  auto* r = lineValue ? lineValue->GetComponent<vx::UIRect>() : nullptr;
  return r ? r->sizeDelta.x : 0.f;
}

void LevelProgressNotes::ActiveChild(bool active) {
  if (!active && canDeative) lineAnimatorOn_ = false;
}

void LevelProgressNotes::ShowNote(int i, int state) {
  if (i < 0 || i >= int(levelNotes.size()) || !levelNotes[size_t(i)]) return;
  auto* note = levelNotes[size_t(i)]->GetComponent<LevelNote>();
  if (!note) return;
  // startStep is the index of the group's first level: for level 13 it is 10, and note 2 reads
  // index 12, which is level 13.
  size_t idx = size_t(startStep + i);
  const auto& list = remoteData.empty() ? data.levels : remoteData;
  LevelType kind = idx < list.size() ? list[idx].levelType : LevelType::Coin;
  note->UpdateImage(kind, state);
}

void LevelProgressNotes::LoadLevelProgress(bool) {
  EnsureData();
  int cl = GameConfig::CurrentLevel();
  // For level 13 this gives startStep 10 and addedLVStep 2: notes 0 and 1 show as passed and the
  // rest as ahead, until BarTo marks note 2 as current.
  startStep = cl / 10 * 10;
  addedLVStep = cl % 10 - 1;
  if (cl % 10 != 0) {
    StartCoroutine(BarTo(addedLVStep));
    for (int i = 0; i < 10; ++i) ShowNote(i, i < addedLVStep ? 0 : 2);
    Invoke("ActiveChild", 4.f, [this] { ActiveChild(false); });
  } else {
    // Level 20 closes its group: 20 / 10 * 10 would point at the next ten, so startStep is set
    // again to 19 / 10 * 10 = 10 before ShowNote reads it. addedLVStep is -1 here, so BarTo marks
    // no current note.
    StartCoroutine(BarTo(10));
    startStep = (cl - 1) / 10 * 10;
    for (int i = 0; i < 10; ++i) ShowNote(i, 0);
  }
  if (cl > 100 && transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

// e is the step the bar grows to: with e = 2 it starts at 45 and ends at 89. The waits count real
// time, and the bar is looked up again after each one, so a bar that is gone by then is skipped.
vx::Routine LevelProgressNotes::BarTo(int e) {
  auto rect = [this]() -> vx::UIRect* { return lineValue ? lineValue->GetComponent<vx::UIRect>() : nullptr; };
  // The first level of a group starts from an empty bar rather than a negative one.
  if (auto* r = rect()) r->sizeDelta = {std::max(0.f, float(e - 1) * kStepWidth), 5.49f};
  co_await vx::WaitForSecondsRealtime(2.f);
  // 45 / 20 in whole units, 21 times, the last one twice: the bar grows by 44. The first level of
  // a group has no step to grow into: its bar stays empty at the first note.
  const float step = float(int(kStepWidth) / 20);
  for (int i = 1; i <= 21 && e > 0; ++i) {
    if (auto* r = rect()) r->sizeDelta.x += i == 21 ? 2 * step : step;
    co_await vx::WaitForSecondsRealtime(0.05f);
  }
  int current = addedLVStep;
  if (current >= 0 && current < int(levelNotes.size()) && levelNotes[size_t(current)]) {
    vx::Transform& t = levelNotes[size_t(current)]->transform();
    // Two yoyo loops scale the note up to 1.2 and back, 0.25 seconds each way.
    vx::Tweens::Scale(t, 1.2f, 0.25f).SetLoops(2, vx::LoopType::Yoyo).SetUpdate(true);
    ShowNote(current, 1);
  }
}
