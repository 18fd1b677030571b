/*
 * Runs a panel of prize boxes: the controller decides when a box may open and what it holds, while
 * each slot animates its own box and pays out the prize. Enabling the panel starts a new showing,
 * in which the boxes are concealed, Init resets them a moment later, and clicks count once ShowBtn
 * has set ready_. A free click, or the gate's answer to a video click, ends in SetOpenBoxReward,
 * which picks the best-prize skin or a weighted draw from prizes_ and passes it to the slot's
 * OpenBox. The slot holds the prize as pending while the lid opens, and Grant pays it once, even
 * if the slot is reset or disabled first.
 */
#include "meta/lottery/lottery_controller.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/prize_box_view.h"
#include "meta/skins/skin_catalogue.h"
#include "meta/skins/ui_hero_preview.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(ItemLotteryEntry)
VX_REGISTER_COMPONENT(LotteryController)
VX_REGISTER_COMPONENT(LotterySlotController)

using namespace homeui;

namespace {
// Wait before the close button appears, counted from Init or from a free opening made while the
// button is still hidden.
constexpr float kCloseDelay = 4.25f;
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
// Without an API instance the switch counts as on, so the free box is then limited to the first
// one ever taken.
bool FreeLotteryFirstTime() { return !API::Exists() || API::Instance()->gameRemote.FreeLotteryFirstTime; }
void DressPreview(const vx::ObjectRef& r, int skin) {
  if (auto* p = r ? r->GetComponent<UIHeroPreview>() : nullptr) p->Dress(skin, 0);
}
// A reward view pops in and floats a little above where it came up.
void Pop(const vx::ObjectRef& r) {
  vx::GameObject* o = r.Get();
  if (!o) return;
  o->SetActive(true);
  // An older tween on the same object has to go first, or it could overwrite the small start scale
  // set on the next line.
  vx::Tweens::Kill(o->transform());
  o->transform().SetLocalScale({0.2f, 0.2f});
  vx::Tweens::Scale(o->transform(), 1.f, 0.35f).SetEase(vx::Ease::OutBack).SetUpdate(true);
}
}  // namespace

// ---------------------------------------------------------------- the panel

void LotteryController::Fields(vx::FieldVisitor& f) {
  // The quoted names are the keys under which the visitor sees each field, so they must match the
  // names used in the scene data. Running state such as currentOpenRewardTurn is not listed.
  f("listLottery", listLottery);
  f("listItemLotteryConfigs", listItemLotteryConfigs);
  f("maxOpenRewardTurn", maxOpenRewardTurn);
  f("bestPrizeFrame", bestPrizeFrame);
  f("bestPrizeFrameMaskCharacter", bestPrizeFrameMaskCharacter);
  f("bestPrizeFrameQuestionMark", bestPrizeFrameQuestionMark);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("listIdSkinBestPrize", listIdSkinBestPrize);
  f("closeButton", closeButton);
}

// If CheckInstance() refuses this object, no prizes are loaded and no buttons bound. Listeners are
// added here rather than in OnEnable, so reopening the panel does not bind a second set and open a
// box twice per tap.
void LotteryController::Awake() {
  if (!CheckInstance()) return;
  LoadPrizes();
  Show(closeButton, false);
  OnClick(closeButton, this, &LotteryController::CloseButtonClick);
  for (LotterySlotController* slot : slots()) {
    vx::Ref<LotterySlotController> box(slot);
    if (auto* b = Button(slot->openWithAdsButton))
      b->AddListener([life = vx::Ref<LotteryController>(this), box] {
        // Both references are weak and checked at click time, so a tap does nothing once the panel
        // or the box is gone.
        if (life && box) life->OpenBoxClick(box.Get());
      });
    if (auto* b = Button(slot->openNormalButton))
      b->AddListener([life = vx::Ref<LotteryController>(this), box] {
        if (life && box) life->OpenBoxNormalClick(box.Get());
      });
  }
}

// Builds prizes_ with one element per listed entry, in the same order. A bad entry gets rate 0
// instead of being dropped, because RandomRateReward returns an index into this table and later
// entries must keep their positions.
void LotteryController::LoadPrizes() {
  prizes_.clear();
  float sum = 0;
  for (const vx::ObjectRef& r : listItemLotteryConfigs) {
    auto* e = r ? r->GetComponent<ItemLotteryEntry>() : nullptr;
    if (!e) {
      vx::Log::Warning("LotteryController: prize entry '" + r.path + "' has no ItemLotteryEntry; it never wins");
      prizes_.push_back({});
      continue;
    }
    ItemLotteryConfig c = e->config;
    if (c.valueReward.empty() || c.rate < 0) {
      vx::Log::Warning("LotteryController: prize entry '" + r->name + "' has no valueReward or a negative rate; it never wins");
      c.rate = 0;
      // SetOpenBoxReward indexes into valueReward after a draw, so the list gets one dummy amount
      // here instead of staying empty.
      if (c.valueReward.empty()) c.valueReward = {0};
    }
    sum += c.rate;
    prizes_.push_back(c);
  }
  // This and the next check only warn; the table is used as loaded. The small margin above 1 lets
  // rates that add up to 1 pass despite float rounding.
  if (prizes_.size() < 4 || prizes_[3].typeItemLottery != TypeItemLottery::SKIN)
    vx::Log::Warning("LotteryController: the prize table needs at least four entries with entry 3 of type SKIN");
  if (sum > 1.0001f) vx::Log::Warning("LotteryController: the prize rates add up to more than 1; the last entries win less");
  // An empty table still gets one entry, 100 coins at rate 1, so that index 0 exists for the draw.
  if (prizes_.empty()) prizes_.push_back({1.f, TypeItemLottery::COIN, {100}});
}

// Collected afresh on each call. References that are unset or carry no slot component are skipped,
// so an index in the result need not match the index in listLottery.
std::vector<LotterySlotController*> LotteryController::slots() const {
  std::vector<LotterySlotController*> out;
  for (const vx::ObjectRef& r : listLottery)
    if (auto* s = r ? r->GetComponent<LotterySlotController>() : nullptr) out.push_back(s);
  return out;
}

void LotteryController::OnEnable() {
  // Raised before anything else, so a video answer that belongs to an earlier showing no longer
  // matches in OpenBoxClick.
  ++showing_;
  ready_ = false;
  freeTaken_ = false;
  Show(closeButton, false);
  // Nothing of an earlier showing is left to tap while the boxes are set up.
  for (LotterySlotController* s : slots()) s->Conceal();
  CheckListIDSkinBestPrizeAvailable();
  Invoke("Init", 1.f, [this] { Init(); }, true);
}

// Stops the box and button routines as well as a waiting Init or close-button call, so none of
// them acts on a hidden panel. Clearing ready_ also makes a video answer arriving now do nothing.
void LotteryController::OnDisable() {
  StopAllCoroutines();
  CancelInvoke();
  ready_ = false;
}

// Keeps the listed skins the player has not unlocked and draws one of them uniformly as this
// showing's best prize. With all of them unlocked the id is -1 and the frame shows the question
// mark. The draw relies on the upper bound of Range being exclusive, since the result is used as
// an index.
void LotteryController::CheckListIDSkinBestPrizeAvailable() {
  listIdSkinBestPrizeAvailable.clear();
  for (int id : listIdSkinBestPrize)
    if (!GameConfig::IsUnlockedSkin(id)) listIdSkinBestPrizeAvailable.push_back(id);
  idSkinBestPrize = listIdSkinBestPrizeAvailable.empty()
                        ? -1
                        : listIdSkinBestPrizeAvailable[size_t(vx::Random::Range(0, int(listIdSkinBestPrizeAvailable.size())))];
  CheckBestPrizeFrame();
  if (idSkinBestPrize >= 0) SetSkin(idSkinBestPrize);
}

// Also called after the best prize is won: the list has just been cleared then, so the frame
// changes to the question mark for the rest of the showing.
void LotteryController::CheckBestPrizeFrame() {
  bool any = !listIdSkinBestPrizeAvailable.empty();
  Show(bestPrizeFrameQuestionMark, !any);
  Show(bestPrizeFrameMaskCharacter, any);
}

void LotteryController::SetSkin(int skinId) {
  DressPreview(playerFire, skinId);
  DressPreview(playerIce, skinId);
}

// Puts the panel into its starting state and starts the two routines that reveal boxes and
// buttons. Routines still running are stopped first, so two sets never overlap.
void LotteryController::Init() {
  Show(closeButton, false);
  StopAllCoroutines();
  currentOpenRewardTurn = 0;
  freeTaken_ = false;
  for (LotterySlotController* s : slots()) {
    // CloseBox must come before Conceal: it pays a prize still pending and resets the box, but it
    // also turns the buttons and question mark on, which Conceal then hides until the box appears.
    s->CloseBox();
    s->Conceal();
  }
  StartCoroutine(ShowBox());
  StartCoroutine(ShowBtn());
  // The way out comes back after a while on every showing, so no showing keeps the player in.
  DelayActiveCloseButton();
}

// Reveals the boxes one after another, 0.1 s apart in real time, so a paused game clock does not
// hold them up.
vx::Routine LotteryController::ShowBox() {
  for (LotterySlotController* s : slots()) {
    vx::Ref<LotterySlotController> box(s);
    if (!box) continue;
    box->EnableAnimation();
    Sound("BoxAppear");
    co_await vx::WaitForSecondsRealtime(0.1f);
  }
}

// Shows the buttons once the boxes have had time to appear. With 0.1 s between boxes, a sixth box
// starts at about 0.5 s, still before the 0.65 s here.
vx::Routine LotteryController::ShowBtn() {
  co_await vx::WaitForSecondsRealtime(0.65f);
  bool onlyAds = !FreeOffered();
  for (LotterySlotController* s : slots()) {
    if (s->isOpen) continue;
    if (onlyAds) s->ShowOnlyAds();
    else s->ShowNomal();
  }
  // Set last, so neither kind of click can open a box before its buttons have been set up.
  ready_ = true;
}

// Starts the wait for the close button, or starts it over. A free box opened 3 s after Init moves
// the button from 4.25 s to 7.25 s; if the button is already visible, it stays.
void LotteryController::DelayActiveCloseButton() {
  CancelInvoke("DelayActiveCloseButton");
  if (Shown(closeButton)) return;
  Invoke("DelayActiveCloseButton", kCloseDelay, [this] { Show(closeButton, true); }, true);
}

// With the remote switch on, the free box is gone for good once FirstOpenFreeLottery is recorded.
// With it off, each showing offers one, until freeTaken_ is set.
bool LotteryController::FreeOffered() const {
  if (freeTaken_) return false;
  return !(FreeLotteryFirstTime() && GameConfig::FirstOpenFreeLottery());
}

void LotteryController::OpenBoxNormalClick(LotterySlotController* slot) {
  // One free box per showing, whatever the buttons still show.
  if (!slot || slot->isOpen || !ready() || !FreeOffered()) return;
  // The permanent mark is written only while the switch is on; with the switch off, freeTaken_
  // alone limits the free box to one per showing.
  if (FreeLotteryFirstTime() && !GameConfig::FirstOpenFreeLottery()) GameConfig::SetFirstOpenFreeLottery(true);
  freeTaken_ = true;
  SetOpenBoxReward(slot, false);
  DelayActiveCloseButton();
  // Runs after the opening because OpenBox has by then set isOpen, so the opened box is skipped
  // and its buttons stay hidden while the others drop to the video button.
  SetUpWithAnotherBoxOpen();
}

void LotteryController::SetUpWithAnotherBoxOpen() {
  for (LotterySlotController* s : slots()) s->CheckWithAnotherBoxOpen(currentOpenRewardTurn);
}

// Asks the gate for a video and opens the box in the callback. The answer may come much later, so
// the callback holds weak references and the showing number, and checks everything again before it
// opens anything. It tests ready_ rather than ready(), so it does not depend on whether the gate
// still counts as busy.
void LotteryController::OpenBoxClick(LotterySlotController* slot) {
  if (!slot || slot->isOpen || !ready()) return;
  Sound("button");
  vx::Ref<LotterySlotController> box(slot);
  gate_.Ask(RewardID::OpenBoxLottery, [life = vx::Ref<LotteryController>(this), box, showing = showing_] {
    LotteryController* l = life.Get();
    // The box this video was for, on the showing it was asked on, still shut.
    if (!l || !box || box->isOpen || l->showing_ != showing || !l->ready_) return;
    l->SetOpenBoxReward(box.Get(), true);
  });
}

// Tells whether this video opening is due the best prize: either the turn counter has reached
// maxOpenRewardTurn, or the saved video count is one of the listed values. A hit restarts the turn
// counter, so calling this is not a mere query.
bool LotteryController::CheckRewardSkin() {
  bool hit = currentOpenRewardTurn == maxOpenRewardTurn;
  int count = GameConfig::CountRewardLottery();
  for (int c : GameConfig::CountRewardAdsSkinLottery) hit = hit || count == c;
  if (hit) currentOpenRewardTurn = 0;
  return hit;
}

void LotteryController::SetOpenBoxReward(LotterySlotController* slot, bool isAds) {
  // Counted before the check below, so with a maximum of 4 the fourth opening is the one that
  // matches. Free openings count as turns too.
  currentOpenRewardTurn += 1;
  // The order of the tests matters: a free opening stops at isAds, so it neither wins the best
  // prize nor resets the turn counter.
  bool best = isAds && CheckRewardSkin() && !listIdSkinBestPrizeAvailable.empty() && idSkinBestPrize >= 0;
  if (best) {
    slot->OpenBox(TypeItemLottery::SKIN, idSkinBestPrize);
    // One best prize per showing.
    listIdSkinBestPrizeAvailable.clear();
    CheckBestPrizeFrame();
  } else {
    const ItemLotteryConfig& c = prizes_[size_t(RandomRateReward())];
    int value = c.valueReward[size_t(vx::Random::Range(0, int(c.valueReward.size())))];
    slot->OpenBox(c.typeItemLottery, value);
  }
  // The saved count rises after the draw, so CheckRewardSkin saw the number of earlier openings.
  // It stops one past the last listed value: if that were 10, a count of 10 still becomes 11 and
  // then stays there.
  if (isAds && GameConfig::CountRewardLottery() <= GameConfig::CountRewardAdsSkinLottery.back())
    GameConfig::SetCountRewardLottery(GameConfig::CountRewardLottery() + 1);
}

int LotteryController::RandomRateReward() const { return RandomRateReward(vx::Random::Value()); }

// Walks the table adding up rates and returns the entry whose slice contains r. With rates 0.5, 0
// and 0.3, r = 0.6 skips the zero entry and falls in 0.5 to 0.8, giving index 2. An r beyond the
// sum, such as 0.9 here, falls through to index 0, so entry 0 also receives whatever chance the
// table leaves unassigned.
int LotteryController::RandomRateReward(float r) const {
  float s = 0;
  for (size_t i = 0; i < prizes_.size(); ++i) {
    float rate = prizes_[i].rate;
    if (rate == 0) continue;
    if (s <= r && r < s + rate) return int(i);
    s += rate;
  }
  return 0;
}

void LotteryController::CloseButtonClick() {
  // Not while a video for a box is out: its box opens on this showing or not at all.
  if (!gameObject().activeInHierarchy() || !Shown(closeButton) || gate_.busy()) return;
  Sound("button");
  gameObject().SetActive(false);
  if (MainMenuManager::Exists()) MainMenuManager::Instance()->SetHomeData();
}

// ---------------------------------------------------------------- one box

void LotterySlotController::Fields(vx::FieldVisitor& f) {
  f("textQuestionMark", textQuestionMark);
  f("openWithAdsButton", openWithAdsButton);
  f("openNormalButton", openNormalButton);
  f("rewardCoin", rewardCoin);
  f("rewardCoinValueText", rewardCoinValueText);
  f("rewardMagnet", rewardMagnet);
  f("rewardMagnetValueText", rewardMagnetValueText);
  f("rewardHeart", rewardHeart);
  f("rewardHeartValueText", rewardHeartValueText);
  f("rewardSkin", rewardSkin);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("boxSkeleton", boxSkeleton);
}

void LotterySlotController::Awake() {
  for (auto* r : {&rewardCoin, &rewardMagnet, &rewardHeart, &rewardSkin}) Show(*r, false);
}

// The name is recorded even when there is no skeleton, so currentBoxAnimState tells which
// animation was last asked for, not that one is playing.
void LotterySlotController::SetBoxAnimation(const std::string& name, bool loop, float time) {
  currentBoxAnimState = name;
  auto* anim = boxSkeleton ? boxSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
  if (!anim) return;
  if (vx::TrackEntry* e = anim->state().SetAnimation(0, name, loop)) e->trackTime = time;
  anim->Update(0);
}

// A box without a skeleton reports 0, so WaitRewardToMove goes on to the prize without a lid
// animation to wait for.
float LotterySlotController::GetTimeDurationBoxAnimation(const std::string& name) {
  auto* anim = boxSkeleton ? boxSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
  return anim ? anim->Duration(name) : 0.f;
}

void LotterySlotController::Conceal() {
  HideButtons();
  Show(textQuestionMark, false);
  // The box is made transparent rather than deactivated, so the slot can go on working;
  // EnableAnimation sets the alpha back to 1.
  if (auto* view = boxSkeleton ? boxSkeleton->GetComponent<PrizeBoxView>() : nullptr) view->color.a = 0;
}

void LotterySlotController::EnableAnimation() {
  if (auto* view = boxSkeleton ? boxSkeleton->GetComponent<PrizeBoxView>() : nullptr) view->color.a = 1;
  if (!isOpen) Show(textQuestionMark, true);
  SetBoxAnimation("appear", false);
  auto* anim = boxSkeleton ? boxSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
  // When "appear" ends, the box goes over to the looping "close" animation, unless it was opened
  // in the meantime; without that test the callback could replace the "open" animation.
  if (vx::TrackEntry* e = anim ? anim->state().GetCurrent(0) : nullptr)
    e->onComplete = [box = vx::Ref<LotterySlotController>(this)](vx::TrackEntry*) {
      if (box && !box->isOpen) box->SetBoxAnimation("close", true);
    };
}

// Resets the slot for a new showing. Grant has to run before the rest, while the type and value of
// the old prize are still in place.
void LotterySlotController::CloseBox() {
  // A prize still rising from the last showing is the player's.
  Grant();
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = 0;
  SetBoxAnimation("close", true);
  for (auto* r : {&rewardCoin, &rewardMagnet, &rewardHeart, &rewardSkin}) Show(*r, false);
  Show(textQuestionMark, true);
  ShowButtons(true, true);
  isOpen = false;
}

void LotterySlotController::ShowButtons(bool normal, bool ads) {
  Show(openNormalButton, normal);
  Show(openWithAdsButton, ads);
}
void LotterySlotController::ShowNomal() { ShowButtons(true, true); }
void LotterySlotController::ShowAds() { ShowButtons(false, true); }
void LotterySlotController::ShowOnlyAds() { ShowButtons(false, true); }
void LotterySlotController::HideButtons() { ShowButtons(false, false); }

void LotterySlotController::CheckWithAnotherBoxOpen(int turn) {
  // Whatever was opened before it, a free box leaves only videos for the rest of the showing.
  (void)turn;
  if (!isOpen) ShowAds();
}

// Stores the prize and marks it pending before the reveal starts. From here on whichever comes
// first pays it: the end of WaitRewardToMove, CloseBox, OnDisable or OnDestroy.
void LotterySlotController::OpenBox(TypeItemLottery type, int value) {
  isOpen = true;
  typeItemLottery = type;
  valueItemLottery = value;
  pending_ = true;
  HideButtons();
  SetBoxAnimation("open", false);
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = StartCoroutine(WaitRewardToMove(value));
}

// Waits for the lid to open, shows the view that fits the prize, then pays it. Coins and hearts
// read like "+5", magnet time like "30s".
vx::Routine LotterySlotController::WaitRewardToMove(int value) {
  Sound("OpenBox");
  co_await vx::WaitForSecondsRealtime(GetTimeDurationBoxAnimation("open"));
  Show(textQuestionMark, false);
  switch (typeItemLottery) {
    case TypeItemLottery::COIN:
      SetText(rewardCoinValueText, "+" + std::to_string(value));
      Pop(rewardCoin);
      break;
    case TypeItemLottery::HEART:
      SetText(rewardHeartValueText, "+" + std::to_string(value));
      Pop(rewardHeart);
      break;
    case TypeItemLottery::MAGNET:
      SetText(rewardMagnetValueText, std::to_string(value) + "s");
      Pop(rewardMagnet);
      break;
    case TypeItemLottery::SKIN: SetSkinRewardAnimation(value); break;
  }
  reveal_ = 0;
  bool skin = typeItemLottery == TypeItemLottery::SKIN;
  Grant();
  // The events follow Grant, so listeners that read the totals find the prize already included.
  // Grant itself posts none.
  if (skin) GameTool::EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
  GameTool::EventDispatcher::PostEvent(EventID::UpdateCoin, this);
  GameTool::EventDispatcher::PostEvent(EventID::UpdateMagnetTime, this);
}

void LotterySlotController::SetSkinRewardAnimation(int skinId) {
  Pop(rewardSkin);
  DressPreview(playerFire, skinId);
  DressPreview(playerIce, skinId);
}

void LotterySlotController::Grant() {
  if (!pending_) return;
  // Cleared before paying, so every later call returns at the top and the prize cannot be paid
  // twice.
  pending_ = false;
  int v = valueItemLottery;
  switch (typeItemLottery) {
    case TypeItemLottery::COIN: GameConfig::SetGold(GameConfig::Gold() + float(v)); break;
    case TypeItemLottery::HEART: GameConfig::SetHeart(GameConfig::Heart() + float(v)); break;
    case TypeItemLottery::MAGNET: GameConfig::SetMagnetTime(GameConfig::MagnetTime() + float(v)); break;
    case TypeItemLottery::SKIN: SkinCatalogue::GetSkin(v); break;
  }
}

// Closed or left while the lid was lifting: the prize is paid all the same, once.
void LotterySlotController::OnDisable() {
  reveal_ = 0;
  Grant();
}
void LotterySlotController::OnDestroy() { Grant(); }
