#include "services/dialog.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(Dialog)

namespace {
void SetText(const vx::ObjectRef& o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->GetComponent<vx::UIText>()) t->text = text;
  else if (auto* child = o->GetComponentInChildren<vx::UIText>(true)) child->text = text;
}
}  // namespace

void Dialog::Awake() {
  if (!CheckInstance()) return;
  if (!wired_) {
    wired_ = true;
    if (auto* b = yesButton ? yesButton->GetComponent<vx::UIButton>() : nullptr) b->AddListener([this] { Yes(); });
    if (auto* b = noButton ? noButton->GetComponent<vx::UIButton>() : nullptr) b->AddListener([this] { No(); });
  }
  if (root && !open_) root->SetActive(false);
}

void Dialog::Open(const std::string& title, const std::string& message, const std::string& no, const std::string& yes,
                  std::function<void()> okAction, std::function<void()> cancelAction) {
  SetText(titleText, title);
  SetText(messageText, message);
  SetText(noButton, no);
  SetText(yesButton, yes);
  ok_ = std::move(okAction);
  cancel_ = std::move(cancelAction);
  open_ = true;
  if (root) root->SetActive(true);
  // The keys answer the question, not the screen below; the pointer stays with the buttons.
  vx::Engine::Current().input().Hold(this, false);
}

void Dialog::Close() {
  open_ = false;
  vx::Engine::Current().input().Release(this);
  if (root) root->SetActive(false);
}

void Dialog::Yes() {
  if (!open_) return;
  auto fn = std::move(ok_);
  ok_ = cancel_ = nullptr;
  Close();
  if (fn) fn();
}

void Dialog::No() {
  if (!open_) return;
  auto fn = std::move(cancel_);
  ok_ = cancel_ = nullptr;
  Close();
  if (fn) fn();
}

void Dialog::OnDestroy() { vx::Engine::Current().input().Release(this); }

void Dialog::Update() {
  if (!open_) return;
  auto& in = vx::Engine::Current().input();
  auto down = [&](const char* b) { return in.HeldBy(this) ? in.HeldButtonDown(b) : in.GetButtonDown(b); };
  if (down("Submit")) Yes();
  else if (down("Back")) No();
}
