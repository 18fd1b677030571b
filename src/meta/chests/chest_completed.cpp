/*
 * Runs a room of chests that are opened with keys, from choosing its two best prizes to paying
 * each reward. ChestCompleted picks the prizes on its first enable, decides what each tapped chest
 * holds and keeps the key icons, video button and close button in step. ChestItem::Open spends the
 * key and starts Reveal, which shows the reward after a wait and then calls Grant. Keys, balances
 * and ownership live in GameConfig and SkinCatalogue, so the room and its chests share them
 * without passing them around.
 */
#include "meta/chests/chest_completed.h"

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/prize_box_view.h"
#include "meta/skins/skin_catalogue.h"
#include "meta/skins/ui_hero_preview.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(ChestCompleted)
VX_REGISTER_COMPONENT(ChestItem)

using namespace homeui;

namespace {
// OpenChestItem stops at this count and RefreshKeys uses it to tell that nothing is left to open,
// so it has to match the number of chests placed in the room.
constexpr int kChests = 9;
constexpr float kPixelsPerUnit = 200.f;  // how far "0.1 units" of a rising reward is on this canvas
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
void Dress(const vx::ObjectRef& r, int skin, int weapon) {
  if (auto* p = r ? r->GetComponent<UIHeroPreview>() : nullptr) p->Dress(skin, weapon);
}
void ShowSword(const vx::ObjectRef& r, int sword) {
  if (auto* v = r ? r->GetComponent<SwordView>() : nullptr) v->sword = sword;
}
// An empty list gives -1, which the room reads as "no such prize" and Pick turns into 0.
int RandomOf(const std::vector<int>& list) {
  return list.empty() ? -1 : list[size_t(vx::Random::Range(0, int(list.size())))];
}
}  // namespace

// ---------------------------------------------------------------- the room

void ChestCompleted::Fields(vx::FieldVisitor& f) {
  f("keysImage", keysImage);
  f("closeButton", closeButton);
  f("getKeyButtonAds", getKeyButtonAds);
  f("chooseObject", chooseObject);
  f("bestPrizeFrameSkin", bestPrizeFrameSkin);
  f("noneSkin", noneSkin);
  f("bestPrizeFrameSkill", bestPrizeFrameSkill);
  f("noneSkill", noneSkill);
  f("skillImage", skillImage);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("chests", chests);
  f("coinRewardValues", coinRewardValues);
  f("heartRewardValues", heartRewardValues);
  f("magnetRewardValues", magnetRewardValues);
}

void ChestCompleted::Awake() {
  // When the singleton check fails, Awake leaves before wiring any button, so this object never
  // answers taps.
  if (!CheckInstance()) return;
  OnClick(closeButton, this, &ChestCompleted::ClosePopup);
  OnClick(getKeyButtonAds, this, &ChestCompleted::GetKeyChest);
  for (ChestItem* c : items()) {
    vx::GameObject* o = c->button ? c->button.Get() : &c->gameObject();
    if (auto* b = o->GetComponent<vx::UIButton>())
      b->AddListener([life = vx::Ref<ChestCompleted>(this), chest = vx::Ref<ChestItem>(c)] {
        // Both objects are held by Ref and tested at the tap, because the listener can outlive the
        // room or the chest.
        if (life && chest) life->OpenChestItem(chest.Get());
      });
  }
}

void ChestCompleted::OnEnable() {
  // The room is set up once per visit; showing it again goes on where the player left it.
  if (!setUp_) SetUp();
  RefreshKeys();
}

// Empty references and objects without a ChestItem are left out, so callers need no null checks.
std::vector<ChestItem*> ChestCompleted::items() const {
  std::vector<ChestItem*> out;
  for (const vx::ObjectRef& r : chests)
    if (auto* c = r ? r->GetComponent<ChestItem>() : nullptr) out.push_back(c);
  return out;
}

// The prizes are drawn once, from what the player does not own at that moment, and stay fixed
// while the room is hidden and shown again. The close button starts hidden and OpenChestItem
// brings it back at the third opening.
void ChestCompleted::SetUp() {
  setUp_ = true;
  openedCount = 0;
  Show(closeButton, false);
  Show(getKeyButtonAds, false);
  Show(chooseObject, true);
  std::vector<int> swords, skins;
  for (int s : GameConfig::skinWeaponDefaults)
    if (!GameConfig::IsUnlockedWeapon(s)) swords.push_back(s);
  for (int s : GameConfig::skinCoinDefaults)
    if (!GameConfig::IsUnlockedSkin(s)) skins.push_back(s);
  skillIndex = RandomOf(swords);
  skinIndex = RandomOf(skins);
  ShowBestPrizes();
}

void ChestCompleted::ShowBestPrizes() {
  bool skin = skinIndex >= 0, sword = skillIndex >= 0;
  Show(noneSkin, !skin);
  Show(playerFire, skin);
  Show(playerIce, skin);
  if (skin) {
    Dress(playerFire, skinIndex, 0);
    Dress(playerIce, skinIndex, 0);
  }
  Show(noneSkill, !sword);
  Show(skillImage, sword);
  if (sword) ShowSword(skillImage, skillIndex);
}

// An empty value list yields a reward of 0 instead of the -1 marker, which Grant would otherwise
// add to a balance as a loss of one.
int ChestCompleted::Pick(const std::vector<int>& values) const {
  int v = RandomOf(values);
  return v < 0 ? 0 : v;
}

// The count is taken before the opening, so 3 means the fourth chest and 6 the seventh. Without a
// sword or skin left to win, those two fall back to coins and hearts. The random case relies on
// kCoin, kHeart and kMagnet being 0, 1 and 2, so reordering Kind would change what it can give.
int ChestCompleted::KindFor(int opened) const {
  if (opened == 3) return skillIndex >= 0 ? kSword : kCoin;
  if (opened == 6) return skinIndex >= 0 ? kSkin : kHeart;
  return vx::Random::Range(0, 3);
}

void ChestCompleted::OpenChestItem(ChestItem* chest) {
  // A key per chest, and a chest opens once: taps on an open one neither cost nor count.
  if (chest && !chest->isOpened && GameConfig::AvailableKeys() > 0 && openedCount < kChests) {
    // The kind must be settled before openedCount goes up, or both best prizes would come one
    // chest early.
    int kind = KindFor(openedCount);
    int value = 0;
    switch (kind) {
      case kCoin: value = Pick(coinRewardValues); break;
      case kHeart: value = Pick(heartRewardValues); break;
      case kMagnet: value = Pick(magnetRewardValues); break;
      case kSkin: value = skinIndex; break;
      case kSword: value = skillIndex; break;
    }
    chest->Open(kind, value);
    openedCount += 1;
    if (openedCount >= 3) Show(closeButton, true);
  }
  RefreshKeys();
}

// Icons light up from the first one: 2 keys show icons 0 and 1, and more keys than icons simply
// show them all. The video offer replaces the hint only when the keys are gone and unopened chests
// remain, so a finished room never asks for a video.
void ChestCompleted::RefreshKeys() {
  int keys = GameConfig::AvailableKeys();
  for (size_t i = 0; i < keysImage.size(); ++i) Show(keysImage[i], int(i) < keys);
  int opened = 0;
  for (ChestItem* c : items()) opened += c->isOpened;
  bool out = keys <= 0 && opened < kChests && openedCount < kChests;
  Show(chooseObject, !out);
  SetText(chooseObject, opened >= kChests ? "All chests opened!" : "Tap a chest to open it!");
  Show(getKeyButtonAds, out);
}

void ChestCompleted::GetKeyChest() {
  if (!Shown(getKeyButtonAds)) return;
  // The answer may come after the room has gone, hence the Ref. The key count is read again
  // inside, so a late answer adds nothing if keys have arrived meanwhile.
  gate_.Ask(RewardID::GetMoreKeyChest, [life = vx::Ref<ChestCompleted>(this)] {
    ChestCompleted* r = life.Get();
    // Three keys per watched video, and only while the room is out of them.
    if (!r || GameConfig::AvailableKeys() > 0) return;
    GameConfig::SetAvailableKeys(GameConfig::AvailableKeys() + 3);
    Show(r->getKeyButtonAds, false);
    Show(r->chooseObject, true);
    r->RefreshKeys();
  });
}

void ChestCompleted::ClosePopup() {
  // The room stays open while a video request is pending, so its answer still finds the room
  // showing.
  if (!gameObject().activeInHierarchy() || !Shown(closeButton) || gate_.busy()) return;
  Sound("button");
  gameObject().SetActive(false);
  if (MainMenuManager::Exists()) MainMenuManager::Instance()->SetElements();
}

// ---------------------------------------------------------------- one chest

void ChestItem::Fields(vx::FieldVisitor& f) {
  f("rewardObject", rewardObject);
  f("chestSkeleton", chestSkeleton);
  f("swordImage", swordImage);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("button", button);
}

void ChestItem::Awake() {
  Show(rewardObject, false);
  for (int k = 0; k <= ChestCompleted::kSword; ++k)
    if (vx::GameObject* l = Layer(k)) l->SetActive(false);
}

// Reward kinds double as child indices of rewardObject, so the children must keep the order of the
// Kind enum. A missing object or an index out of range gives null, which the callers accept.
vx::GameObject* ChestItem::Layer(int k) const {
  vx::GameObject* r = rewardObject.Get();
  if (!r || k < 0 || k >= r->transform().childCount()) return nullptr;
  return &r->transform().GetChild(k)->gameObject();
}

// The caller checks that a key is available; this method only guards against a second opening. The
// reward is marked as owed before the coroutine starts, so OnDisable or OnDestroy can pay it if
// Reveal never gets to the end.
void ChestItem::Open(int k, int v) {
  if (isOpened) return;
  GameConfig::SetAvailableKeys(GameConfig::AvailableKeys() - 1);
  isOpened = true;
  kind = k;
  value = v;
  pending_ = true;
  if (auto* b = (button ? button.Get() : &gameObject())->GetComponent<vx::UIButton>()) b->interactable = false;
  if (auto* anim = chestSkeleton ? chestSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr) {
    anim->state().SetAnimation(0, "open", false);
    anim->Update(0);
  }
  Sound("OpenBox");
  StartCoroutine(Reveal());
}

vx::Routine ChestItem::Reveal() {
  // Real time is used so that a paused or slowed game clock does not hold the reward back.
  co_await vx::WaitForSecondsRealtime(1.f);
  Show(rewardObject, true);
  vx::GameObject* layer = Layer(kind);
  if (layer) layer->SetActive(true);
  float rise = 0.1f;
  if (kind == ChestCompleted::kSkin) {
    rise = 0.05f;
    Dress(playerFire, value, 0);
    Dress(playerIce, value, 0);
  } else if (kind == ChestCompleted::kSword) {
    rise = 0.07f;
    ShowSword(swordImage, value);
  } else if (auto* text = layer ? layer->GetComponentInChildren<vx::UIText>(true) : nullptr) {
    text->text = "+" + std::to_string(value) + (kind == ChestCompleted::kMagnet ? "s" : "");
  }
  if (auto* rect = layer ? layer->GetComponent<vx::UIRect>() : nullptr) {
    // The offset is subtracted from y. A rise of 0.1 moves the layer by 20 canvas units, a skin's
    // 0.05 by 10 and a sword's 0.07 by 14.
    vx::Vec2 to = rect->anchoredPosition - vx::Vec2{0, rise * kPixelsPerUnit};
    vx::Tweens::AnchorPos(*rect, to, 0.5f).SetEase(vx::Ease::OutBack).SetUpdate(true);
  }
  // Payment comes before the two events, so listeners that read the balances see the new totals.
  Grant();
  GameTool::EventDispatcher::PostEvent(EventID::UpdateData, this);
  GameTool::EventDispatcher::PostEvent(EventID::UpdateCoin, this);
}

void ChestItem::Grant() {
  if (!pending_) return;
  // Cleared before paying, so whichever of Reveal, OnDisable and OnDestroy comes first pays and
  // the others do nothing.
  pending_ = false;
  switch (kind) {
    case ChestCompleted::kCoin: GameConfig::SetGold(GameConfig::Gold() + float(value)); break;
    case ChestCompleted::kHeart: GameConfig::SetHeart(GameConfig::Heart() + float(value)); break;
    case ChestCompleted::kMagnet: GameConfig::SetMagnetTime(GameConfig::MagnetTime() + float(value)); break;
    case ChestCompleted::kSkin:
      if (value >= 0) SkinCatalogue::GetSkin(value);
      break;
    case ChestCompleted::kSword:
      if (value >= 0) SkinCatalogue::GetWeapon(value);
      break;
  }
}

// The room closed or the scene went while the lid was up: the chest pays all the same, once.
void ChestItem::OnDisable() { Grant(); }
void ChestItem::OnDestroy() { Grant(); }
