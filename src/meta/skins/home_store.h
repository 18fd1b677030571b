// The store screen of the home scene (page "StorePage"): the premium purchases with their prices,
// and a restore button. It opens from the skin shop's premium offers, the top bar's coin and heart
// buttons, and on arrival when a level sent the player here for coins.
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"

class HomeStore : public vx::Component {
 public:
  VX_TYPE_NAME("HomeStore")
  vx::ObjectRef panel, closeButton, restoreButton, coinButton, heartButton;

  void Fields(vx::FieldVisitor& f) override {
    f("panel", panel);
    f("closeButton", closeButton);
    f("restoreButton", restoreButton);
    f("coinButton", coinButton);
    f("heartButton", heartButton);
  }
  void Awake() override;
  void Start() override;

  // Shows the store page of the loaded home scene.
  static void Open();
  void Close();
  void RestoreIAP();
};
