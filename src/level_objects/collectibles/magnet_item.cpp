/*
 * Extends the stored magnet time when a hero touches the pick-up. A free magnet grants at once and
 * raises a stored count, which Start reads to hide it in later levels. An ad magnet asks for a
 * rewarded video and grants from the callback, with asking_ blocking further requests meanwhile.
 * Both ways end in Grant and then switch the object off.
 */
#include "level_objects/collectibles/magnet_item.h"

#include "core/audio/audio_manager.h"
#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "core/tags.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/settings_store.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(MagnetItem)

void MagnetItem::Start() {
  if (!isAds && vx::SettingsStore::Current().GetInt(kFreeMagnetKey) == 1) {
    gameObject().SetActive(false);
    return;
  }
  playingAnimation = isAds ? "free" : "collect";
  // Its flash at the HUD, made now rather than when it is taken.
  if (PoolingManager::Exists()) PoolingManager::Instance()->Reserve(NamePrefabPool::MagnetItemCollectVFX);
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ReserveFake("MagnetFake");
  // A missing object, skeleton or animation name is tolerated: the magnet simply does not animate
  // and can still be taken.
  if (auto* o = playerSkeleton.Get())
    if (auto* sk = o->GetComponent<vx::SkeletonAnimation>(); sk && sk->HasAnimation(playingAnimation)) {
      sk->state().SetAnimation(0, playingAnimation, true);
      sk->timeScale = 1;
    }
}

void MagnetItem::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag != Tags::Player && tag != Tags::PlayerIce) return;
  GameTool::AudioManager::Instance()->Shot("MagnetCollect");
  if (!isAds) {
    // If both heroes touch in one step, the first touch has already switched the object off, so
    // the second neither counts nor grants.
    if (!gameObject().activeInHierarchy()) return;
    auto& store = vx::SettingsStore::Current();
    store.SetInt(kFreeMagnetKey, store.GetInt(kFreeMagnetKey) + 1);
    Grant();
    Vibration::Vibrate(HapticTypes::MediumImpact);
    gameObject().SetActive(false);
    return;
  }
  // One video at a time: a second touch while the video is up asks for nothing more.
  if (asking_) return;
  asking_ = true;
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::MagnetGame);
  Vibration::Vibrate(HapticTypes::MediumImpact);
  // The callback may run after the magnet is gone, so it holds a Ref and checks it before touching
  // any member.
  vx::Ref<MagnetItem> self(this);
  API::Instance()->ShowReward([self](bool success) {
    if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ResetControl();
    MagnetItem* m = self.Get();
    // Cleared before the result is looked at, so after a cancelled video another touch can ask
    // again.
    if (m) m->asking_ = false;
    if (!success) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::MagnetGame);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::MagnetGame);
    if (!m) return;
    m->Grant();
    m->gameObject().SetActive(false);
  });
}

void MagnetItem::Grant() {
  // Adds to the time still stored: 10 left plus a remote value of 15 gives 25.
  GameConfig::SetMagnetTime(GameConfig::MagnetTime() + API::Instance()->gameRemote.MagnetTime);
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->SetPosMagnet(transform().position());
}
