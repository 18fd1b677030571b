// The program's store option: scripted answers play the shipped store session, a bad one stops
// the program with one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/program_run.h"

namespace {

TEST(StoreProgram, AScriptedDoubleDeliveryOfTheVipGrantsItOnceAndABadAnswerStopsTheProgram) {
  vxtest::TempDir data;
  auto r = vxtest::Vexlor("--headless --scene Home --store twice --input " + std::string(VEXLOR_SOURCE_ASSETS) +
                          "/../docs/sessions/store_vip.jsonl --frames 120 --report --data-dir " + data.path.string());
  ASSERT_EQ(r.status, 0) << r.err;
  auto report = nlohmann::json::parse(r.out);
  EXPECT_EQ(report["errors"], 0);
  EXPECT_EQ(report["store"]["Gold"], 100000.0);
  EXPECT_EQ(report["store"]["IsRemoveAds"], 1);
  // Transactions are counted by key, so a second grant stored under the same key would not show
  // here. That is why the gold total is compared exactly and the IAP events are counted too.
  int transactions = 0;
  for (auto& [key, value] : report["store"].items())
    if (key.rfind("IAPTransaction_", 0) == 0) {
      ++transactions;
      EXPECT_EQ(value, "com.vexlor.subscription");
    }
  EXPECT_EQ(transactions, 1);
  // The comparison yields 0 or 1 for each analytics entry, so only entries that are exactly "IAP"
  // add to the sum.
  int iap = 0;
  for (auto& e : report["analytics"]) iap += e == "IAP";
  EXPECT_EQ(iap, 1);

  // The expected message quotes "maybe", the second answer, so the whole list has to be checked
  // and not just its first entry.
  auto bad = vxtest::Vexlor("--headless --scene Home --store bought,maybe --frames 2 --data-dir " + data.path.string());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("option --store: store script: unknown answer \"maybe\""), std::string::npos) << bad.err;
}

}  // namespace
