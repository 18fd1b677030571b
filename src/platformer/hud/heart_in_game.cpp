/*
 * Handles a heart lying in the level: one kind is collected on touch, the other only after a
 * reward video. Either way Collect hands the position and amount to the HUD, which adds the hearts
 * when the flying picture lands. HeartLook draws the heart and reads isAds from its neighbour
 * component to add the badge.
 */
#include "platformer/hud/heart_in_game.h"

#include <cmath>

#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "core/tags.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/settings_store.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(HeartInGame)
VX_REGISTER_COMPONENT(HeartLook)

// Its flying picture, made now rather than when it is taken.
void HeartInGame::Start() {
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ReserveFake("HeartFake");
}

void HeartInGame::OnEnable() {
  // The free heart is given once: taking it stores 1 under this key, and from then on it hides
  // itself whenever enabled. Video hearts ignore the key.
  if (!isAds && vx::SettingsStore::Current().GetInt(GameConfig::kKeyGetFreeHeart, 0) == 1) {
    gameObject().SetActive(false);
    return;
  }
  animation = isAds ? "free" : "collect";
}

void HeartInGame::OnTriggerEnter2D(vx::Collider2D& other) {
  // A hero's collider may sit on a child object, so the tag is looked for on the rigidbody's
  // object as well as on the collider itself.
  vx::GameObject* who = other.attachedRigidbody() ? &other.attachedRigidbody()->gameObject() : &other.gameObject();
  bool hero = who->CompareTag(Tags::Player) || who->CompareTag(Tags::PlayerIce) || other.tag() == Tags::Player ||
              other.tag() == Tags::PlayerIce;
  if (!hero) return;
  if (!isAds) {
    vx::SettingsStore::Current().SetInt(GameConfig::kKeyGetFreeHeart, 1);
    Collect();
    return;
  }
  // One video at a time, however often the hero walks through while it plays; and one request per
  // touch: the hero's other colliders (its pull field, its attack) entering just after a refusal
  // are the same touch.
  if (waitingForAd || vx::Time::realtimeSinceStartup < askAgainAt_) return;
  waitingForAd = true;
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::LiveInGame);
  GamePlayCanvasController::Instance()->ResetControl();
  Vibration::Vibrate(HapticTypes::MediumImpact);
  // The video can outlast this heart; if it is gone by then, the callback returns without doing
  // anything.
  vx::Ref<HeartInGame> self(this);
  auto done = [self](bool ok) {
    HeartInGame* h = self.Get();
    if (!h) return;
    h->waitingForAd = false;
    // Set after success and refusal alike: an answer at 20.0 seconds blocks new requests until
    // 21.0, in real time.
    h->askAgainAt_ = vx::Time::realtimeSinceStartup + 1.f;
    if (ok) {
      AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::LiveInGame);
      h->Collect();
    } else {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::LiveInGame);
    }
    GamePlayCanvasController::Instance()->ResetControl();
  };
  // Without the API the request ends as a refusal, which also clears waitingForAd.
  if (API::Exists()) API::Instance()->ShowReward(done);
  else done(false);
}

void HeartInGame::Collect() {
  GamePlayCanvasController::Instance()->SetPosHeart(transform().position(), GameConfig::HeartAdReward);
  Vibration::Vibrate(HapticTypes::MediumImpact);
  gameObject().SetActive(false);
}

void HeartLook::Draw(vx::Canvas& canvas) {
  vx::Vec2 c = transform().position() + vx::Vec2{0, 0.08f * std::sin(vx::Time::time * 3.f)};
  float s = size;
  // k widens the shape around fixed circle centres. At size 1 the radius is 0.27 for the fill and
  // about 0.30 for the outline, so the outline must be drawn first to remain as a rim.
  auto heart = [&](float k, vx::Color col) {
    float r = s * 0.27f * k;
    canvas.FillCircle(c + vx::Vec2{-s * 0.2f, s * 0.1f}, r, col);
    canvas.FillCircle(c + vx::Vec2{s * 0.2f, s * 0.1f}, r, col);
    canvas.FillPolygon({c + vx::Vec2{-s * 0.46f * k, s * 0.02f}, c + vx::Vec2{s * 0.46f * k, s * 0.02f},
                        c + vx::Vec2{0, -s * 0.45f * k}},
                       col);
  };
  vx::Color outline = vx::Color::Rgb(150, 20, 50);
  outline.a *= alpha;
  vx::Color fill = vx::Color::Rgb(255, 74, 110);
  fill.a *= alpha;
  heart(1.12f, outline);
  heart(1.f, fill);
  auto* h = GetComponent<HeartInGame>();
  if (h && h->isAds) {
    // A little play badge: this heart costs a video.
    vx::Vec2 b = c + vx::Vec2{s * 0.42f, s * 0.42f};
    canvas.FillCircle(b, s * 0.2f, vx::Color::Rgb(255, 255, 255));
    canvas.FillPolygon({b + vx::Vec2{-s * 0.06f, s * 0.1f}, b + vx::Vec2{-s * 0.06f, -s * 0.1f}, b + vx::Vec2{s * 0.11f, 0}},
                       vx::Color::Rgb(60, 160, 90));
  }
}
