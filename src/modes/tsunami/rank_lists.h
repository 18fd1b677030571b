// The lists of the start and revive screens: the eight best times and the lifetime counters.
#pragma once
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"

class RanksList : public vx::Component {
 public:
  VX_TYPE_NAME("RanksList")
  std::vector<vx::ObjectRef> textRanks;

  void Fields(vx::FieldVisitor& f) override { f("textRanks", textRanks); }
  void OnEnable() override { Refresh(); }
  void Refresh();
  // 65.5 -> "01:05:50": minutes, seconds, then hundredths.
  static std::string FormatTime(float v);
};

class StatisticalList : public vx::Component {
 public:
  VX_TYPE_NAME("StatisticalList")
  vx::ObjectRef txtPerfect, txtKill, txtDestroy, txtHighPower;

  void Fields(vx::FieldVisitor& f) override {
    f("txtPerfect", txtPerfect);
    f("txtKill", txtKill);
    f("txtDestroy", txtDestroy);
    f("txtHighPower", txtHighPower);
  }
  void OnEnable() override { Refresh(); }
  void Refresh();
};
