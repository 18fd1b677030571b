// Coins of the flood run: they count only toward "perfect" groups, never toward currency.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

class ObjCoinController;

class CoinTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("CoinTsunami")
  bool hasCollect = false;
  ObjCoinController* coinController = nullptr;
  float collectSeconds = 0.25f;
  vx::ObjectRef face;   // the drawn coin, which bobs
  float bob = 0.08f;    // world units up and down

  void Fields(vx::FieldVisitor& f) override {
    f("face", face);
    f("bob", bob);
    f("collectSeconds", collectSeconds);
  }
  void OnEnable() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void HideCoin();
};

class ObjCoinController : public vx::Component {
 public:
  VX_TYPE_NAME("ObjCoinController")
  std::vector<vx::ObjectRef> coinTsunamis;
  vx::ObjectRef perfect;
  vx::ObjectRef rootStart;
  int numberCoinCollect = 0;

  void Fields(vx::FieldVisitor& f) override {
    f("coinTsunamis", coinTsunamis);
    f("perfect", perfect);
    f("rootStart", rootStart);
  }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckCollectCoin(vx::Vec2 posShowPerfect);
};
