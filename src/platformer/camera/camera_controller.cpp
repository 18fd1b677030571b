/*
 * Switches the camera between the normal view that follows the hero and a wide view the player can
 * pan, and opens large levels with an overview. Start records the normal size, creates the pan
 * point and may begin Overview. ButtonZoomSetCameraSize changes the mode, hands the follow to the
 * pan point or the steered hero, and starts ChangeSize. While the wide view is on, Update moves
 * the pan point inside the level's bounds. The handles overview_ and sizeChange_ tell whether a
 * coroutine is running, so it can be stopped before another takes over the size.
 */
#include "platformer/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/tags.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/camera_zoom_zone.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_text.h"
#include "platformer/camera/camera_shake_lps.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/single_joystick.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"

VX_REGISTER_COMPONENT(CameraController)

namespace {
constexpr const char* kPanPointName = "CAM FOLLOW OBJECT";
// What the zoom button shows: the wide view to come, or the way back.
constexpr const char* kGlyphZoomOut = "\u2296";
constexpr const char* kGlyphZoomIn = "\u2295";

vx::GameObject* FirstWithTag(std::string_view tag) {
  auto found = vx::Engine::Current().FindGameObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

// Compares by size but keeps the sign: -0.8 wins over 0.5, and a tie goes to the first.
float Strongest(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

void CameraController::Fields(vx::FieldVisitor& f) {
  f("amountOfChangeCameraSize", amountOfChangeCameraSize);
  f("duration", duration);
  f("speedMove", speedMove);
  f("moveCamZoom", moveCamZoom);
  f("offsetHorizontal", offsetHorizontal);
  f("offsetVertical", offsetVertical);
  f("singleJoystick", singleJoystick);
  f("zoomButton", zoomButton);
  f("zoomGlyph", zoomGlyph);
  f("zoomZone", zoomZone);
  f("overviewHold", overviewHold);
  f("overviewEase", overviewEase);
  f("overviewTopMargin", overviewTopMargin);
  f("overviewBottomMargin", overviewBottomMargin);
}

vx::Camera* CameraController::Cam() const { return follow_ ? follow_->GetComponent<vx::Camera>() : vx::Camera::main(); }

void CameraController::Start() {
  follow_ = vx::CameraFollow::Main();
  // Must be read before Overview widens the camera, because every return to the normal view goes
  // back to this value.
  if (vx::Camera* cam = Cam()) primitiveCameraSize = cam->orthographicSize;
  vx::GameObject* pan = vx::Engine::Current().CreateObject(kPanPointName);
  if (vx::GameObject* ice = FirstWithTag(Tags::PlayerIce)) pan->transform().SetPosition(ice->transform().position());
  // This controller owns the pan point and destroys it in OnDestroy.
  go.Reset(pan);
  if (GameConfig::useModeBoom && LevelProgressNotes::Exists() && LevelProgressNotes::Instance()->IsLevelBoom2())
    CameraShakeLPS::OfMainCamera();
  if (auto* b = zoomButton ? zoomButton->GetComponent<vx::UIButton>() : nullptr)
    b->AddListener([this] { ButtonZoomSetCameraSize(!wide_); });
  if (LevelLargerThanView() && Cam()) overview_ = StartCoroutine(Overview());
  ShowState();
}

// Measures the view at the normal size, whatever size the camera has now. An output without height
// is taken as 16:9; a half height of 5 then gives a half width of about 8.9.
vx::Vec2 CameraController::NormalViewHalf() const {
  vx::Vec2 out = vx::Engine::Current().render().OutputSize();
  float aspect = out.y > 0 ? out.x / out.y : 16.f / 9.f;
  vx::Camera* cam = Cam();
  float h = cam ? cam->ViewHalfHeightAt(primitiveCameraSize, aspect) : primitiveCameraSize;
  return {h * aspect, h};
}

vx::Routine CameraController::Overview() {
  vx::Camera* cam = Cam();  // there is one, and a follow with bounds: Start asked
  vx::Vec2 out = vx::Engine::Current().render().OutputSize();
  float aspect = out.y > 0 ? out.x / out.y : 16.f / 9.f;
  // The whole level in the window: its width, or its height between the HUD's bars, and raised
  // by the difference of the bars so it sits in the middle of what they leave free.
  vx::Vec2 span = follow_->boundsMax - follow_->boundsMin;
  // The margins are in the canvas's reference units; the tighter of the two ratios turns them into
  // output pixels.
  float hudScale = std::min(out.x / vx::UICanvas::kReferenceSize.x, out.y / vx::UICanvas::kReferenceSize.y);
  float top = overviewTopMargin * hudScale, bottom = overviewBottomMargin * hudScale;
  // At least a quarter of the height counts as free, so large margins cannot make the division
  // below blow up or turn negative.
  float free = std::max(out.y * 0.25f, out.y - top - bottom);
  // A 32 by 18 level on 1600 by 900 with bars of 100 and 50 pixels leaves 750 free: the height
  // needs 9 * 900 / 750 = 10.8, the width 16 / 1.78 = 9, so the size is 10.8.
  float size = std::max(span.y * 0.5f * out.y / free, span.x * 0.5f / aspect);
  cam->orthographicSize = size;
  // The view is 2 * size units high, so the last factor is units per pixel. With a top bar of 100,
  // a bottom bar of 50 and size 10.8 on 900 pixels, the offset is 25 * 0.024 = 0.6 upward.
  const vx::Vec2 raise{0, -(bottom - top) * 0.5f * (2.f * size / out.y)};
  follow_->nudge = raise;
  follow_->SnapToTarget();
  auto heroesIn = [] {
    HeroController* heroes[] = {FireController::Exists() ? FireController::Instance() : nullptr,
                                IceController::Exists() ? IceController::Instance() : nullptr};
    // A hero that does not exist counts as in, so a level with one hero or none does not hold the
    // view.
    for (HeroController* h : heroes)
      if (h && !h->startPlayer) return false;
    return true;
  };
  // Steering before the view has closed in ends the wait at once.
  auto steering = [] {
    const vx::Input& in = vx::Engine::Current().input();
    return in.GetAxis("Horizontal") != 0 || in.GetAxis("Jump") != 0;
  };
  float waited = 0, after = 0;
  constexpr float kLongestEntrance = 4.f;
  // Waits until the heroes are in and overviewHold has passed since, but never starts another
  // frame after 4 seconds. Heroes in at 1.5 with a hold of 1 end the wait at about 2.5.
  while (!steering() && (waited < kLongestEntrance && (!heroesIn() || after < overviewHold))) {
    co_await vx::NextFrame{};
    waited += vx::Time::deltaTime;
    if (heroesIn()) after += vx::Time::deltaTime;
  }
  float from = cam->orthographicSize;
  for (float t = 0; t < overviewEase; t += vx::Time::deltaTime) {
    // Smoothstep starts and ends gently: a quarter of the way through, only about 0.16 of the
    // change is done. An overviewEase of 0 skips the loop, so nothing is divided by it.
    float k = t / overviewEase, eased = k * k * (3 - 2 * k);
    cam->orthographicSize = from + (primitiveCameraSize - from) * eased;
    follow_->nudge = raise * (1 - eased);
    co_await vx::NextFrame{};
  }
  // The loop stops before k reaches 1, so the exact size and a zero nudge are set here.
  cam->orthographicSize = primitiveCameraSize;
  follow_->nudge = {0, 0};
  // Cleared before ShowState, which keeps the zoom button hidden as long as this is set.
  overview_ = 0;
  ShowState();
}

void CameraController::OnEnable() {
  // The flag pairs each registration with one removal, even if enable or disable is called twice
  // in a row.
  if (listening_) return;
  listening_ = true;
  GameTool::EventDispatcher::RegisterListener(EventID::SwapPlayer,
                                              GameTool::EventCallback::Bind(this, &CameraController::OnSwapPlayer));
}

void CameraController::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  if (GameTool::EventDispatcher::Listeners().count(EventID::SwapPlayer))
    GameTool::EventDispatcher::RemoveListener(EventID::SwapPlayer,
                                              GameTool::EventCallback::Bind(this, &CameraController::OnSwapPlayer));
}

void CameraController::OnDestroy() {
  if (go) vx::Engine::Current().Destroy(go.Get());
}

// The hero the player controls now, by the game manager's fire flag. Without a manager or a live
// target it is whatever the camera follows.
vx::GameObject* CameraController::SteeredHero() const {
  if (GameManager::Exists()) {
    GameManager* gm = GameManager::Instance();
    if (vx::GameObject* hero = gm->fire ? gm->malePlayer.target.Get() : gm->femalePlayer.target.Get()) return hero;
  }
  return follow_ ? follow_->target() : nullptr;
}

bool CameraController::LevelLargerThanView() const {
  if (!follow_ || !follow_->useBounds) return false;
  // Measured at the normal size, also while the wide view is on.
  vx::Vec2 half = NormalViewHalf();
  constexpr float kSlack = 0.5f;  // a level a hair wider than the view has nothing to show
  // With a half width of 8.9, a level 18.2 wide stays under 17.8 + 0.5 and counts as fitting. One
  // axis that is too large is enough.
  return follow_->boundsMax.x - follow_->boundsMin.x > 2.f * half.x + kSlack ||
         follow_->boundsMax.y - follow_->boundsMin.y > 2.f * half.y + kSlack;
}

// Enters the wide view on true and the normal view on false. The overview is stopped first and the
// normal size restored, because the size read next becomes startZoomCameraSize and decides whether
// a resize may run.
void CameraController::ButtonZoomSetCameraSize(bool value) {
  vx::Camera* cam = Cam();
  if (!cam) return;
  if (overview_) {
    // The opening view gives way to the player's own.
    StopCoroutine(overview_);
    overview_ = 0;
    cam->orthographicSize = primitiveCameraSize;
    if (follow_) follow_->nudge = {0, 0};
  }
  isIncrease = value;
  wide_ = value;
  if (value) {
    // Kept for the way back too: if the wide view was entered more than 0.5 away from the normal
    // size, neither direction starts a resize.
    startZoomCameraSize = cam->orthographicSize;
    stopCam = false;
  }
  // The level's zoom zone, unless the editor named one.
  if (!zoomZone)
    if (auto* zone = vx::Engine::Current().FindObjectOfType<vx::CameraZoomZone>()) zoomZone.Set(&zone->gameObject());
  // The zone is off while the wide view is on and returns with the normal view, which is why the
  // one found is kept.
  if (zoomZone) zoomZone->SetActive(!value);
  TargetTransform.Reset(SteeredHero());
  // The pan point starts at the steered hero, so the wide view opens where the player was looking.
  if (go && TargetTransform) go->transform().SetPosition(TargetTransform->transform().position());
  cameraPos = cam->transform().position();
  float to;
  if (value) {
    if (isEndBack) {
      isEndBack = false;
      lastCamPos = cam->transform().position();
    }
    isBackSize = false;
    to = amountOfChangeCameraSize;
    if (follow_) follow_->FollowOnly(go.Get());
  } else {
    if (follow_) follow_->SetFollowSmoothness(0.2f, 0.2f);
    isBackSize = true;
    to = primitiveCameraSize;
    if (follow_) follow_->FollowOnly(TargetTransform.Get());
  }
  // An unfinished resize is stopped first, or two coroutines would pull the size towards different
  // ends.
  if (sizeChange_) {
    StopCoroutine(sizeChange_);
    sizeChange_ = 0;
  }
  // A zoom zone that has already changed the size keeps it; only the target switches.
  if (std::fabs(primitiveCameraSize - startZoomCameraSize) <= 0.5f) sizeChange_ = StartCoroutine(ChangeSize(to));
  ShowState();
}

vx::Routine CameraController::ChangeSize(float to) {
  float s = 0;
  while (s < duration && !stopCam) {
    vx::Camera* cam = Cam();
    if (!cam) break;
    // Progress runs at speedMove, so a duration of 1 at speed 2 takes half a second of game time.
    s += vx::Time::deltaTime * speedMove;
    float from = cam->orthographicSize;
    // Blends from the current size, not the starting one, so the change gathers pace and lands
    // exactly once the weight is 1. From 5 to 10 with weights 0.25, 0.5, 0.75 and 1 it passes
    // 6.25, 8.13 and 9.53.
    cam->orthographicSize = from + (to - from) * std::min(1.f, s / duration);
    if (!isBackSize && zoomZone && cam->orthographicSize >= to - 0.1f) stopCam = true;
    co_await vx::NextFrame{};
  }
  sizeChange_ = 0;
}

void CameraController::OnSwapPlayer(vx::Component*, const GameTool::EventParam&) {
  // The swap hands the follow to the other hero; in the wide view the pan point goes there instead.
  if (!wide_ || !follow_) return;
  TargetTransform.Reset(SteeredHero());
  if (go && TargetTransform) go->transform().SetPosition(TargetTransform->transform().position());
  follow_->FollowOnly(go.Get());
}

// Takes the stronger of stick and keys on each axis instead of their sum, so using both pans no
// faster. A hidden joystick counts as centred.
vx::Vec2 CameraController::PanInput() const {
  vx::Vec2 in{0, 0};
  if (singleJoystick)
    if (auto* j = singleJoystick->GetComponent<SingleJoystick>(); j && singleJoystick->activeInHierarchy()) in = j->GetInput();
  const vx::Input& keys = vx::Engine::Current().input();
  return {Strongest(in.x, keys.GetAxis("PanHorizontal")), Strongest(in.y, keys.GetAxis("PanVertical"))};
}

void CameraController::ShowState() {
  if (singleJoystick) singleJoystick->SetActive(wide_);
  // Hidden during the overview and in levels that fit the view, but kept while the wide view is on
  // so the player can get back.
  if (zoomButton) zoomButton->SetActive(!overview_ && (wide_ || LevelLargerThanView()));
  if (zoomGlyph)
    if (auto* t = zoomGlyph->GetComponent<vx::UIText>()) {
      std::string_view glyph = wide_ ? kGlyphZoomIn : kGlyphZoomOut;
      if (t->text != glyph) t->text = glyph;
    }
}

void CameraController::Update() {
  // Refreshed every frame because a change of window size can decide whether the level still fits
  // the view.
  ShowState();
  // The zoom key presses the button, so it works only where and when the button could be pressed.
  if (vx::Engine::Current().input().GetButtonDown("Zoom") && vx::Time::timeScale != 0 && zoomButton &&
      zoomButton->activeInHierarchy())
    if (auto* b = zoomButton->GetComponent<vx::UIButton>(); b && b->IsInteractable()) b->Click();
  if (!isIncrease || !go || !follow_) return;
  vx::Vec2 p = go->transform().position() + PanInput() * (moveCamZoom * vx::Time::deltaTime);
  vx::Vec2 lo = follow_->boundsMin, hi = follow_->boundsMax;
  // std::clamp needs its bounds in order. When the margins overlap, the middle is used: 0 to 10
  // with margins of 6 gives 6 and 4, so the point rests at 5.
  auto clampAxis = [](float v, float a, float b) { return a <= b ? std::clamp(v, a, b) : (a + b) * 0.5f; };
  // In each offset x is the margin at the low end and y the margin at the high end: left and right
  // here, bottom and top below.
  p.x = clampAxis(p.x, lo.x + offsetHorizontal.x, hi.x - offsetHorizontal.y);
  p.y = clampAxis(p.y, lo.y + offsetVertical.x, hi.y - offsetVertical.y);
  go->transform().SetPosition(p);
}
