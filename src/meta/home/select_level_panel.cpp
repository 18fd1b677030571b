/*
 * Shows the campaign's levels as a paged grid and starts the one that is tapped. Awake loads the
 * level kinds and creates one page of tiles, which ShowPage then reuses for every page by giving
 * each tile a new level number and refreshing it. A tile works out its own lock from the unlocked
 * level, and its Click hands the chosen level to MainMenuManager through GameConfig and HomeFlags.
 */
#include "meta/home/select_level_panel.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "core/scene_flow/home_flags.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "platform/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

VX_REGISTER_COMPONENT(SelectLevelPanel)
VX_REGISTER_COMPONENT(ItemSelectLevelController)

using namespace homeui;

void SelectLevelPanel::Fields(vx::FieldVisitor& f) {
  f("levelCountText", levelCountText);
  f("leftButton", leftButton);
  f("rightButton", rightButton);
  f("closeButton", closeButton);
  f("pageText", pageText);
  f("grid", grid);
  f("itemTemplate", itemTemplate);
  f("columns", columns);
  f("rows", rows);
  f("spacing", spacing);
  f("dataFile", dataFile);
}

void SelectLevelPanel::Awake() {
  data_.Load(dataFile);
  OnClick(leftButton, this, &SelectLevelPanel::PreviousPage);
  OnClick(rightButton, this, &SelectLevelPanel::NextPage);
  OnClick(closeButton, this, &SelectLevelPanel::Close);
  vx::GameObject* parent = grid ? grid.Get() : &gameObject();
  for (int i = 0; i < perPage(); ++i) {
    vx::GameObject* tile = vx::Engine::Current().Instantiate(itemTemplate, {0, 0}, &parent->transform());
    // A failed creation ends the loop; ShowPage goes by the tiles that exist, so a missing
    // template gives an empty grid.
    if (!tile) break;
    if (auto* r = tile->GetComponent<vx::UIRect>()) {
      int c = i % columns, row = i / columns;
      r->anchorMin = r->anchorMax = {0.5f, 0.5f};
      // Centres the grid on its parent: with 5 columns the offsets run from -2 to 2 times the
      // spacing, with 4 from -1.5 to 1.5.
      r->anchoredPosition = {(float(c) - float(columns - 1) * 0.5f) * spacing.x,
                             (float(row) - float(rows - 1) * 0.5f) * spacing.y};
    }
    tiles_.emplace_back(tile);
  }
}

void SelectLevelPanel::OnEnable() {
  SetText(levelCountText, std::to_string(GameConfig::LastestLevel()) + "/" + std::to_string(GameConfig::totalLevel));
  // Opens on the page of the campaign's next level.
  ShowPage((std::max(1, GameConfig::GetlevelUnlock() + 1) - 1) / std::max(1, perPage()));
}

// Rounds up so a partly filled last page counts: 45 levels at 20 a page give 64 / 20 = 3.
int SelectLevelPanel::pageCount() const { return (GameConfig::totalLevel + perPage() - 1) / std::max(1, perPage()); }

LevelType SelectLevelPanel::TypeOf(int level) const {
  if (level >= 1 && level <= int(data_.levels.size())) return data_.levels[size_t(level - 1)].levelType;
  return LevelType::Coin;
}

void SelectLevelPanel::ShowPage(int index) {
  // An index past either end lands on the nearest page, and no pages at all gives page 0.
  page = std::clamp(index, 0, std::max(0, pageCount() - 1));
  Show(leftButton, page > 0);
  Show(rightButton, page < pageCount() - 1);
  SetText(pageText, std::to_string(page + 1) + " / " + std::to_string(pageCount()));
  for (size_t i = 0; i < tiles_.size(); ++i) {
    vx::GameObject* tile = tiles_[i].Get();
    if (!tile) continue;
    // Page 1 with 20 tiles a page gives tile 3 the level 1 * 20 + 3 + 1 = 24. Tiles past the last
    // level are switched off.
    int level = page * perPage() + int(i) + 1;
    tile->SetActive(level <= GameConfig::totalLevel);
    if (auto* item = tile->GetComponent<ItemSelectLevelController>()) {
      item->level = level;
      item->Refresh(TypeOf(level));
    }
  }
}

void SelectLevelPanel::Close() {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot("button");
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowDefaultPage();
  else gameObject().SetActive(false);
}

void ItemSelectLevelController::Fields(vx::FieldVisitor& f) {
  f("level", level);
  f("numberText", numberText);
  f("lockObject", lockObject);
  f("wonObject", wonObject);
  f("rescueIcon", rescueIcon);
  f("darkNightIcon", darkNightIcon);
  f("boomIcon", boomIcon);
  f("currentFrame", currentFrame);
}

void ItemSelectLevelController::Awake() {
  if (auto* b = GetComponent<vx::UIButton>())
    b->AddListener([life = vx::Ref<ItemSelectLevelController>(this)] {
      if (life) life->Click();
    });
}

void ItemSelectLevelController::Refresh(LevelType type) {
  int unlocked = GameConfig::GetlevelUnlock();
  // One level beyond the unlocked ones is open, the next to play: with 7 unlocked, 8 is open and
  // framed while 9 is locked. Bonus levels stay locked here whatever the progress.
  locked_ = level > unlocked + 1 || type == LevelType::Bonus;
  SetText(numberText, std::to_string(level));
  Show(numberText, !locked_);
  Show(lockObject, locked_);
  Show(wonObject, !locked_ && level <= unlocked);
  Show(currentFrame, !locked_ && level == unlocked + 1);
  Show(rescueIcon, type == LevelType::Rescue);
  Show(darkNightIcon, type == LevelType::DarkNight);
  Show(boomIcon, type == LevelType::Boom && GameConfig::useModeBoom);
  if (auto* b = GetComponent<vx::UIButton>()) b->interactable = !locked_;
}

void ItemSelectLevelController::Click() {
  if (locked_) return;
  GameConfig::SetCurrentLevel(level);
  // Marks a replay, which SetHomeData treats apart from a first win; the next new level is not
  // one. Both values must be set before PlayGame, which loads whatever CurrentLevel holds.
  HomeFlags::Get().isChooseLevelSelected = level <= GameConfig::GetlevelUnlock();
  MainMenuManager::Instance()->PlayGame();
}
