// Door art per level theme: the parts of the door and the mask of its opening take the pictures
// of the theme the level flow chose.
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"

enum class DoorType : int { RED = 0, BLUE = 1 };

// One theme's pictures, index-aligned with the door's part renderers; element 1 also shapes the mask.
struct PartDoorSprite {
  int levelTheme = 0;
  std::vector<std::string> partDoorSprite;
};

class DoorController : public vx::Component {
 public:
  VX_TYPE_NAME("DoorController")
  DoorType doorType = DoorType::RED;
  std::vector<PartDoorSprite> listPartDoorSprite;
  std::vector<vx::ObjectRef> partDoorSpriteRender;  // objects carrying a SpriteRenderer
  vx::ObjectRef partDoorSpriteMask;
  std::string maskSprite;  // the picture the mask of the opening takes

  // Scene files write the list as two parallel fields: "partDoorThemes" [0, 1, ...] and
  // "partDoorSprites" ["a.svg|b.svg|c.svg", ...], one entry per theme.
  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;

  void SetSpriteForPartDoor();

 private:
  std::vector<int> themes_;
  std::vector<std::string> sprites_;
};
