// Confetti over the won banner: bright flakes that fall and spin for a few seconds, then stop.
#pragma once
#include "platform/registry.h"
#include "platform/ui/ui_graphic.h"

class ConfettiView : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("ConfettiView")
  ConfettiView() { raycastTarget = false; }
  int flakes = 90;
  float seconds = 3.5f;
  void Fields(vx::FieldVisitor& f) override {
    UIGraphic::Fields(f);
    f("flakes", flakes);
    f("seconds", seconds);
  }
  void OnEnable() override;
  void Draw(vx::Canvas& canvas) override;

 private:
  float startedAt_ = 0;
};
