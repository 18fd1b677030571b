/*
 * Runs three offers that pass through a rewarded gate: a popup that gives a new skin or sword for
 * good, a popup that lends an unowned skin and sword, and an object in a level that lends a skin
 * when a hero touches it. Each settles what it offers when it wakes or is enabled, and the gate's
 * callback hands the item to SkinCatalogue, which stores the change and announces it. The popups'
 * heroes are dressed through UIHeroPreview.
 */
#include "meta/skins/skin_popups.h"

#include "core/audio/audio_manager.h"
#include "core/audio/vibration.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "core/tags.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/skins/skin_catalogue.h"
#include "meta/skins/ui_hero_preview.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/mix_skin_manager.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(NewSkinUI)
VX_REGISTER_COMPONENT(SpecialPack)
VX_REGISTER_COMPONENT(SkinInGame)

using namespace homeui;

namespace {
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
UIHeroPreview* PreviewOf(const vx::ObjectRef& r) { return r ? r->GetComponent<UIHeroPreview>() : nullptr; }
}  // namespace

void NewSkinUI::Awake() {
  OnClick(getButton, this, &NewSkinUI::GetSkin);
  OnClick(backButton, this, &NewSkinUI::ClosePopup);
}

void NewSkinUI::OnEnable() {
  // The same popup can be enabled again, so the flags of its last showing are reset; a closing_
  // left true would make ClosePopup ignore every press.
  closing_ = false;
  getAdSkin = false;
  Show(backButton, false);
  Invoke(3.f, [this] { Show(backButton, true); }, true);
  if (API::Exists()) API::Instance()->HideBanner();
  // An id of 0 means no new skin is on offer. The popup then presents the sword in NewSwordID, on
  // heroes wearing the current skin.
  isSkinPopup = GameConfig::NewSkinID() != 0;
  if (vx::GameObject* t = titleText.Get())
    if (vx::Transform* l = t->transform().Find("Label")) l->gameObject().GetComponent<vx::UIText>()->text = isSkinPopup ? "NEW SKIN" : "NEW WEAPON";
  int skin = isSkinPopup ? GameConfig::NewSkinID() : GameConfig::SelectedSkin();
  int weapon = isSkinPopup ? GameConfig::SelectedWeapon() : GameConfig::NewSwordID();
  for (auto* r : {&playerFire, &playerIce})
    if (auto* p = PreviewOf(*r)) {
      p->Dress(skin, weapon);
      p->Play(CharacterState::Wins);
    }
}

void NewSkinUI::GetSkin() {
  bool skin = isSkinPopup;
  AnalyticsService::ButtonClick(ChannelID::Home, skin ? ButtonID::GetSkinInNewSkin : ButtonID::GetSwordInNewSword);
  gate_.Ask(skin ? RewardID::GetSkinInNewSkin : RewardID::GetSwordInNewSword, [life = vx::Ref<NewSkinUI>(this), skin] {
    NewSkinUI* u = life.Get();
    // getAdSkin lets the item be granted once per showing, and later tells ClosePopup to go
    // straight to Done without ShowFull.
    if (!u || u->getAdSkin) return;
    u->getAdSkin = true;
    for (auto* r : {&u->playerFire, &u->playerIce})
      if (auto* p = PreviewOf(*r)) p->Play(CharacterState::Dances[0]);
    Sound("Yeah");
    if (skin) {
      int id = GameConfig::NewSkinID();
      SkinCatalogue::GetSkin(id);
      AnalyticsService::SkinTracking(SkinType::Get, id);
      AnalyticsService::SkinTracking(SkinType::Use, id);
    } else {
      int id = GameConfig::NewSwordID();
      SkinCatalogue::GetWeapon(id);
      AnalyticsService::WeaponTracking(SkinType::Get, id);
      AnalyticsService::WeaponTracking(SkinType::Use, id);
    }
    // Leaves a second for the dance. If the back button is pressed meanwhile, the closing_ test
    // turns this later call into nothing.
    u->Invoke(1.f, [u] { u->ClosePopup(); }, true);
  });
}

// closing_ is set before ShowFull because its callback may come later: a second press in between
// would otherwise run Done twice.
void NewSkinUI::ClosePopup() {
  if (closing_) return;
  closing_ = true;
  if (getAdSkin || !API::Exists()) {
    Done();
    return;
  }
  // The result is ignored, so the popup closes whatever ShowFull reports.
  API::Instance()->ShowFull([life = vx::Ref<NewSkinUI>(this)](bool) {
    if (auto* u = life.Get()) u->Done();
  });
}

void NewSkinUI::Done() {
  // A skin not taken stays unowned; the page asks nothing again.
  GameConfig::SetNewSkinID(0);
  GameConfig::SetNewSwordID(0);
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowDefaultPage();
  if (MainMenuManager::Exists()) MainMenuManager::Instance()->SetElements();
  // Brings back the banner that OnEnable hid, so a new way out of the popup has to end in Done as
  // well.
  if (API::Exists()) API::Instance()->ShowBanner(BannerPosition::Bottom);
}

void SpecialPack::Awake() {
  OnClick(tryButton, this, &SpecialPack::Try);
  OnClick(closeButton, this, &SpecialPack::Close);
}

void SpecialPack::OnEnable() {
  std::vector<int> choice;
  for (int s : GameConfig::skinPremiumDefaults)
    if (!GameConfig::IsUnlockedSkin(s)) choice.push_back(s);
  // Unowned premium skins are preferred; when none is left, unowned skins from 0 to 16 are taken.
  // If those are all owned too, the worn skin is shown, which also avoids indexing an empty list.
  if (choice.empty())
    for (int s = 0; s <= 16; ++s)
      if (!GameConfig::IsUnlockedSkin(s)) choice.push_back(s);
  skin = choice.empty() ? GameConfig::SelectedSkin() : choice[size_t(vx::Random::Range(0, int(choice.size())))];
  std::vector<int> swords;
  for (int w : GameConfig::skinWeaponDefaults)
    if (!GameConfig::IsUnlockedWeapon(w)) swords.push_back(w);
  // -1 stands for no sword left to lend: it hides the sword view and makes Try skip the weapon
  // trial.
  sword = swords.empty() ? -1 : swords[size_t(vx::Random::Range(0, int(swords.size())))];
  for (auto* r : {&playerFire, &playerIce})
    if (auto* p = PreviewOf(*r)) p->Dress(skin, -1);
  Show(swordView, sword >= 0);
  if (auto* v = swordView ? swordView->GetComponent<SwordView>() : nullptr) v->sword = std::max(0, sword);
}

void SpecialPack::Try() {
  // Copied at the click, because enabling the popup again draws a new pair and the reward must
  // match what was on show.
  int s = skin, w = sword;
  gate_.Ask(RewardID::TrySkinPopup, [life = vx::Ref<SpecialPack>(this), s, w] {
    SpecialPack* p = life.Get();
    if (!p) return;
    SkinCatalogue::TrySkin(s);
    if (w >= 0) SkinCatalogue::TryWeapon(w);
    AnalyticsService::SkinTracking(SkinType::TrySkinPopup, s);
    AnalyticsService::SkinTracking(SkinType::Use, s);
    p->Close();
  });
}

void SpecialPack::Close() { gameObject().SetActive(false); }

// Swords are left out, since their ids are weapon numbers. The worn skin is excluded separately
// from the owned ones because a skin on trial is worn without being owned.
void SkinInGame::Awake() {
  std::vector<int> choice;
  for (auto type : {SkinShopType::Coin, SkinShopType::Premium, SkinShopType::Rescue})
    for (int s : SkinCatalogue::Members(type))
      if (!GameConfig::IsUnlockedSkin(s) && s != GameConfig::SelectedSkin()) choice.push_back(s);
  // With nothing left to offer the object switches itself off, before a draw from an empty list
  // could happen.
  if (choice.empty()) {
    gameObject().SetActive(false);
    return;
  }
  skin = choice[size_t(vx::Random::Range(0, int(choice.size())))];
  if (auto* anim = gameObject().GetComponentInChildren<vx::SkeletonAnimation>()) {
    MixSkinManager::SetSkinSkeleton(*anim, skin, true, -1);
    if (anim->HasAnimation(CharacterState::Dances[0])) anim->state().SetAnimation(0, CharacterState::Dances[0], true);
  }
}

void SkinInGame::OnTriggerEnter2D(vx::Collider2D& other) {
  if (skin < 0 || (!other.gameObject().CompareTag(Tags::Player) && !other.gameObject().CompareTag(Tags::PlayerIce))) return;
  // Both heroes can enter, one after the other. While a request is pending, a further touch must
  // not reset the controls, vibrate or ask again.
  if (gate_.busy()) return;
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ResetControl();
  Vibration::Vibrate(HapticTypes::MediumImpact);
  int s = skin;
  gate_.Ask(RewardID::TrySkinInGame, [life = vx::Ref<SkinInGame>(this), s] {
    SkinInGame* p = life.Get();
    if (!p) return;
    Sound("HeartCollect");
    SkinCatalogue::TrySkin(s);
    // Switched off only after the skin is granted, so an offer that was not completed stays in the
    // level and can be touched again.
    p->gameObject().SetActive(false);
  });
}
