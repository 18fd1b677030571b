// The blue ice hero (tag "PlayerIce"): fire kills it, water only draws it behind the waves.
#pragma once
#include "core/singleton.h"
#include "platformer/hero/hero_controller.h"

class IceController : public SingletonComponent<IceController, HeroController> {
 public:
  VX_TYPE_NAME("IceController")
  // The ice hero goes without the duplicate check.
  void Awake() override { HeroController::Awake(); }
  bool IsRed() const override { return false; }
  void DeadIce() { CharacterDead(); }
  void KillDoneResCure(vx::Vec2 nutpos) { HeroController::KillDoneRescure(nutpos); }

 protected:
  bool IsStandingStill(float tx) const override;
  bool RandomIdleBlocked() const override { return false; }
  void OnSupportBegin(const vx::Collision2D& c, const std::string& tag) override;
  void OnSupportPersist(const vx::Collision2D& c, const std::string& tag) override;
  bool PersistTagExcluded(const std::string& tag) const override;
  float SnowSpeed() const override { return minSpeed; }
  void OnElementTriggerEnter(const std::string& tag) override;
  void OnElementTriggerExit(const std::string& tag) override;
};
