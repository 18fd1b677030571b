/*
 * Fills the best times and the lifetime counters from GameConfig each time their lists are
 * enabled. Both lists only read the stored values, so a change made while one is showing appears
 * at its next Refresh.
 */
#include "modes/tsunami/rank_lists.h"

#include <cmath>
#include <cstdio>

#include "core/game_config.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(RanksList)
VX_REGISTER_COMPONENT(StatisticalList)

namespace {
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr) t->text = text;
}
}  // namespace

std::string RanksList::FormatTime(float v) {
  // For 125.25 the whole seconds are 125, which gives 2 minutes, 5 seconds and 25 hundredths:
  // "02:05:25".
  float s = std::floor(v);
  int m = int(std::floor(s / 60.f));
  // The stored text is decimal; a float of it may sit a hair under (16.05 -> 16.0499...).
  int hundredths = int(std::floor((v - s) * 100.f + 1e-3f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%d", m, int(s) - 60 * m, hundredths);
  return buf;
}

void RanksList::Refresh() {
  std::vector<float> ranks = ModeTsunamiController::ParseRank(GameConfig::RankTsunami());
  for (size_t i = 0; i < textRanks.size(); ++i) {
    vx::GameObject* label = textRanks[i].Get();
    if (!label) continue;
    vx::Transform* parent = label->transform().parent();
    // The label's parent is switched, so the whole row goes with it. With three stored times, rows
    // 0 to 2 show and the others hide.
    vx::GameObject* row = parent ? &parent->gameObject() : label;
    row->SetActive(i < ranks.size());
    if (i < ranks.size()) SetText(textRanks[i], FormatTime(ranks[i]));
  }
}

void StatisticalList::Refresh() {
  SetText(txtPerfect, std::to_string(GameConfig::TotalPerfect()));
  SetText(txtKill, std::to_string(GameConfig::TotalKill()));
  SetText(txtDestroy, std::to_string(GameConfig::TotalDestroy()));
  SetText(txtHighPower, std::to_string(GameConfig::TotalHighPower()));
}
