#include "modes/word/spelled_word.h"

#include <cctype>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "core/tags.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/physics/collider2d.h"
#include "platform/render/text_renderer.h"
#include "platform/tween.h"
#include "platform/ui/ui_panel_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(WordData)
VX_REGISTER_COMPONENT(PickUpWordManager)

namespace {
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
void SetUIText(const vx::ObjectRef& r, const std::string& s) {
  if (vx::GameObject* o = r.Get())
    if (auto* t = o->GetComponent<vx::UIText>()) t->text = s;
}
void Animate(const vx::ObjectRef& r, const std::string& clip) {
  vx::GameObject* o = r.Get();
  if (!o) return;
  if (clip == PickUpWordManager::Open) o->SetActive(true);
  auto* clips = o->GetComponent<vx::UIPanelClips>();
  // Only a close has something to do at its end; the others pass no handler to store.
  if (clip != PickUpWordManager::Close) {
    if (clips) clips->Play(clip);
    return;
  }
  // The end runs only while the clips on o do (their tween goes with them), so o itself is
  // enough to hold, and a handler that small is stored without an allocation.
  auto done = [o] {
    if (o->IsAlive()) o->SetActive(false);
  };
  if (clips) clips->Play(clip, done);
  else done();
}
}  // namespace

// --- the pickup ---

void WordData::Start() { Refresh(); }

void WordData::Refresh() {
  if (taken) return;
  std::string word = PickUpWordManager::CurrentWord();
  int k = GameConfig::KeyInWordOpened();
  if (word.empty() || k < 0 || k >= int(word.size())) {
    // Every word is spelled: nothing left to give.
    gameObject().SetActive(false);
    return;
  }
  chuoi = std::string(1, char(std::toupper(static_cast<unsigned char>(word[size_t(k)]))));
  if (vx::GameObject* o = label.Get())
    if (auto* t = o->GetComponent<vx::TextRenderer>()) t->text = chuoi;
}

void WordData::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag != Tags::Player && tag != Tags::PlayerIce) return;
  // Both heroes at once give one letter.
  if (taken) return;
  taken = true;
  GameTool::AudioManager::Instance()->Shot("HeartCollect");
  PickUpWordManager::Instance()->StartShowEff(transform().position());
  gameObject().SetActive(false);
}

// --- the banner ---

std::string PickUpWordManager::CurrentWord() {
  int i = GameConfig::ChuoiOpened();
  if (i < 0 || i >= int(GameConfig::ListWord.size())) return "";
  return GameConfig::ListWord[size_t(i)];
}

void PickUpWordManager::Awake() {
  if (!CheckInstance()) return;
  if (vx::GameObject* o = textAnimator.Get()) o->SetActive(false);
}

void PickUpWordManager::Start() {
  // One flying letter per letter of the level, made now rather than when it is picked up.
  size_t letters = vx::Engine::Current().FindObjectsOfType<WordData>(true).size();
  while (letterEffects_.size() < letters)
    if (!MakeLetterEffect()) break;
}

vx::GameObject* PickUpWordManager::MakeLetterEffect() {
  std::string tmpl = PoolingManager::Exists() ? PoolingManager::Instance()->txtEffect : "Pool/TxtEffect";
  vx::GameObject* copy = vx::Engine::Current().Instantiate(tmpl, pos);
  if (!copy) return nullptr;
  copy->SetActive(false);
  letterEffects_.emplace_back(copy);
  return copy;
}

vx::GameObject* PickUpWordManager::TakeLetterEffect() {
  for (auto& ref : letterEffects_)
    if (vx::GameObject* o = ref.Get(); o && !o->activeSelf()) return o;
  return MakeLetterEffect();
}

void PickUpWordManager::StartShowEff(vx::Vec2 startPos) {
  pos = startPos;
  // The banner opens on the word as it stands; the new letter lands on it a moment later.
  std::string word = CurrentWord();
  int k = GameConfig::KeyInWordOpened();
  if (!word.empty() && k >= 0 && k <= int(word.size())) {
    SetUIText(txtConntent, Upper(word));
    SetUIText(txtColected, Upper(word.substr(0, size_t(k))));
  }
  Animate(textAnimator, Open);
  CancelInvoke("ShowWordCollect");
  CancelInvoke("OnAnimEnd");
  Invoke("ShowWordCollect", 0.4f, [this] { ShowWordCollect(); });
}

vx::Vec2 PickUpWordManager::LetterWorldPos(int k) const {
  vx::GameObject* o = txtConntent.Get();
  if (!o) return pos;
  auto* t = o->GetComponent<vx::UIText>();
  vx::UIArea area = vx::UIRect::AreaOf(*o);
  float size = t ? t->fontSize * vx::UIRect::ScaleOf(*o).y : 40.f;
  float advance = size * charAdvance;
  float textWidth = advance * float(chuoi.size());
  // The banner's text is centred: letter k sits k advances right of the text's left end.
  vx::Vec2 ref{area.Center().x - textWidth / 2 + advance * (float(k) + 0.5f), area.Center().y};
  auto& r = vx::Engine::Current().render();
  return r.ScreenToWorld(r.ReferenceToWindow(ref));
}

void PickUpWordManager::ShowWordCollect() {
  int k = GameConfig::KeyInWordOpened();
  chuoi = CurrentWord();
  if (chuoi.empty() || k < 0 || k >= int(chuoi.size())) {
    OnAnimEnd();
    return;
  }
  chuoicollect = chuoi.substr(0, size_t(k));
  SetUIText(txtConntent, Upper(chuoi));
  SetUIText(txtColected, Upper(chuoicollect));
  // Kept at once: the letter is the player's even if the level is lost.
  int next = k + 1;
  if (next >= int(chuoi.size())) {
    GameConfig::SetKeyInWordOpened(0);
    GameConfig::SetChuoiOpened(GameConfig::ChuoiOpened() + 1);
    GameConfig::SetOpenNewWord(true);
  } else {
    GameConfig::SetKeyInWordOpened(next);
  }
  for (auto* other : vx::Engine::Current().FindObjectsOfType<WordData>()) other->Refresh();
  std::string letter(1, char(std::toupper(static_cast<unsigned char>(chuoi[size_t(k)]))));
  std::string shown = chuoi;
  auto gathered = [self = vx::Ref<PickUpWordManager>(this), shown, k] {
    PickUpWordManager* m = self.Get();
    if (!m) return;
    m->chuoicollect = shown.substr(0, size_t(k) + 1);
    SetUIText(m->txtColected, Upper(m->chuoicollect));
    m->Bounce();
    m->Invoke("OnAnimEnd", 2.f, [m] { m->OnAnimEnd(); });
  };
  vx::GameObject* copy = TakeLetterEffect();
  if (!copy) {
    gathered();
    return;
  }
  copy->transform().SetPosition(pos);
  copy->SetActive(true);
  if (auto* t = copy->GetComponent<vx::TextRenderer>()) t->text = letter;
  vx::Vec2 to = LetterWorldPos(k);
  vx::Ref<vx::GameObject> life(copy);
  vx::Tweens::Move(copy->transform(), to, 1.f).SetDelay(0.1f).SetEase(vx::Ease::InOutQuad).OnComplete([life, gathered] {
    if (vx::GameObject* c = life.Get()) c->SetActive(false);
    gathered();
  });
}

void PickUpWordManager::Bounce() {
  vx::GameObject* o = txtColected.Get();
  if (!o) return;
  vx::Transform& t = o->transform();
  vx::Tweens::Kill(t);
  t.SetLocalScale({1, 1});
  vx::Tweens::Scale(t, 1.15f, 0.12f).SetEase(vx::Ease::OutQuad).SetLoops(2, vx::LoopType::Yoyo);
}

void PickUpWordManager::OnAnimEnd() { Animate(textAnimator, Close); }
