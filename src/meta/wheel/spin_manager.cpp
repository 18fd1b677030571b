/*
 * Runs a prize wheel from button press to payout. StartSpin decides whether a spin may begin, Spin
 * picks the segment and the final angle before anything moves, and Update eases the wheel to that
 * angle. Half a second after it stops, ShowReward fills the panel, and a claim handler calls Pay
 * and lets CheckViewObjSpin settle the free-spin clock. isStarted and rewardOpen_ together block
 * new spins and closing from the start of the turn until the claim. SetDataSpin has to fill the
 * type and value lists first, because index points into both.
 */
#include "meta/wheel/spin_manager.h"

#include <cmath>
#include <cstdio>

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/add_item_effect_manager.h"
#include "meta/skins/home_skin_ui.h"
#include "meta/skins/skin_catalogue.h"
#include "meta/skins/ui_hero_preview.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/ui_image.h"
#include "platform/wall_clock.h"
#include "services/api.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(SpinManager)
VX_REGISTER_COMPONENT(WheelView)
VX_REGISTER_COMPONENT(WheelPointer)

using namespace homeui;

namespace {
constexpr float kTurnSeconds = 6.f;
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
// With no API present the timed free spin counts as switched on. When it is switched off,
// StartSpin skips the clock test altogether.
bool UseFreeSpin() { return !API::Exists() || API::Instance()->gameRemote.UseFreeSpin; }
// Type 3 gives skin 15 and any other number gives 17, so callers test for type 3 or 4 first.
int SkinOfType(int type) { return type == 3 ? 15 : 17; }
}  // namespace

void SpinManager::Fields(vx::FieldVisitor& f) {
  f("fullCircles", fullCircles);
  f("Circle", Circle);
  f("timeObject", timeObject);
  f("timePackOfferText", timePackOfferText);
  f("btnSpin", btnSpin);
  f("btnSpinAds", btnSpinAds);
  f("closeButton", closeButton);
  f("heartButton", heartButton);
  f("coinButton", coinButton);
  f("sectorsAngles", sectorsAngles);
  f("imgIcons", imgIcons);
  f("RewardPanel", RewardPanel);
  f("x2Btn", x2Btn);
  f("nothanksBtn", nothanksBtn);
  f("getSkinBtn", getSkinBtn);
  f("imgReward", imgReward);
  f("txtReward", txtReward);
  f("coinXRewardObj", coinXRewardObj);
  f("heartXRewardObj", heartXRewardObj);
  f("valueCoinXRewardText", valueCoinXRewardText);
  f("valueHeartXRewardText", valueHeartXRewardText);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
}

void SpinManager::Awake() {
  // When the instance check fails, no listener is attached and startAngle is not loaded.
  if (!CheckInstance()) return;
  if (auto* b = Button(btnSpin))
    b->AddListener([life = vx::Ref<SpinManager>(this)] {
      if (life) life->StartSpin(false);
    });
  if (auto* b = Button(btnSpinAds))
    b->AddListener([life = vx::Ref<SpinManager>(this)] {
      if (life) life->StartSpin(true);
    });
  OnClick(nothanksBtn, this, &SpinManager::ClickBtnGetReward);
  OnClick(getSkinBtn, this, &SpinManager::ClickBtnGetReward);
  OnClick(x2Btn, this, &SpinManager::ClickBtnX2Reward);
  OnClick(closeButton, this, &SpinManager::Close);
  // The wheel rests where the last spin left it.
  startAngle = GameConfig::StartAngleSpin();
}

// SetDataSpin runs before the angle is set, so the wheel already has its icons and labels when it
// is put back at its resting angle. The reward panel starts hidden and rewardOpen_ is cleared to
// match it.
void SpinManager::OnEnable() {
  if (UseFreeSpin()) CheckTimeSpin();
  if (API::Exists()) API::Instance()->HideBanner();
  SetDataSpin();
  if (auto* w = Circle ? Circle->GetComponent<WheelView>() : nullptr) w->angle = startAngle;
  Show(RewardPanel, false);
  rewardOpen_ = false;
  // The upper bound is exclusive, so this is an even toss between skins 5 and 12. Both heroes get
  // the same one.
  int skin = vx::Random::Range(0, 2) == 0 ? 5 : 12;
  for (auto* r : {&playerFire, &playerIce})
    if (auto* p = *r ? (*r)->GetComponent<UIHeroPreview>() : nullptr) p->Dress(skin, GameConfig::SelectedWeapon());
}

// Forgets the countdown id, so the next CheckTimeSpin starts a new routine without trying to stop
// this one.
void SpinManager::OnDisable() { countdown_ = 0; }

void SpinManager::SetDataSpin() {
  static const ::ApiInfor builtIn;
  const ::ApiInfor& info = API::Exists() ? API::Instance()->ApiInfor : builtIn;
  // Types and values are taken once and kept while the component lives, whereas the weights below
  // are read again at each enable.
  if (listValue.empty() || listType.empty()) {
    listValue = info.listValueSpin;
    listType = info.listTypeSpin;
  }
  listPercentage = info.listPercentageSpin;
  if (listType.size() != listValue.size() || listPercentage.size() != listType.size())
    vx::Log::Warning("SpinManager: the wheel lists listTypeSpin, listValueSpin and listPercentageSpin differ in length");
  // Cuts both lists to the shortest length, so one index is valid for type, value and sector
  // angle: 8 types, 7 values and 8 angles leave 7 segments. The weights are not cut; Spin deals
  // with an index beyond the end.
  size_t n = std::min({listType.size(), listValue.size(), sectorsAngles.size()});
  listType.resize(n);
  listValue.resize(n);
  auto* w = Circle ? Circle->GetComponent<WheelView>() : nullptr;
  if (!w) return;
  w->icons.clear();
  w->labels.clear();
  for (size_t i = 0; i < listType.size() && i < listValue.size(); ++i) {
    int type = listType[i];
    // Types 3 and 4 stand for a skin while it is locked. Once it is owned, the segment shows the
    // coin icon and its amount, in step with what ShowReward and Pay do.
    bool skinLocked = (type == 3 || type == 4) && !GameConfig::IsUnlockedSkin(SkinOfType(type));
    int icon = type == 0 ? 0 : type == 1 ? 1 : type == 2 ? 2 : (type == 3 || type == 4) ? (skinLocked ? type : 0) : 4;
    w->icons.push_back(imgIcons[size_t(std::clamp(icon, 0, int(imgIcons.size()) - 1))]);
    w->labels.push_back(skinLocked ? "Skin" : "+" + std::to_string(listValue[i]));
  }
}

// Asks the clock again instead of trusting timeRemaining, which can be up to a second old.
bool SpinManager::freeSpinAvailable() const { return HomeSkinUI::SpinSecondsLeft() <= 0; }

void SpinManager::CheckTimeSpin() {
  timeRemaining = HomeSkinUI::SpinSecondsLeft();
  bool free = timeRemaining <= 0;
  Show(btnSpin, free);
  Show(btnSpinAds, !free);
  Show(timeObject, !free);
  // Stops the running countdown first, so two routines never write the same label.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = free ? 0 : StartCoroutine(TimeCountDownSpin());
}

vx::Routine SpinManager::TimeCountDownSpin() {
  for (;;) {
    SetTime(timeRemaining);
    co_await vx::WaitForSecondsRealtime(1.f);
    // The wall clock decides, so a paused or slow game does not stretch the wait.
    timeRemaining = HomeSkinUI::SpinSecondsLeft();
    // The free button comes back with up to one second still to run. A press inside that second
    // fails the stricter test in StartSpin, which calls CheckTimeSpin and restores the countdown.
    if (timeRemaining <= 1.f) {
      Show(btnSpin, true);
      Show(btnSpinAds, false);
      Show(timeObject, false);
      countdown_ = 0;
      co_return;
    }
  }
}

// Drops the fraction and holds negatives at zero: 3725.8 becomes 3725 and prints as 01:02:05.
void SpinManager::SetTime(float t) {
  int secs = std::max(0, int(t));
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", secs / 3600, (secs % 3600) / 60, secs % 60);
  SetText(timePackOfferText, buf);
}

// Stores the present moment as the start of the wait. timeRemaining is set by hand so the first
// label shows the full time, for instance 7200 seconds or 02:00:00 for two hours; after that the
// routine reads the clock.
void SpinManager::RestartTimeSpin() {
  GameConfig::SetTimeSpin(vx::WallClock::Text(vx::WallClock::Now()));
  timeRemaining = float(GameConfig::TimeResetSpin) * 3600.f;
  Show(btnSpin, false);
  Show(btnSpinAds, true);
  Show(timeObject, true);
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(TimeCountDownSpin());
}

void SpinManager::StartSpin(bool ads) {
  if (isStarted || rewardOpen_) return;
  Sound("Click");
  if (ads) {
    // The state is tested again in the callback, because a spin may have started or a reward
    // opened while the request was pending.
    gate_.Ask(RewardID::StartSpin, [life = vx::Ref<SpinManager>(this)] {
      if (SpinManager* s = life.Get(); s && !s->isStarted && !s->rewardOpen_) s->Spin();
    });
    return;
  }
  // The free spin is the clock's to give, whatever a button still shows.
  if (UseFreeSpin() && !freeSpinAvailable()) {
    CheckTimeSpin();
    return;
  }
  Show(btnSpin, false);
  // Remembered until the claim, where CheckViewObjSpin uses it to start the next wait. A spin for
  // a video leaves it false.
  justFreeSpin = true;
  Spin();
}

void SpinManager::SetButtons(bool on) {
  for (auto* r : {&closeButton, &heartButton, &coinButton, &btnSpin, &btnSpinAds}) SetInteractable(*r, on);
}

// Walks the weights as neighbouring ranges. With weights 10, 0, 30, r = 9 gives segment 0, r = 10
// to 39 gives segment 2, and r = 40 or more falls through to segment 0, which so takes whatever
// the weights leave short of 100.
int SpinManager::SegmentFor(int r) const {
  int bound = 0;
  for (size_t i = 0; i < listPercentage.size(); ++i) {
    int w = listPercentage[i];
    if (w == 0) continue;
    if (bound <= r && r < bound + w) return int(i);
    bound += w;
  }
  return 0;
}

// With the default angles, segment 2 lies between 90 and 135, so the result is 92 to 132. Segment
// 0, or an index past the list, uses fixed bounds that fit a first sector ending at 45.
int SpinManager::LandingAngle(int i) const {
  if (i <= 0 || size_t(i) >= sectorsAngles.size()) return vx::Random::Range(2, 43);
  return vx::Random::Range(sectorsAngles[size_t(i - 1)] + 2, sectorsAngles[size_t(i)] - 2);
}

void SpinManager::Spin() {
  SetButtons(false);
  currentLerpRotationTime = 0;
  rewardTaken_ = false;
  index = SegmentFor(vx::Random::Range(0, 100));
  // The weight list can be longer than the trimmed type list; such an index falls back to segment
  // 0.
  if (size_t(index) >= listType.size()) index = 0;
  // Negative because segments are laid out counter-clockwise, so the wheel has to turn back by the
  // landing angle to bring it under the pointer. Landing at 110 with 5 full circles gives -(110 +
  // 1800) = -1910.
  finalAngle = -float(LandingAngle(index) + fullCircles * 360);
  vx::Log::Info("Index:" + std::to_string(index));
  Sound("Spin");
  isStarted = true;
}

void SpinManager::Update() {
  if (!isStarted) return;
  currentLerpRotationTime += vx::Time::deltaTime;
  float t = std::min(currentLerpRotationTime / kTurnSeconds, 1.f);
  // Smootherstep curve: 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1, with no speed at either end, so
  // the wheel starts and stops softly.
  float e = t * t * t * (t * (6 * t - 15) + 10);
  float angle = startAngle + (finalAngle - startAngle) * e;
  auto* w = Circle ? Circle->GetComponent<WheelView>() : nullptr;
  if (w) w->angle = angle;
  // The time test also ends the spin when rounding keeps angle from matching finalAngle exactly.
  if (currentLerpRotationTime > kTurnSeconds || angle == finalAngle) {
    currentLerpRotationTime = kTurnSeconds;
    isStarted = false;
    // Drops the full circles but keeps the sign: -1910 becomes -110, the same picture, and the
    // next spin starts from there.
    startAngle = std::fmod(finalAngle, 360.f);
    GameConfig::SetStartAngleSpin(startAngle);
    if (w) w->angle = finalAngle;
    // Set before the half-second delay, so StartSpin and Close stay blocked although isStarted is
    // already false.
    rewardOpen_ = true;
    Invoke("ShowReward", 0.5f, [this] { ShowReward(); });
  }
}

void SpinManager::ShowReward() {
  SetInteractable(closeButton, true);
  SetInteractable(heartButton, true);
  SetInteractable(coinButton, true);
  Show(coinXRewardObj, false);
  Show(heartXRewardObj, false);
  int type = listType[size_t(index)], value = listValue[size_t(index)];
  auto picture = [&](int icon) {
    if (auto* img = imgReward ? imgReward->GetComponent<vx::UIImage>() : nullptr)
      img->sprite = imgIcons[size_t(std::clamp(icon, 0, int(imgIcons.size()) - 1))];
  };
  bool lockedSkin = (type == 3 || type == 4) && !GameConfig::IsUnlockedSkin(SkinOfType(type));
  if (type == 0 || type == 1) {
    picture(type);
    SetText(txtReward, std::to_string(value) + (type == 0 ? " coins!" : " lives!"));
    SetText(valueCoinXRewardText, "+" + std::to_string(2 * value));
    Show(type == 0 ? coinXRewardObj : heartXRewardObj, true);
  } else if (type == 2) {
    // Pay has no branch for type 2, so claiming it adds nothing.
    picture(2);
    SetText(txtReward, "Ban den vcl");
  } else if (lockedSkin) {
    // A new skin cannot be doubled, so this branch offers just the one claim button and leaves
    // before the delayed refusal is scheduled.
    picture(type);
    SetText(txtReward, "NEW SKIN!!!");
    Show(RewardPanel, true);
    Show(getSkinBtn, true);
    Show(x2Btn, false);
    Show(nothanksBtn, false);
    Sound("Win");
    return;
  } else if (type == 3 || type == 4) {
    picture(0);
    SetText(txtReward, std::to_string(value) + " coins!");
    SetText(valueCoinXRewardText, "+" + std::to_string(2 * value));
  } else {
    picture(4);
  }
  Show(RewardPanel, true);
  Show(getSkinBtn, false);
  Show(x2Btn, true);
  Show(nothanksBtn, false);
  Invoke("ShowNothanks", 3.f, [this] { Show(nothanksBtn, true); }, true);
  Sound("Win");
}

// Tests the skin lock again at payout: a locked skin is granted once whatever doubled says, and an
// owned one turns into coins. A value of 50 pays 50, or 100 when doubled.
void SpinManager::Pay(bool doubled) {
  int type = listType[size_t(index)], value = listValue[size_t(index)];
  int k = doubled ? 2 : 1;
  auto* presenter = AddItemEffectManager::Instance();
  if (type == 1) {
    presenter->ShowItemsUI(ItemType::Heart, k * value, k * value);
  } else if (type == 0) {
    presenter->ShowItemsUI(ItemType::Coin, 10, k * value);
  } else if (type == 3 || type == 4) {
    int skin = SkinOfType(type);
    if (!GameConfig::IsUnlockedSkin(skin)) {
      SkinCatalogue::GetSkin(skin);
      ToastMgr::Instance()->Show("You got 1 skin!");
      GameTool::EventDispatcher::PostEvent(EventID::UpdateData, this);
    } else {
      presenter->ShowItemsUI(ItemType::Coin, 10, k * value);
    }
  }
  GameTool::EventDispatcher::PostEvent(EventID::UpdateCoin, this);
}

void SpinManager::ClickBtnGetReward() {
  // A pending video request blocks the plain claim, so the reward is not paid here while the
  // doubled answer may still come.
  if (!rewardOpen_ || rewardTaken_ || gate_.busy()) return;
  rewardTaken_ = true;
  Pay(false);
  CheckViewObjSpin();
  rewardOpen_ = false;
  Show(RewardPanel, false);
  SetButtons(true);
}

void SpinManager::ClickBtnX2Reward() {
  if (!rewardOpen_ || rewardTaken_) return;
  // Nothing is marked as taken until the callback runs, so the plain claim remains possible if no
  // reward is granted.
  gate_.Ask(RewardID::X2SpinReward, [life = vx::Ref<SpinManager>(this)] {
    SpinManager* s = life.Get();
    if (!s || !s->rewardOpen_ || s->rewardTaken_) return;
    s->rewardTaken_ = true;
    s->Pay(true);
    s->rewardOpen_ = false;
    Show(s->RewardPanel, false);
    s->CheckViewObjSpin();
    s->SetButtons(true);
  });
}

void SpinManager::CheckViewObjSpin() {
  // The wait after a free spin begins here, at the claim, not when the wheel started. Clearing the
  // flag keeps a later video spin from restarting it.
  if (justFreeSpin) {
    justFreeSpin = false;
    if (UseFreeSpin()) RestartTimeSpin();
  } else if (UseFreeSpin()) {
    CheckTimeSpin();
  }
}

void SpinManager::Close() {
  if (isStarted || rewardOpen_) return;
  Sound("button");
  if (API::Exists()) API::Instance()->ShowBanner(BannerPosition::Bottom);
  if (HomeSkinUI::Exists()) HomeSkinUI::Instance()->StartCheckNotif();
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowDefaultPage();
}

void WheelView::Draw(vx::Canvas& canvas) {
  vx::UIArea a = Area();
  float alphaAll = EffectiveAlpha();
  if (a.size.x <= 0 || alphaAll <= 0) return;
  vx::Vec2 c = a.Center();
  float r = std::min(a.size.x, a.size.y) * 0.5f;
  static const vx::Color colors[] = {vx::Color::Rgb(0xE8, 0x41, 0x2C), vx::Color::Rgb(0xF5, 0xB9, 0x42),
                                     vx::Color::Rgb(0x3E, 0x8E, 0xF7), vx::Color::Rgb(0x4C, 0xC3, 0x5A)};
  // Turns degrees into a screen direction where y grows downward: 0 gives (0, -1), straight up,
  // and 90 gives (-1, 0), to the left.
  auto dir = [&](float deg) {
    float rad = deg * 3.14159265f / 180.f;
    return vx::Vec2{-std::sin(rad), -std::cos(rad)};
  };
  canvas.ScreenFillCircle(c, r + 10, vx::Color::Rgb(0x6E, 0x4A, 0x26).WithAlpha(alphaAll));
  canvas.ScreenFillCircle(c, r + 4, vx::Color::Rgb(0xFF, 0xF6, 0xE2).WithAlpha(alphaAll));
  // At least one segment, so the division below is never by zero. Sectors are drawn equal, 45
  // degrees for 8 labels, so sectorsAngles must hold the same even steps or the wheel stops on a
  // different picture than it pays.
  int n = std::max<int>(1, int(labels.size()));
  float step = 360.f / float(n);
  for (int i = 0; i < n; ++i) {
    // Segment i spans [step*i, step*(i+1)] counter-clockwise from the pointer at rest.
    std::vector<vx::Vec2> fan{c};
    for (int k = 0; k <= 8; ++k) fan.push_back(c + dir(angle + step * float(i) + step * float(k) / 8.f) * r);
    canvas.ScreenFillPolygon(fan, colors[i % 4].WithAlpha(alphaAll));
    canvas.ScreenDrawLine(c, c + dir(angle + step * float(i)) * r, 3, vx::Color::Rgb(0xFF, 0xF6, 0xE2).WithAlpha(alphaAll));
  }
  // A second pass, so no fan or dividing line covers an icon or label drawn earlier.
  for (int i = 0; i < n && i < int(labels.size()); ++i) {
    float mid = angle + step * (float(i) + 0.5f);
    vx::Vec2 iconAt = c + dir(mid) * (r * 0.74f);
    vx::Vec2 textAt = c + dir(mid) * (r * 0.5f);
    if (i < int(icons.size())) canvas.ScreenDrawSprite(icons[size_t(i)], iconAt - vx::Vec2{26, 26}, {52, 52}, vx::Color{1, 1, 1, alphaAll});
    canvas.ScreenDrawText(labels[size_t(i)], textAt + vx::Vec2{2, 2}, 23, vx::Color{0, 0, 0, 0.35f * alphaAll});
    canvas.ScreenDrawText(labels[size_t(i)], textAt, 23, vx::Color{1, 1, 1, alphaAll});
  }
  canvas.ScreenFillCircle(c, r * 0.14f, vx::Color::Rgb(0x6E, 0x4A, 0x26).WithAlpha(alphaAll));
  canvas.ScreenFillCircle(c, r * 0.11f, vx::Color::Rgb(0xF5, 0xB9, 0x42).WithAlpha(alphaAll));
}

// Two triangles with their base at the top and their tip down; the smaller one on top leaves the
// darker one showing as a border.
void WheelPointer::Draw(vx::Canvas& canvas) {
  vx::UIArea a = Area();
  float al = EffectiveAlpha();
  vx::Vec2 p = a.position, s = a.size;
  std::vector<vx::Vec2> outer{{p.x, p.y}, {p.x + s.x, p.y}, {p.x + s.x * 0.5f, p.y + s.y}};
  std::vector<vx::Vec2> inner{{p.x + 6, p.y + 4}, {p.x + s.x - 6, p.y + 4}, {p.x + s.x * 0.5f, p.y + s.y - 10}};
  canvas.ScreenFillPolygon(outer, vx::Color::Rgb(0x8E, 0x24, 0x14).WithAlpha(al));
  canvas.ScreenFillPolygon(inner, vx::Color::Rgb(0xE8, 0x41, 0x2C).WithAlpha(al));
}
