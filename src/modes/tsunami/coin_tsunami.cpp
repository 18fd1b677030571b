/*
 * Runs the coins of the flood run and the groups that own them. Enabling a group hands each coin
 * its controller and switches it on, which resets the coin. A hero's touch marks the coin, reports
 * it to the group and plays a pop that ends by hiding it. The touch that completes the group
 * raises the perfect total and shows the perfect object at that coin's place.
 */
#include "modes/tsunami/coin_tsunami.h"

#include <cmath>

#include "core/tags.h"
#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/tween.h"
#include "platformer/hero/hero_fx.h"

VX_REGISTER_COMPONENT(CoinTsunami)
VX_REGISTER_COMPONENT(ObjCoinController)

void CoinTsunami::OnEnable() {
  hasCollect = false;
  // A collected coin was left scaled up to 1.6 by its pop, so reuse has to stop old tweens and
  // restore the size.
  vx::Tweens::Kill(transform());
  transform().SetLocalScale({1, 1});
  if (!face) return;
  // The gentle bob every pickup has; each coin starts at its own phase along the row.
  vx::Transform& t = face->transform();
  vx::Tweens::Kill(t);
  t.SetLocalPosition({0, -bob});
  // Turns the x position into a fraction of one bob: x 10 gives 3.7, so phase 0.7 and a delay of
  // 0.42 seconds.
  float phase = std::fmod(std::fabs(transform().position().x) * 0.37f, 1.f);
  vx::Tweens::MoveLocalY(t, bob, 0.6f).SetEase(vx::Ease::InOutSine).SetLoops(-1, vx::LoopType::Yoyo).SetDelay(phase * 0.6f);
}

void CoinTsunami::OnTriggerEnter2D(vx::Collider2D& other) {
  if (hasCollect) return;
  const auto& tag = other.gameObject().tag;
  if (tag != Tags::Player && tag != Tags::PlayerIce) return;
  // Set at once because the coin stays active during the pop, and a second touch would count it
  // twice.
  hasCollect = true;
  if (coinController) coinController->CheckCollectCoin(transform().position());
  HeroFx::PlaySound("Diamon");
  Vibration::Vibrate(HapticTypes::MediumImpact);
  // The collect animation: a pop, then the coin goes.
  vx::Ref<CoinTsunami> self(this);
  vx::Tweens::Scale(transform(), 1.6f, collectSeconds).SetEase(vx::Ease::OutBack).OnComplete([self] {
    if (self) self->HideCoin();
  });
}

void CoinTsunami::HideCoin() { gameObject().SetActive(false); }

void ObjCoinController::Start() {
  if (rootStart) rootStart->SetActive(false);
}

void ObjCoinController::OnEnable() {
  numberCoinCollect = 0;
  if (perfect) perfect->SetActive(false);
  for (auto& r : coinTsunamis) {
    if (!r) continue;
    if (auto* c = r->GetComponent<CoinTsunami>()) c->coinController = this;
    r->SetActive(true);
  }
}

// Uncollected coins are switched off too, so the next OnEnable switches every coin on afresh and
// its own reset runs.
void ObjCoinController::OnDisable() {
  for (auto& r : coinTsunamis)
    if (r) r->SetActive(false);
}

void ObjCoinController::CheckCollectCoin(vx::Vec2 posShowPerfect) {
  numberCoinCollect += 1;
  // Equality lets the perfect be counted on the last coin alone.
  if (numberCoinCollect != int(coinTsunamis.size())) return;
  GameConfig::SetTotalPerfect(GameConfig::TotalPerfect() + 1);
  if (!perfect) return;
  perfect->transform().SetPosition(posShowPerfect);
  perfect->SetActive(true);
  perfect->transform().SetLocalScale({0.4f, 0.4f});
  vx::Tweens::Scale(perfect->transform(), 1.f, 0.3f).SetEase(vx::Ease::OutBack);
}
