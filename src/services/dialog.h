// The two-button modal dialog (the update prompt and other questions): title, message, a no and a
// yes button, drawn over everything on a dimmed backdrop; while open nothing below takes a key or
// a pointer. Made from the "Dialog" template the first
// time it is asked for, and kept across scenes.
#pragma once
#include <functional>
#include <string>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"

class Dialog : public SingletonResource<Dialog> {
 public:
  VX_TYPE_NAME("Dialog")
  vx::ObjectRef root;                    // shown while open
  vx::ObjectRef titleText, messageText;  // UIText
  vx::ObjectRef noButton, yesButton;     // UIButton, each with a UIText child for its label

  void Fields(vx::FieldVisitor& f) override {
    f("root", root);
    f("titleText", titleText);
    f("messageText", messageText);
    f("noButton", noButton);
    f("yesButton", yesButton);
  }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Opens the dialog; each action runs once, when its button (or Submit / Back) closes it.
  void Open(const std::string& title, const std::string& message, const std::string& no, const std::string& yes,
            std::function<void()> okAction, std::function<void()> cancelAction);
  bool isOpen() const { return open_; }
  void Yes();
  void No();

 private:
  void Close();
  std::function<void()> ok_, cancel_;
  bool open_ = false;
  bool wired_ = false;
  long openedFrame_ = -1;
};
