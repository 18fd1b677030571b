// Short notices ("Video Ads are unavailable at the moment") shown over everything for a moment.
#pragma once
#include <functional>
#include <string>

#include "core/singleton.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

class ToastMgr : public SingletonComponent<ToastMgr> {
 public:
  VX_TYPE_NAME("ToastMgr")
  float duration = 2.f;  // real seconds a notice stays

  void Fields(vx::FieldVisitor& f) override { f("duration", duration); }
  void Awake() override;
  // Shows the notice; callBack (if any) runs when it goes away. A new notice replaces the old one.
  void Show(const std::string& message, std::function<void()> callBack = nullptr);
  void Update() override;

  const std::string& message() const { return message_; }
  bool showing() const { return showing_; }

 private:
  std::string message_;
  std::function<void()> callBack_;
  float hideAt_ = 0;
  bool showing_ = false;
};

class ToastView : public vx::Renderer {
 public:
  VX_TYPE_NAME("ToastView")
  ToastView() { screenSpace = true; }
  void Awake() override;
  void Draw(vx::Canvas& canvas) override;
};
