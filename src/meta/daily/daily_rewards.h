// The seven-day daily reward: one claim per calendar day, each day's gift plain or doubled for a
// video. Due-ness compares calendar dates, so 31 December and 1 January are two days like any.
#pragma once
#include <string>
#include <vector>

#include "services/rewarded_gate.h"
#include "platform/fields.h"
#include "platform/registry.h"

class DailyRewards : public vx::Component {
 public:
  VX_TYPE_NAME("DailyRewards")
  std::vector<vx::ObjectRef> listDay;  // seven DayOfReward tiles
  vx::ObjectRef btnClaim, btnClaimX2, btnClaimSkin, noticeText;

  void Fields(vx::FieldVisitor& f) override {
    f("listDay", listDay);
    f("btnClaim", btnClaim);
    f("btnClaimX2", btnClaimX2);
    f("btnClaimSkin", btnClaimSkin);
    f("noticeText", noticeText);
  }
  void Awake() override;
  void OnEnable() override;

  // A claim can be made now.
  static bool Claimable();
  void Claim();
  void ClaimX2();
  // Pays the day's gift (day is the Day value, 0 to 6).
  static std::string Grant(int day, bool doubled);

 private:
  void AfterGrant(const std::string& notice);
  void Close();
  RewardedGate gate_;
  bool claimed_ = false;
};

// One day's tile.
class DayOfReward : public vx::Component {
 public:
  VX_TYPE_NAME("DayOfReward")
  int idDay = 0;
  void Fields(vx::FieldVisitor& f) override { f("idDay", idDay); }
  // 0 claimed, 1 claimable, 2 not yet.
  void Show(int state);
};
