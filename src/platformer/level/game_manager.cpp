#include "platformer/level/game_manager.h"

#include <cctype>

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "core/tags.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings_store.h"
#include "platform/ui/ui_image.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "core/scene_flow/scene_mgr.h"
#include "platform/render/camera_follow.h"
#include "platformer/attack/attack_targets.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/level_links.h"
#include "core/scene_flow/home_flags.h"
#include "platformer/revive/time_rewards_hs.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(GameManager)

namespace {

void Shot(const std::string& clip) { GameTool::AudioManager::Instance()->Shot(clip); }

// The remote values with their built-in defaults when no API lives in the scene.
int MergeLevelMax() { return API::Exists() ? API::Instance()->levelRemote.MergeLevelMax : LevelRemote{}.MergeLevelMax; }
float LevelShowInter() {
  return API::Exists() ? API::Instance()->gameRemote.LevelShowInter : GameRemote{}.LevelShowInter;
}

HeroController* FireHero() { return FireController::Exists() ? FireController::Instance() : nullptr; }
HeroController* IceHero() { return IceController::Exists() ? IceController::Instance() : nullptr; }

// The word layer, when the scene has it, checks the level's letters before the level is left.
void CheckWordVictory() {
  if (auto* words = vx::Engine::Current().FindInterface<WordVictoryCheck>()) words->CheckWordVictory();
}

// Runs next after the interstitial when one is due, else at once. Whatever the ad did, the level
// moves on. A template, so next's captures ride inline in the ad's callback.
template <class Next>
void AfterInterIfDue(Next next) {
  if (float(GameConfig::CurrentLevel()) >= LevelShowInter() && API::Exists()) {
    API::Instance()->ShowFull([next = std::move(next)](bool) mutable { next(); });
  } else {
    next();
  }
}

void SetFollowSmoothness(GameManager& gm, float v) {
  gm.followSmoothnessX = gm.followSmoothnessY = v;
  if (auto* cam = vx::CameraFollow::Main()) cam->SetFollowSmoothness(v, v);
}

}  // namespace

void GameManager::Fields(vx::FieldVisitor& f) {
  f("fire", fire);
  f("moveButtons", moveButtons);
  f("fireColorMove", fireColorMove);
  f("iceColorMove", iceColorMove);
  f("gameBG", gameBG);
  f("gameBGSprite", gameBGSprite);
  f("justChangetime", justChangetime);
}

void GameManager::Awake() {
  waterCount = 0;
  auto& store = vx::SettingsStore::Current();
  if (store.GetInt(GameConfig::kKeyFirstOpen, 0) != 1) {
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::first_open);
    store.SetInt(GameConfig::kKeyFirstOpen, 1);
  }
  int level = GameConfig::CurrentLevel();
  if (GameConfig::LastestLevel() < level) {
    if (level == 1) AnalyticsService::TrackAttributionEvent(AttributionEventToken::lv1_start);
    GameConfig::SetLastestLevel(level);
    AnalyticsService::LogEvent("Lv_Start" + std::to_string(level));
  }
  if (!CheckInstance()) return;
  EnemyNormal = vx::Random::Range(0, 2) == 0;
  followCamera = vx::Camera::main();
  PointCameraAtSteered();
}

void GameManager::Start() {
  // A level is being played: whatever home shows next is this level's outcome.
  HomeFlags::Get().isHome = false;
  GameConfig::SetNewSkinID(0);
  GameConfig::SetNewSwordID(0);
  wined = redWin = blueWin = isCalWin = false;
  enemycount = 0;
  auto& e = vx::Engine::Current();
  auto reds = e.FindGameObjectsWithTag(Tags::Player);
  auto blues = e.FindGameObjectsWithTag(Tags::PlayerIce);
  Pfire.Reset(reds.empty() ? nullptr : reds.front());
  Pwater.Reset(blues.empty() ? nullptr : blues.front());
  // The heroes may come into the scene after this manager woke.
  if (!malePlayer.target || !femalePlayer.target) PointCameraAtSteered();
  // The level opens on the steered hero, not on a pan from where the camera was put.
  if (auto* cam = vx::CameraFollow::Main()) cam->SnapToTarget();
  // What the level's end writes to is made now, so the win allocates nothing in its frames.
  AnalyticsService::MakeRoom(8);
  (void)lastWonGold.get();
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->SetLevelText();
  // Quick swaps overlap their flashes: two at once, made now rather than in play.
  if (PoolingManager::Exists()) PoolingManager::Instance()->Reserve(NamePrefabPool::ChangeCharacterVFX, 2);
}

void GameManager::Update() {
  if (vx::Engine::Current().input().GetButtonDown("Swap") && CanSwap()) Swap();
}

bool GameManager::CanSwap() const { return vx::Time::timeScale != 0 && !wined && !levelEnding_; }

void GameManager::OnDestroy() {
  if (!levelEnding_ || handedOver_) {
    // Left without a stored win (home from the pause page, a replay): home must not pay for it.
    if (!winStored_) {
      HomeFlags::Get().isWin = false;
      HomeFlags::Get().collectedWinGold = 0;
    }
    return;
  }
  // The game is closing inside the victory wait: the win and its coins are kept.
  int level = GameConfig::CurrentLevel();
  StoreWin(level);
  if (level <= MergeLevelMax()) GameConfig::SetCurrentLevel(level + 1);
  GameConfig::SetGold(GameConfig::Gold() + float(coinCollectOfLevel));
  HomeFlags::Get().collectedWinGold = 0;
  handedOver_ = true;
}

void GameManager::PointCameraAtSteered() {
  auto& e = vx::Engine::Current();
  auto reds = e.FindGameObjectsWithTag(Tags::Player);
  auto blues = e.FindGameObjectsWithTag(Tags::PlayerIce);
  malePlayer.target.Reset(reds.empty() ? nullptr : reds.front());
  femalePlayer.target.Reset(blues.empty() ? nullptr : blues.front());
  cameraFollowTarget = fire ? malePlayer.target : femalePlayer.target;
  if (auto* cam = vx::CameraFollow::Main()) cam->FollowOnly(cameraFollowTarget.Get());
  HeroController* f = FireHero();
  HeroController* i = IceHero();
  if (fire) {
    if (i && i->arrow) i->arrow->SetActive(false);
    TintMoveButtons(fireColorMove);
  } else {
    if (i && i->arrow) i->arrow->SetActive(true);
    if (f && f->arrow) f->arrow->SetActive(false);
    TintMoveButtons(iceColorMove);
  }
}

void GameManager::TintMoveButtons(const vx::Color& c) {
  for (auto& b : moveButtons)
    if (b)
      if (auto* img = b->GetComponent<vx::UIImage>()) img->color = c;
}

void GameManager::Swap() {
  Shot("PlayerSwap");
  SetFollowSmoothness(*this, 0.25f);
  bool wasFire = fire;
  fire = !fire;
  HeroController* from = wasFire ? FireHero() : IceHero();
  HeroController* to = wasFire ? IceHero() : FireHero();
  if (from) {
    if (from->arrow) from->arrow->SetActive(false);
    from->SetWithChangePlayer();
    from->SetMagnet(false);
  }
  TintMoveButtons(wasFire ? iceColorMove : fireColorMove);
  if (to) {
    if (to->arrow) to->arrow->SetActive(true);
    to->CheckMagnet();
  }
  if (to && PoolingManager::Exists()) {
    vx::Vec2 at = to->transform().position() + vx::Vec2{0, 0.5f};
    auto* pool = PoolingManager::Instance();
    if (vx::GameObject* fx = pool->GetVFX(NamePrefabPool::ChangeCharacterVFX, at, nullptr))
      pool->DisableObjectWithTime(fx, 1.f);
  }
  cameraFollowTarget = fire ? malePlayer.target : femalePlayer.target;
  if (to && !cameraFollowTarget) cameraFollowTarget.Reset(&to->gameObject());
  if (auto* cam = vx::CameraFollow::Main()) cam->FollowOnly(cameraFollowTarget.Get());
  // The swap button's look follows SwapPlayer.
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::SwapPlayer);
}

void GameManager::ResetSmoothTime() {
  if (!justChangetime) return;
  justChangetime = false;
  SetFollowSmoothness(*this, 0.2f);
}

void GameManager::CheckWin(int newSkinID) {
  if (redWin && blueWin) {
    if (newSkinID != 0) {
      GameConfig::SetNewSkinID(newSkinID);
      if (auto* cage = vx::Engine::Current().FindInterface<CageOpening>()) cage->SetCageOpenAnimation(newSkinID);
    }
    win = true;
  }
  if (win && !isCalWin) {
    wined = isCalWin = true;
    StartCoroutine(VictoryShow());
    Victory();
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::Victory);
  }
}

void GameManager::Victory() {
  if (levelEnding_) return;
  levelEnding_ = true;
  StartCoroutine(DelayVictory());
}

void GameManager::StoreWin(int level) {
  if (winStored_) return;
  winStored_ = true;
  AnalyticsService::LogEvent("Lv_Com" + std::to_string(level));
  if (GameConfig::GetlevelUnlock() < level) GameConfig::SetLevelUnLock(level);
}

vx::Routine GameManager::VictoryShow() {
  if (GameConfig::NewSkinID() != 0) co_await vx::WaitForSecondsRealtime(0.5f);
  HeroController* heroes[] = {FireHero(), IceHero()};
  for (auto* h : heroes)
    if (h) h->OpenDoorrr();
  auto& store = vx::SettingsStore::Current();
  store.SetInt(GameConfig::kKeyWin, store.GetInt(GameConfig::kKeyWin, 0) + 1);
  HomeFlags::Get().collectedWinGold = coinCollectOfLevel;
  lastWonGold = coinCollectOfLevel;
  int index = vx::Random::Range(0, 2);
  Shot(index == 0 ? "Win2Combine" : "Laugh");
  for (auto* h : heroes)
    if (h) h->SetWinAnimation(index, 0);
  co_await vx::WaitForSeconds(2.f);
  for (auto* h : {FireHero(), IceHero()})
    if (h && h->sang) h->sang->SetActive(false);
}

vx::Routine GameManager::DelayVictory() {
  co_await vx::WaitForSecondsRealtime(3.f);
  int level = GameConfig::CurrentLevel();
  StoreWin(level);
  vx::Ref<GameManager> self(this);
  if (level > MergeLevelMax()) {
    AfterInterIfDue([self] {
      CheckWordVictory();
      if (GameManager* gm = self.Get()) gm->handedOver_ = true;
      SceneMgr::LoadSceneHome();
      HomeFlags::Get().isWin = true;
    });
  } else {
    if (level == 1) AnalyticsService::TrackAttributionEvent(AttributionEventToken::lv1_completed);
    AfterInterIfDue([self, level] {
      CheckWordVictory();
      GameConfig::SetLevelUnLock(level);
      GameConfig::SetCurrentLevel(level + 1);
      if (GameManager* gm = self.Get(); gm && !gm->handedOver_) {
        GameConfig::SetGold(GameConfig::Gold() + float(gm->coinCollectOfLevel));
        // Paid: the HUD shows them once, inside the stored balance.
        gm->coinCollectOfLevel = 0;
        gm->handedOver_ = true;
      }
      SceneMgr::LoadScene(level + 1);
    });
  }
}

void GameManager::Die() {
  vx::Time::timeScale = 0;
  // The HUD shows the page with its banner; without it the page opens itself.
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ShowRevivePanel();
  else TimeRewardsHS::Open();
}

void GameManager::Revive() {
  if (auto* f = FireHero(); f && f->isDead) f->ReviveDelayWithAds();
  if (auto* i = IceHero(); i && i->isDead) i->ReviveDelayWithAds();
}

void GameManager::SelectTypeEnemyNormal() { EnemyNormal = vx::Random::Range(0, 2) == 0; }

void GameManager::SetTheme() {
  // The level scenes are "Level_<n>"; the number stands for the build index.
  const std::string& name = vx::Engine::Current().activeSceneName();
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  int index = i < name.size() ? std::stoi(name.substr(i)) : GameConfig::CurrentLevel();
  levelTheme = index <= 10 ? LevelTheme::Theme1
               : index <= 20 ? LevelTheme::Theme2
               : index <= 30 ? LevelTheme::Theme3
                             : LevelTheme::Theme4;
}

void GameManager::SetGameBG() {
  SetTheme();
  if (!gameBG) return;
  auto* sr = gameBG->GetComponent<vx::SpriteRenderer>();
  size_t t = size_t(levelTheme);
  if (!sr || t >= gameBGSprite.size()) return;
  sr->sprite = gameBGSprite[t];
  sr->size = {50, 50};
}
