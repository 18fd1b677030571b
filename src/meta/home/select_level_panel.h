// The level select: pages of level buttons with their locks and kind icons. Every won level can
// be replayed; the first one not yet won is the campaign's next.
#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platformer/level_kinds/level_progress.h"

class SelectLevelPanel : public vx::Component {
 public:
  VX_TYPE_NAME("SelectLevelPanel")
  vx::ObjectRef levelCountText;  // "12/50"
  vx::ObjectRef leftButton, rightButton, closeButton, pageText;
  vx::ObjectRef grid;                            // the tiles are made under it
  std::string itemTemplate = "Home/LevelTile";  // one ItemSelectLevelController
  int columns = 5, rows = 2;
  vx::Vec2 spacing{178, 190};
  std::string dataFile = "levels/progress.json";
  int page = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;

  int perPage() const { return columns * rows; }
  int pageCount() const;
  // Shows the page with this index (clamped); the first page holds levels 1 to perPage().
  void ShowPage(int index);
  void NextPage() { ShowPage(page + 1); }
  void PreviousPage() { ShowPage(page - 1); }
  void Close();
  LevelType TypeOf(int level) const;

 private:
  LevelProgressData data_;
  std::vector<vx::Ref<vx::GameObject>> tiles_;
};

// One level button of the level select.
class ItemSelectLevelController : public vx::Component {
 public:
  VX_TYPE_NAME("ItemSelectLevelController")
  int level = 1;
  vx::ObjectRef numberText, lockObject, wonObject, rescueIcon, darkNightIcon, boomIcon, currentFrame;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  // Draws the tile for its level: lock, won mark, kind icon.
  void Refresh(LevelType type);
  bool locked() const { return locked_; }
  void Click();

 private:
  bool locked_ = false;
};
