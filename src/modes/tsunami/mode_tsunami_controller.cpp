/*
 * Drives a run from its start to the revive. isPlayGame gates the per-frame work except the
 * reading of the jump button: a live frame turns a press into a jump for the leading hero,
 * advances the clock and drains power while a hero pushes. Power changes go through SetDataPower,
 * and either drained power or the last hero's death leads to PlayerDie, which stores the time and
 * calls up the revive page. AnimPlusPower shows each change and calls back when done, so the total
 * on screen catches up.
 */
#include "modes/tsunami/mode_tsunami_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/tsunami/flood_wall.h"
#include "modes/tsunami/maps_manager.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "modes/tsunami/tsunami_camera.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(ModeTsunamiController)
VX_REGISTER_COMPONENT(AnimPlusPower)

namespace {
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr) t->text = text;
}
}  // namespace

void ModeTsunamiController::Fields(vx::FieldVisitor& f) {
  f("numberPowerPlayer", numberPowerPlayer);
  f("playerTsunamis", playerTsunamis);
  f("timeDelayChangeSpeed", timeDelayChangeSpeed);
  f("timePlayerPush", timePlayerPush);
  f("animPlusPower", animPlusPower);
  f("txt_NumberPower", txt_NumberPower);
  f("txt_Time", txt_Time);
  f("camera", cameraObject);
}

void ModeTsunamiController::Awake() {
  if (!CheckInstance()) return;
  isPlayGame = false;
}

void ModeTsunamiController::OnDestroy() {
  // The flag outlives the scene; the next scene must not find a run live.
  if (instance.Get() == this) isPlayGame = false;
}

PlayerModeTsunami* ModeTsunamiController::Hero(int index) const {
  if (index < 0 || index >= HeroCount()) return nullptr;
  auto& r = playerTsunamis[size_t(index)];
  return r ? r->GetComponent<PlayerModeTsunami>() : nullptr;
}

TsunamiCamera* ModeTsunamiController::Camera() const {
  return cameraObject ? cameraObject->GetComponent<TsunamiCamera>() : nullptr;
}

void ModeTsunamiController::Start() {
  isPlayGame = false;
  MapsManager* maps = MapsManager::Exists() ? MapsManager::Instance() : nullptr;
  for (int i = 0; i < HeroCount(); ++i) {
    PlayerModeTsunami* h = Hero(i);
    if (!h) continue;
    if (maps && i < int(maps->posSpaw.size()) && maps->posSpaw[size_t(i)])
      h->transform().SetPosition(maps->posSpaw[size_t(i)]->transform().position());
    if (auto* cam = Camera()) cam->AddCameraTarget(&h->gameObject());
  }
  if (auto* cam = Camera()) cam->CenterOnTargets();
  if (auto* pop = animPlusPower ? animPlusPower->GetComponent<AnimPlusPower>() : nullptr) {
    vx::Ref<ModeTsunamiController> self(this);
    // The callback tests self when it runs, so a controller that is gone by then is skipped.
    pop->compledAnim.push_back([self] {
      if (self) self->ShowPower();
    });
  }
  ShowPower();
  ShowTime();
}

void ModeTsunamiController::ShowPower() { SetText(txt_NumberPower, FormatPower(numberPowerPlayer)); }

void ModeTsunamiController::ShowTime() {
  int s = int(std::floor(timePlayGame));
  // The text is rewritten only when the whole second changes; 125.7 s shows as 02:05.
  if (s == shownSeconds_) return;
  shownSeconds_ = s;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
  SetText(txt_Time, buf);
}

std::string ModeTsunamiController::FormatPower(int power) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", power);
  return buf;
}

void ModeTsunamiController::StartPlayerRun() {
  isPlayGame = true;
  startFrame_ = vx::Time::frameCount;
  for (int i = 0; i < HeroCount(); ++i)
    if (PlayerModeTsunami* h = Hero(i)) h->PlayerStart();
}

// Turns the held axis into a press on the frame it goes down. The result is kept per frame,
// because a second call in the same frame would otherwise find the button already held and report
// no press.
bool ModeTsunamiController::JumpPressed() {
  long frame = vx::Time::frameCount;
  if (frame != jumpFrame_) {
    jumpFrame_ = frame;
    bool held = vx::Engine::Current().input().GetAxis("Jump") >= 1;
    jumpPressed_ = held && !jumpHeld_;
    jumpHeld_ = held;
  }
  // The press that started the run is not a jump.
  return jumpPressed_ && frame != startFrame_;
}

PlayerModeTsunami* ModeTsunamiController::GetPlayerFirst() const {
  PlayerModeTsunami* best = nullptr;
  for (int i = 0; i < HeroCount(); ++i) {
    PlayerModeTsunami* h = Hero(i);
    if (h && (!best || h->transform().position().x > best->transform().position().x)) best = h;
  }
  return best;
}

// Stays 0 until timeDelayChangeSpeed has passed, then grows by 1 every 240 s. With a delay of 30,
// a clock of 150 gives 120 / 240 = 0.5.
float ModeTsunamiController::speedRatio() const { return std::max(0.f, (timePlayGame - timeDelayChangeSpeed) / 240.f); }

void ModeTsunamiController::Update() {
  // Read before the isPlayGame test, so a button held since before the run is known as held and
  // does not count as a new press.
  bool pressed = JumpPressed();
  if (!isPlayGame) return;
  if (pressed && !checkJump) {
    checkJump = true;
    player = GetPlayerFirst();
    if (player && player->CheckHasJump()) {
      listPosXJump.push_back(player->transform().position().x);
      player->jump = true;
      player->indexPosCheckJump += 1;
      CancelInvoke("SetCheckJump");
      Invoke("SetCheckJump", 0.2f, [this] { SetCheckJump(); });
    } else {
      if (player && player->CheckHasJumpIsPush()) listPosXJump.push_back(player->transform().position().x);
      // Left set, the lock would refuse every later press of this life.
      checkJump = false;
    }
  }
  timePlayGame += vx::Time::deltaTime;
  ShowTime();
  if (numberPlayerPush > 0 && timePlayerPush > 0) {
    timePlayerPush -= vx::Time::deltaTime;
    if (timePlayerPush <= 0) {
      // At speed ratio 0.5 the next point goes after 0.7 - 0.075 = 0.625 s.
      timePlayerPush = 0.7f - 0.15f * speedRatio();
      ReducingPower();
    }
  }
}

void ModeTsunamiController::FixedUpdate() {
  if (!isPlayGame) return;
  PlayerModeTsunami* h0 = Hero(0);
  PlayerModeTsunami* h1 = Hero(1);
  if (!h0 || !h1) return;
  // A gap of more than 1 unit makes the trailing hero run fast: at 12 and 10.5 the distance is 1.5
  // and h1 speeds up. Between -1 and 1 neither does.
  dis2Player = h0->transform().position().x - h1->transform().position().x;
  if (dis2Player > 1) {
    h1->SetRunFast(true);
    h0->SetRunFast(false);
  } else {
    h0->SetRunFast(dis2Player < -1);
    h1->SetRunFast(false);
  }
}

void ModeTsunamiController::SetDataPower(int value) {
  auto* pop = animPlusPower ? animPlusPower->GetComponent<AnimPlusPower>() : nullptr;
  // A pop-up still showing means the label lags behind the total, so it is brought up to date
  // before the new value is added. From 10, a +3 leaves 10 on screen; a +2 soon after first writes
  // 13, and the end of the pop-up writes 15.
  if (pop && pop->hasShowAim) ShowPower();
  numberPowerPlayer += value;
  if (numberPowerPlayer > GameConfig::TotalHighPower()) GameConfig::SetTotalHighPower(numberPowerPlayer);
  if (pop) pop->PlayAnimShow(value);
  else ShowPower();
}

void ModeTsunamiController::ReducingPower() {
  SetDataPower(-1);
  if (numberPowerPlayer <= 0) PlayerDie();
}

// Only the sign of the argument counts: negative means one hero stopped pushing, anything else
// that one began. The timer is set for the first pusher alone, so a second one joining does not
// delay the next loss.
void ModeTsunamiController::SetNumberPlayerPush(int numberPush) {
  if (numberPush < 0) {
    numberPlayerPush -= 1;
    return;
  }
  if (numberPlayerPush <= 0) {
    numberPlayerPush = 0;
    timePlayerPush = 1.f - 0.2f * speedRatio();
  }
  numberPlayerPush += 1;
}

// Must be called once per death, since it counts them. While another hero remains, half the power
// is lost, rounded down: 7 loses 3 and keeps 4, and 1 loses nothing.
void ModeTsunamiController::CheckPlayerDie(PlayerModeTsunami* hero) {
  numberPlayerDie += 1;
  if (numberPlayerDie >= HeroCount()) {
    PlayerDie();
    return;
  }
  if (auto* cam = Camera(); cam && hero) cam->RemoveCameraTarget(&hero->gameObject());
  int a = int(std::floor(float(numberPowerPlayer) * 0.5f));
  if (a > 0) SetDataPower(-a);
}

void ModeTsunamiController::PlayerDie() {
  if (!isPlayGame) return;
  // Cleared first, so a second call for the same game over returns above and the time is stored
  // once.
  isPlayGame = false;
  vx::Time::timeScale = 1;
  SetRank();
  Invoke("ShowRevivePanel", 1.5f, [this] { ShowRevivePanel(); });
}

// Reads times separated by semicolons, skipping empty entries and warning about those that are not
// wholly a number: "12.5;;x;7" gives 12.5 and 7.
std::vector<float> ModeTsunamiController::ParseRank(const std::string& stored) {
  std::vector<float> out;
  size_t start = 0;
  while (start <= stored.size()) {
    size_t end = stored.find(';', start);
    if (end == std::string::npos) end = stored.size();
    std::string entry = stored.substr(start, end - start);
    if (!entry.empty()) {
      char* stop = nullptr;
      float v = std::strtof(entry.c_str(), &stop);
      if (stop && *stop == '\0') out.push_back(v);
      else vx::Log::Warning("RankTsunami: \"" + entry + "\" is not a time; left out");
    }
    start = end + 1;
  }
  return out;
}

// Keeps the eight longest times, longest first. Adding 25 to "30.000;20.000;" gives
// "30.000;25.000;20.000;". A time shorter than eight stored ones drops off the end.
std::string ModeTsunamiController::MergeRank(const std::string& stored, float t) {
  auto text = [](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", double(v));
    return std::string(buf);
  };
  if (stored.empty()) return text(t) + ";";
  std::vector<float> list{t};
  for (float v : ParseRank(stored)) list.push_back(v);
  std::sort(list.begin(), list.end(), std::greater<float>());
  if (list.size() > 8) list.resize(8);
  std::string out;
  for (float v : list) out += text(v) + ";";
  return out;
}

void ModeTsunamiController::SetRank() { GameConfig::SetRankTsunami(MergeRank(GameConfig::RankTsunami(), timePlayGame)); }

void ModeTsunamiController::ShowRevivePanel() { GameTool::UIManager::Instance()->ShowPage("RevivePage"); }

void ModeTsunamiController::Revive() {
  // Only a finished run comes back, and only once for each game over.
  if (isPlayGame) return;
  GameTool::UIManager::Instance()->ShowPage("GamePage");
  // A revive within the 1.5 s delay would otherwise be followed by the revive page in the middle
  // of the run.
  CancelInvoke("ShowRevivePanel");
  numberPlayerDie = 0;
  listPosXJump.clear();
  TsunamiCamera* cam = Camera();
  if (cam) cam->RemoveAllCameraTargets();
  MapsManager* maps = MapsManager::Exists() ? MapsManager::Instance() : nullptr;
  // Comes before the heroes are placed, because it moves the start piece and the posSpaw positions
  // are read after it.
  if (maps) maps->ResetMap();
  for (int i = 0; i < HeroCount(); ++i) {
    PlayerModeTsunami* h = Hero(i);
    if (!h) continue;
    if (cam) cam->AddCameraTarget(&h->gameObject());
    if (maps && i < int(maps->posSpaw.size()) && maps->posSpaw[size_t(i)])
      h->transform().SetPosition(maps->posSpaw[size_t(i)]->transform().position());
    h->PlayerRevive();
  }
  if (cam) cam->CenterOnTargets();
  // ResetFlood measures from the camera's view, so it has to follow CenterOnTargets; earlier, the
  // water would start at the old view's edge.
  if (auto* flood = vx::Engine::Current().FindObjectOfType<FloodWall>()) flood->ResetFlood();
  checkJump = false;
  isPlayGame = true;
  startFrame_ = vx::Time::frameCount;
}

void ModeTsunamiController::ReplayGame() {
  vx::Time::timeScale = 1;
  SceneMgr::LoadSceneImmediate(SceneMgr::nameSceneTsunami);
}

// --- the power pop-up ---

std::string AnimPlusPower::ValueText(int value) {
  char buf[16];
  // A negative number brings its own sign, so only zero and above need the plus: 0 gives "+0" and
  // -3 gives "-3".
  std::snprintf(buf, sizeof buf, value >= 0 ? "+%d" : "%d", value);
  return buf;
}

void AnimPlusPower::PlayAnimShow(int value) {
  if (auto* t = txt_Value ? txt_Value->GetComponent<vx::UIText>() : nullptr) {
    t->text = ValueText(value);
    t->color = value >= 0 ? vx::Color::Rgb(76, 195, 90) : vx::Color::Rgb(232, 65, 44);
  }
  vx::GameObject* shown = txt_Value ? txt_Value.Get() : &gameObject();
  shown->SetActive(true);
  hasShowAim = true;
  vx::Tweens::Kill(shown->transform());
  shown->transform().SetLocalScale({0.5f, 0.5f});
  vx::Ref<AnimPlusPower> self(this);
  vx::Tweens::Scale(shown->transform(), 1.f, 0.25f).SetEase(vx::Ease::OutBack).SetUpdate(true);
  // A new value restarts the wait, so two quick changes share one ending and the callbacks run
  // once, after the later one.
  CancelInvoke("CallBackCompletedAnim");
  Invoke("CallBackCompletedAnim", showSeconds, [this] { CallBackCompletedAnim(); }, true);
}

void AnimPlusPower::CallBackCompletedAnim() {
  hasShowAim = false;
  if (txt_Value) txt_Value->SetActive(false);
  for (auto& fn : compledAnim) fn();
}
