/*
 * Pays the reward for a completed word by letting the player open a box. OnEnable resets the
 * screen through Init, a button leads to OpenBox, and the end of the "open" animation calls
 * GetReward, which picks a table row, pays it and offers the next buttons. From there a video pays
 * an extra amount, or the refusal button leaves; after a sword, the first refusal offers one more
 * box for a video. The flags opening_, rewarded_ and doubled_ hold each box to one opening, one
 * reward and one extra payment, and Init clears them for the next box.
 */
#include "meta/word/word_completed_controller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "core/scene_flow/home_flags.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/add_item_effect_manager.h"
#include "meta/skins/skin_catalogue.h"
#include "meta/skins/ui_hero_preview.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/json_limits.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(WordCompletedController)

using namespace homeui;

namespace {
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
void Post(EventID id, vx::Component* from) { GameTool::EventDispatcher::PostEvent(id, from); }
// An empty list gives 0, which a SKILL row may rely on because its value is replaced by a sword
// number. The upper bound is exclusive, so the index stays inside the list.
int Pick(const std::vector<int>& values) {
  if (values.empty()) return 0;
  return values[size_t(vx::Random::Range(0, int(values.size())))];
}
const char* kNoThanks = "No, thanks";
const char* kContinues = "Continues";
}  // namespace

void WordCompletedController::Fields(vx::FieldVisitor& f) {
  f("rewardsFile", rewardsFile);
  f("wordDisplayText", wordDisplayText);
  f("adsRewardValueText", adsRewardValueText);
  f("adsRewardItemImage", adsRewardItemImage);
  f("iconHeart", iconHeart);
  f("iconCoin", iconCoin);
  f("iconMagnet", iconMagnet);
  f("rewardCoin", rewardCoin);
  f("rewardMagnet", rewardMagnet);
  f("rewardHeart", rewardHeart);
  f("rewardSkill", rewardSkill);
  f("rewardSkin", rewardSkin);
  f("rewardCoinText", rewardCoinText);
  f("rewardMagnetText", rewardMagnetText);
  f("rewardHeartText", rewardHeartText);
  f("openButton", openButton);
  f("openWithAdsButton", openWithAdsButton);
  f("getWithAdsButton", getWithAdsButton);
  f("noThanksButton", noThanksButton);
  f("boxSkeleton", boxSkeleton);
  f("boxClosedSprite", boxClosedSprite);
  f("boxOpenSprite", boxOpenSprite);
}

// Returns an empty list when the file cannot be opened or parsed, and GetReward then pays nothing.
// A faulty row is kept with weight 0 instead of being dropped, because GetReward refers to rows 0
// and 1 by position.
std::vector<ItemRewardConfig> WordCompletedController::LoadConfigs(const std::string& relativePath) {
  std::vector<ItemRewardConfig> out;
  bool absolute = !relativePath.empty() && relativePath.front() == '/';
  // A path starting with a slash, or any path when no engine is running, is used as it stands;
  // others are looked up among the assets.
  std::string path = vx::Engine::HasCurrent() && !absolute ? vx::Engine::Current().AssetPath(relativePath) : relativePath;
  std::ifstream in(path);
  if (!in) {
    vx::Log::Error(relativePath + ": the word rewards cannot be opened");
    return out;
  }
  nlohmann::json doc;
  std::string why;
  // The order of the tests matters: the document must be known to be an object before its key is
  // looked up.
  if (!vx::ParseJson(in, doc, why) || !doc.is_object() || !doc.contains("listItemConfigs") ||
      !doc["listItemConfigs"].is_array()) {
    vx::Log::Error(relativePath + ": listItemConfigs is missing or not a list" + (why.empty() ? "" : " (" + why + ")"));
    return out;
  }
  // The position of each name is cast straight to TypeItem, so the order here has to follow that
  // enum, and the loop bound of 6 has to follow this list.
  static const char* names[] = {"COIN", "HEART", "MAGNET", "SKIN", "SKILL", "COINPACKCHEST"};
  int index = 0;
  for (const auto& e : doc["listItemConfigs"]) {
    std::string where = relativePath + ": listItemConfigs[" + std::to_string(index++) + "]";
    ItemRewardConfig c;
    if (!e.is_object()) {
      vx::Log::Warning(where + " is not an object; it never pays");
      out.push_back(c);  // kept, at weight 0, so the others keep their places
      continue;
    }
    // A missing or rejected rate leaves the default of ItemRewardConfig in place.
    if (e.contains("rate")) {
      if (e["rate"].is_number() && e["rate"].get<double>() >= 0) c.rate = e["rate"].get<float>();
      else vx::Log::Warning(where + ".rate is not a number of 0 or more");
    }
    bool typed = false;
    if (e.contains("typeItem") && e["typeItem"].is_string())
      for (int t = 0; t < 6; ++t)
        if (e["typeItem"].get<std::string>() == names[t]) c.typeItem = TypeItem(t), typed = true;
    if (!typed) {
      vx::Log::Warning(where + ".typeItem is not one of COIN, HEART, MAGNET, SKIN, SKILL; it never pays");
      c.rate = 0;
    }
    if (e.contains("valueReward") && e["valueReward"].is_array()) {
      for (const auto& v : e["valueReward"]) {
        // The range is checked on the wide integer before narrowing to int. A value written as 5.0
        // is not an integer to the parser and is left out, while the good values around it stay.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 1000000) c.valueReward.push_back(v.get<int>());
        else vx::Log::Warning(where + ".valueReward has a value that is not a whole number from 0 to 1000000");
      }
    }
    // SKILL needs no values, since its sword is drawn from listIdSkillAvailable.
    if (typed && c.typeItem != TypeItem::SKILL && c.valueReward.empty()) {
      vx::Log::Warning(where + ".valueReward is missing or empty; it never pays");
      c.rate = 0;
    }
    out.push_back(c);
  }
  return out;
}

void WordCompletedController::Awake() {
  // Rows set before Awake are kept; the file is read just when there are none.
  if (listItemConfigs.empty()) listItemConfigs = LoadConfigs(rewardsFile);
  OnClick(openButton, this, &WordCompletedController::OpenClick);
  OnClick(openWithAdsButton, this, &WordCompletedController::OpenWithAdsClick);
  OnClick(getWithAdsButton, this, &WordCompletedController::GetWithAdsClick);
  OnClick(noThanksButton, this, &WordCompletedController::NoThanksClick);
}

// Drops routines and delayed calls left from an earlier showing before Init, so an old timer
// cannot reveal the refusal button on a fresh box.
void WordCompletedController::OnEnable() {
  countShow = 0;
  StopAllCoroutines();
  CancelInvoke();
  Init();
  Invoke("HideBanner", 1.f, [] {
    if (API::Exists()) API::Instance()->HideBanner();
  });
}

void WordCompletedController::Update() {
  // The box shows its state: shut (with a little wobble) until "open" plays.
  vx::GameObject* box = boxSkeleton.Get();
  if (!box) return;
  auto* anim = box->GetComponent<vx::SkeletonAnimation>();
  auto* img = box->GetComponent<vx::UIImage>();
  if (!anim || !img) return;
  bool open = anim->CurrentAnimation(0) == "open";
  img->sprite = open ? boxOpenSprite : boxClosedSprite;
  // Swings between -3 and 3, about once every 0.7 seconds. Real time is used, so the box keeps
  // moving while game time is paused.
  float wobble = open ? 0.f : std::sin(float(vx::Time::realtimeSinceStartup) * 9.f) * 3.f;
  box->transform().SetLocalRotation(wobble);
}

void WordCompletedController::Init() {
  Show(noThanksButton, false);
  Show(openWithAdsButton, false);
  Show(getWithAdsButton, false);
  Show(openButton, true);
  for (auto* d : {&rewardCoin, &rewardMagnet, &rewardHeart, &rewardSkill, &rewardSkin}) Show(*d, false);
  int w = GameConfig::CurrentIDWordIngame();
  const auto& words = GameConfig::ListWordInGame;
  // Word ids count from 1: id 1 shows entry 0, an id of 0 or less also shows entry 0, and with 5
  // words id 9 shows the last, entry 4. The list must hold at least one word.
  size_t shown = w <= 0 ? 0 : std::min(size_t(w - 1), words.size() - 1);
  SetText(wordDisplayText, words[shown]);
  if (vx::GameObject* box = boxSkeleton.Get())
    if (auto* anim = box->GetComponent<vx::SkeletonAnimation>()) anim->state().SetAnimation(0, "close", true);
  // Built again for each box from the swords still locked, so GetReward cannot draw one the player
  // owns.
  listIdSkillAvailable.clear();
  for (int id : GameConfig::skinWeaponDefaults)
    if (!GameConfig::IsUnlockedWeapon(id)) listIdSkillAvailable.push_back(id);
  // countShow, paidType_ and valueReward are left alone on purpose of the second box:
  // NoThanksClick calls this midway and later still reads countShow.
  opening_ = rewarded_ = doubled_ = false;
}

// Shared by the free and the video button. opening_ goes up first, so a second press or a late
// video answer is turned away.
void WordCompletedController::OpenBox() {
  opening_ = true;
  // No way out while the box opens: the reward lands first.
  CancelInvoke("ShowNoThanks");
  Show(noThanksButton, false);
  Sound("OpenBox");
  vx::GameObject* box = boxSkeleton.Get();
  auto* anim = box ? box->GetComponent<vx::SkeletonAnimation>() : nullptr;
  vx::TrackEntry* t = anim ? anim->state().SetAnimation(0, "open", false) : nullptr;
  // Without a skeleton or an "open" track there is no completion to wait for, so the reward is
  // paid at once.
  if (!t) {
    GetReward();
    return;
  }
  vx::Ref<WordCompletedController> life(this);
  // The weak reference lets the animation finish harmlessly if this component is gone by then.
  t->onComplete = [life](vx::TrackEntry*) {
    if (WordCompletedController* c = life.Get()) c->GetReward();
  };
}

void WordCompletedController::OpenClick() {
  if (opening_) return;
  Show(openButton, false);
  OpenBox();
}

int WordCompletedController::RandomRateReward() {
  float r = vx::Random::Value();
  float sum = 0;
  for (size_t i = 0; i < listItemConfigs.size(); ++i) {
    float rate = listItemConfigs[i].rate;
    if (rate == 0) continue;
    if (sum <= r && r < sum + rate) return int(i);
    sum += rate;
  }
  return 0;
}

void WordCompletedController::ShowDisplay(const vx::ObjectRef& display, float y) {
  vx::GameObject* o = display.Get();
  if (!o) return;
  if (auto* rect = o->GetComponent<vx::UIRect>()) rect->anchoredPosition.y = y;
  o->SetActive(true);
  vx::Transform& t = o->transform();
  // An earlier scale tween must be stopped first, or it would keep writing over the small starting
  // scale. OutBack then grows slightly past full size and settles.
  vx::Tweens::Kill(t);
  t.SetLocalScale({0.3f, 0.3f});
  vx::Tweens::Scale(t, 1.f, 0.35f).SetEase(vx::Ease::OutBack);
}

void WordCompletedController::GetReward() {
  // One reward per box, whatever calls back twice.
  if (rewarded_ || listItemConfigs.empty()) return;
  rewarded_ = true;
  vx::SettingsStore::Current().SetInt(HomeFlags::kKeyWordRewardPending, 0);
  // The first word always pays row 0; later words are drawn by rate.
  int index = GameConfig::CurrentIDWordIngame() == 1 ? 0 : RandomRateReward();
  index = std::clamp(index, 0, int(listItemConfigs.size()) - 1);
  typeItemReward = listItemConfigs[size_t(index)];
  paidType_ = typeItemReward.typeItem;
  valueReward = Pick(typeItemReward.valueReward);
  // Marks the payment as coins whatever the row said, so a COINPACKCHEST or the sword fallback can
  // be raised by a video like plain coins.
  auto payCoins = [this] {
    paidType_ = TypeItem::COIN;
    GameConfig::SetGold(GameConfig::Gold() + float(valueReward));
    SetText(rewardCoinText, "+" + std::to_string(valueReward));
    ShowDisplay(rewardCoin, -20);
  };
  switch (typeItemReward.typeItem) {
    case TypeItem::COIN:
    case TypeItem::COINPACKCHEST: payCoins(); break;
    case TypeItem::HEART:
      GameConfig::SetHeart(GameConfig::Heart() + float(valueReward));
      SetText(rewardHeartText, "+" + std::to_string(valueReward));
      ShowDisplay(rewardHeart, -20);
      break;
    case TypeItem::MAGNET:
      GameConfig::SetMagnetTime(GameConfig::MagnetTime() + float(valueReward));
      SetText(rewardMagnetText, std::to_string(valueReward) + "s");
      ShowDisplay(rewardMagnet, -20);
      break;
    case TypeItem::SKIN:
      // For this type valueReward is a skin number, not an amount, and the same holds for sword
      // numbers below.
      SkinCatalogue::GetSkin(valueReward);
      Post(EventID::UpdateShopSkin, this);
      if (vx::GameObject* o = rewardSkin.Get())
        for (auto* p : o->GetComponentsInChildren<UIHeroPreview>(true)) p->Dress(valueReward, -2);
      ShowDisplay(rewardSkin, -80);
      break;
    case TypeItem::SKILL:
      if (!listIdSkillAvailable.empty()) {
        int sword = listIdSkillAvailable[size_t(vx::Random::Range(0, int(listIdSkillAvailable.size())))];
        valueReward = sword;
        SkinCatalogue::GetWeapon(sword);
        listIdSkillAvailable.erase(std::find(listIdSkillAvailable.begin(), listIdSkillAvailable.end(), sword));
        Post(EventID::UpdateShopSkin, this);
        if (vx::GameObject* o = rewardSkill.Get())
          if (auto* v = o->GetComponentInChildren<SwordView>(true)) v->sword = sword;
        ShowDisplay(rewardSkill, -30);
      } else {
        // Every sword is owned: the second table entry pays, as coins.
        const ItemRewardConfig& fallback = listItemConfigs.size() > 1 ? listItemConfigs[1] : listItemConfigs[0];
        // The amount comes from the fallback row but is paid as coins even if that row names
        // another type. A table with a single row falls back to row 0.
        valueReward = Pick(fallback.valueReward);
        typeItemReward = fallback;
        typeItemReward.typeItem = TypeItem::COIN;
        payCoins();
      }
      break;
  }
  Post(EventID::UpdateCoin, this);
  Post(EventID::UpdateMagnetTime, this);
  CheckButtonAfterRewardNormal();
}

// Goes by paidType_, which says what was really given, not by the row drawn: a SKILL row paid out
// as coins still gets the video offer.
void WordCompletedController::CheckButtonAfterRewardNormal() {
  if (paidType_ == TypeItem::SKILL || paidType_ == TypeItem::SKIN) {
    // Nothing to double on a sword or a skin: the way on is offered at once.
    SetText(noThanksButton, kContinues);
    Show(noThanksButton, true);
    return;
  }
  // After 20 coins the button reads "+40". GetWithAdsClick passes the same 40 to the presenter, on
  // top of the 20 GetReward has already added.
  int doubledValue = 2 * valueReward;
  std::string icon = paidType_ == TypeItem::HEART ? iconHeart : paidType_ == TypeItem::MAGNET ? iconMagnet : iconCoin;
  SetText(adsRewardValueText, "+" + std::to_string(doubledValue) + (paidType_ == TypeItem::MAGNET ? "s" : ""));
  if (vx::GameObject* o = adsRewardItemImage.Get())
    if (auto* img = o->GetComponent<vx::UIImage>()) img->sprite = icon;
  Show(getWithAdsButton, true);
  SetInteractable(getWithAdsButton, true);
  SetText(noThanksButton, kNoThanks);
  // The name lets OpenBox, GetWithAdsClick and NoThanksClick cancel this delay before it fires.
  Invoke("ShowNoThanks", 3.f, [this] { Show(noThanksButton, true); });
}

void WordCompletedController::GetWithAdsClick() {
  if (!rewarded_ || doubled_) return;
  gate_.Ask(RewardID::X2RewardWordCompleted, [life = vx::Ref<WordCompletedController>(this)] {
    WordCompletedController* c = life.Get();
    // The doubling pays once per box, whatever answers arrive.
    if (!c || !c->rewarded_ || c->doubled_) return;
    c->doubled_ = true;
    Show(c->getWithAdsButton, false);
    c->CancelInvoke("ShowNoThanks");
    SetText(c->noThanksButton, kContinues);
    Show(c->noThanksButton, true);
    int extra = 2 * c->valueReward;
    auto* presenter = AddItemEffectManager::Instance();
    switch (c->paidType_) {
      // The middle number stops at 10 for hearts while the last one keeps the full amount: a
      // reward of 7 passes 10 and 14.
      case TypeItem::HEART: presenter->ShowItemsUI(ItemType::Heart, std::min(extra, 10), extra); break;
      case TypeItem::MAGNET: presenter->ShowItemsUI(ItemType::Magnet, 1, extra); break;
      default: presenter->ShowItemsUI(ItemType::Coin, 10, extra); break;
    }
  });
}

void WordCompletedController::NoThanksClick() {
  // Before the box pays there is only the second box's refusal.
  if (opening_ && !rewarded_) return;
  // Once the second box is on offer, rewarded_ is false again but countShow is 1, so refusing that
  // box gets past this line and closes the screen.
  if (!rewarded_ && countShow == 0) return;
  countShow += 1;
  // Init does not touch paidType_, so countShow is what limits this to one extra box: a second
  // sword arrives with countShow at 2 and goes to Close.
  if (paidType_ == TypeItem::SKILL && countShow == 1) {
    // After a sword, one more box for a video.
    CancelInvoke("ShowNoThanks");
    Init();
    // Init has just shown the free button; it is swapped for the video one.
    Show(openButton, false);
    Show(openWithAdsButton, true);
    SetText(noThanksButton, kNoThanks);
    Invoke("ShowNoThanks", 3.f, [this] { Show(noThanksButton, true); });
  } else {
    Close();
  }
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowDefaultPage();
}

// Cancels the delayed calls before hiding, so neither the banner call nor the refusal button fires
// on a closed screen, then has the home screen refresh its data if it exists.
void WordCompletedController::Close() {
  CancelInvoke();
  countShow = 0;
  gameObject().SetActive(false);
  if (MainMenuManager::Exists()) MainMenuManager::Instance()->SetHomeData();
}

void WordCompletedController::OpenWithAdsClick() {
  if (opening_) return;
  gate_.Ask(RewardID::OpenBoxAdsWordCompleted, [life = vx::Ref<WordCompletedController>(this)] {
    WordCompletedController* c = life.Get();
    // Tested again because the box may have begun to open while the request was pending. From here
    // the second box takes the same path as the first.
    if (!c || c->opening_) return;
    Show(c->openWithAdsButton, false);
    c->OpenBox();
  });
}
