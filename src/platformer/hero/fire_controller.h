// The red fire hero (tag "Player"): water kills it, fire only draws it behind the flames.
#pragma once
#include "core/singleton.h"
#include "platformer/hero/hero_controller.h"

// Fixes the choices that HeroController leaves open for the red hero, which exists as a single
// instance. IsRed is compared with the game manager's fire flag to decide who is steered.
class FireController : public SingletonComponent<FireController, HeroController> {
 public:
  VX_TYPE_NAME("FireController")
  void Awake() override;
  bool IsRed() const override { return true; }
  void DeadFire() { CharacterDead(); }
  void KillDoneRescure(vx::Vec2 nutpos) { HeroController::KillDoneRescure(nutpos); }
  void PlaySFX();

 protected:
  // Exact zero works because the target speed is the input times constants, not the smoothed
  // velocity.
  bool IsStandingStill(float tx) const override { return tx == 0; }
  bool RandomIdleBlocked() const override { return idle2; }
  void OnSupportBegin(const vx::Collision2D& c, const std::string& tag) override;
  void OnSupportPersist(const vx::Collision2D& c, const std::string& tag) override;
  bool PersistTagExcluded(const std::string& tag) const override;
  float SnowSpeed() const override { return maxSpeed; }
  void OnElementTriggerEnter(const std::string& tag) override;
  void OnElementTriggerExit(const std::string& tag) override;
  void OnNhayCong() override;
};
