/*
 * Shows one question at a time and routes its answer to a stored callback. Open fills the texts,
 * keeps both callbacks and pushes a modal on the input; a button press or key goes to Yes or No,
 * which closes the dialog and then runs the matching callback.
 */
#include "services/dialog.h"

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(Dialog)

namespace {
// Uses a text on the object itself first and a child's text otherwise; an unset reference or an
// object with neither is skipped.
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
  // An Open that came before Awake keeps its root visible.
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
  openedFrame_ = vx::Time::frameCount;
  if (root) root->SetActive(true);
  // Nothing under the dialog answers until it is closed; its own buttons still take pointers.
  vx::Engine::Current().input().PushModal(this, root ? root.Get() : &gameObject());
}

void Dialog::Close() {
  open_ = false;
  if (root) root->SetActive(false);
  vx::Engine::Current().input().PopModal(this);
}

// A dialog destroyed while open would otherwise leave its modal on the input.
void Dialog::OnDestroy() { vx::Engine::Current().input().PopModal(this); }

void Dialog::Yes() {
  if (!open_) return;
  // The callback is taken out and the dialog closed before it runs, so it may call Open for a
  // follow-up question without that one being wiped or closed.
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

void Dialog::Update() {
  // The key that opened the dialog (a Submit on a focused button) does not answer it too.
  if (!open_ || vx::Time::frameCount == openedFrame_) return;
  auto& in = vx::Engine::Current().input();
  if (in.GetButtonDownFor(this, "Submit")) Yes();
  else if (in.GetButtonDownFor(this, "Back") || in.GetButtonDownFor(this, "Pause")) No();
}
