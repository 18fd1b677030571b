// The characters of the towers: the hero pair that moves from room to room, the enemies, bosses
// and dragons that wait in theirs, their animation wrappers and the number over each.
#pragma once
#include <functional>
#include <string>

#include "modes/arena/arena_level_data.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace vx {
class SkeletonAnimation;
}

// Plays names the skeleton has, on track 0, and leaves a name that is already playing alone.
class ArenaAnimationControllerBase : public vx::Component {
 public:
  vx::ObjectRef skeleton;  // the object with the SkeletonAnimation
  void Fields(vx::FieldVisitor& f) override { f("skeleton", skeleton); }
  void PlayAnim(const std::string& name, bool loop, float timeScale = 1, std::function<void()> onComplete = {});
  std::string Current() const;

 private:
  vx::SkeletonAnimation* Anim() const;
};

class ArenaPlayerAnimationController : public ArenaAnimationControllerBase {
 public:
  VX_TYPE_NAME("ArenaPlayerAnimationController")
};

class ArenaEnemyAnimationController : public ArenaAnimationControllerBase {
 public:
  VX_TYPE_NAME("ArenaEnemyAnimationController")
};

class ArenaPlayerBase : public vx::Component {
 public:
  bool isRed = false;
  float scaleChar = 0.3f;
  bool isDrag = false;
  vx::Vec2 offsetWithMouse;
  vx::ObjectRef animationControl, childObject, zoneParticle;

  void Fields(vx::FieldVisitor& f) override;
  virtual void DragWithMouse() = 0;  // every frame while dragged: follow the pointer
  virtual void SetAttack() = 0;      // a fight starts
  virtual void EndAttack() = 0;      // the fight is over
  virtual void Win() = 0;            // the level is won
  virtual void WinOfRoom() = 0;      // a room is taken
  virtual void Die() = 0;            // the level is lost
};

class ArenaPlayerController : public ArenaPlayerBase {
 public:
  VX_TYPE_NAME("ArenaPlayerController")
  void Start() override;
  void Update() override;
  void DragWithMouse() override;
  void SetAttack() override;
  void EndAttack() override;
  void Win() override;
  void WinOfRoom() override;
  void Die() override;
  // Starts or stops following the pointer, from this world point.
  void BeginDrag(vx::Vec2 pointerWorld);
  void EndDrag();
  // Faces right (+1) or left (-1).
  void Face(float side);
  // The flash around the pair when its damage grows.
  void PlayZone();
  ArenaPlayerAnimationController* anim() const;

 private:
  void Lift(bool up);
};

class ArenaEnemyBase : public vx::Component {
 public:
  float scaleChar = 0.3f;
  int dame = 0;
  vx::ObjectRef animationControl, childObject, damageInfoObj, dameShowText, dameChangeObject, arrowObject, dameChangeText;
  bool dead = false;

  void Fields(vx::FieldVisitor& f) override;
  virtual void UpdateDisplayDameInfo();  // writes the number over the character
  virtual void Die();                    // the room is taken: the number goes, the death plays

  void SetStart(vx::Vec2 position, arena::SpawnDirection direction, int damage);
  void SetDame(int v);
  void InscreaseDame(int v);
  void ReducingDame(int v);
  void ShowChange(int value, bool increase);
  void DisableAfterDie();

 protected:
  virtual std::string DameText() const { return std::to_string(dame); }
  ArenaEnemyAnimationController* anim() const;
};

class ArenaEnemyController : public ArenaEnemyBase {
 public:
  VX_TYPE_NAME("ArenaEnemyController")
};

class ArenaBossController : public ArenaEnemyBase {
 public:
  VX_TYPE_NAME("ArenaBossController")

 protected:
  std::string DameText() const override { return "<color=red>BOSS</color>\n" + std::to_string(dame); }
};

class ArenaEnemyReducingDameController : public ArenaEnemyBase {
 public:
  VX_TYPE_NAME("ArenaEnemyReducingDameController")
  void Die() override;

 protected:
  std::string DameText() const override { return "<color=red>DRAGON</color>\n" + std::to_string(dame); }
};

// The heroes' damage: a number over the pair, and a short rising or falling change beside it.
class DameShowOfPlayController : public vx::Component {
 public:
  VX_TYPE_NAME("DameShowOfPlayController")
  vx::ObjectRef dameChangeObject, arrowObject, dameChangeText, dameShowText;
  bool isDameOfPlayerFollow = false;
  vx::Ref<vx::GameObject> playerBlueTrans, playerRedTrans;

  void Fields(vx::FieldVisitor& f) override;
  void LateUpdate() override;
  void SetValue(int damage);
  // text is "+5", "-3", "X2" or "-50%"; up says which way the arrow points.
  void ShowChange(const std::string& text, bool up);
  void Show(bool shown);
};
