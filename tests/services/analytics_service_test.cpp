// The analytics facade: each operation sends its event shape to the service (analytics.jsonl) and
// writes its debug line; attribution tokens come from their configuration file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/log.h"
#include "services/analytics_service.h"
#include "services/services_fixture.h"

namespace {

// One table row: the test body runs send and then compares what reached the event file and the log
// with the other fields. The call is kept as a function so that it happens inside the test, after
// the fixture is set up, and not while the table is built.
struct Shape {
  const char* name;
  std::function<void()> send;
  std::vector<std::string> line;  // what the one line written holds; empty: nothing is written
  const char* debug;              // the debug line; nullptr: none
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside Shape. Without it a
// failing parameter would be printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// WithParamInterface adds just the parameter access. TestWithParam would bring in a second
// ::testing::Test base, because the fixture already has one.
class Analytics : public ServicesFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(Analytics, SendsItsShapeAndWritesItsDebugLine) {
  // The capture has to exist before send runs, or the debug line would be missed.
  vx::LogCapture log;
  const Shape& s = GetParam();
  s.send();
  auto lines = AnalyticsLines();
  if (s.line.empty()) {
    EXPECT_TRUE(lines.empty());
  } else {
    // A fatal check, because the loop below reads lines[0]. It also fails when one call writes two
    // events.
    ASSERT_EQ(lines.size(), 1u);
    // Parts are searched one by one, so a row may name only some members and their order in the
    // line does not matter.
    for (auto& part : s.line) EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0] << " lacks " << part;
  }
  if (s.debug) {
    EXPECT_TRUE(log.Has(s.debug));
  } else {
    EXPECT_EQ(log.Count(vx::LogLevel::Info, ""), 0);
  }
}

const Shape kShapes[] = {
    {"EventAlone", [] { AnalyticsService::LogEvent("Lv_Start3"); }, {R"("event":"Lv_Start3")"}, "Lv_Start3"},
    {"EventWithParameter", [] { AnalyticsService::LogEvent("revive_ads", "level_name", "3"); },
     {R"("event":"revive_ads")", R"("param":"level_name")", R"("value":"3")"},
     "Log Event: revive_ads- ParamName: level_name- ParamValue : 3"},
    {"ButtonClick", [] { AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::RequestRandom); },
     {R"("event":"ChannelFollow")", R"("param":"SkinShop")", R"("value":"RequestRandom")"},
     "ChanelFollow - ChannelID: SkinShop - ButtonID: RequestRandom"},
    {"LastButtonOfTheLastChannel",
     [] { AnalyticsService::ButtonClick(ChannelID::SpecialSkin, ButtonID::GetSwordInNewSword); },
     {R"("param":"SpecialSkin")", R"("value":"GetSwordInNewSword")"},
     "ChanelFollow - ChannelID: SpecialSkin - ButtonID: GetSwordInNewSword"},
    {"SkinTracking", [] { AnalyticsService::SkinTracking(SkinType::TrySkinPopup, 14); },
     {R"("event":"SkinTracking")", R"("param":"TrySkinPopup")", R"("value":"14")"},
     "SkinTracking:   SkinType:TrySkinPopup   idSkin:14"},
    {"WeaponTracking", [] { AnalyticsService::WeaponTracking(SkinType::GetProgress, 3); },
     {R"("event":"WeaponTracking")", R"("param":"GetProgress")", R"("value":"3")"},
     "WeaponTracking:   WeaponType:GetProgress   idWeapon:3"},
    {"RequestOnlyRemembers", [] { AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::MagnetGame); }, {},
     nullptr},
    {"ImpressionNamesTheRequestedPlacement",
     [] {
       // The impression call takes no placement, so it has to use the one from the request before
       // it. The request writes nothing by itself, which leaves exactly one line for the two
       // calls, with the value GetSwordInNewSword.
       AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::GetSwordInNewSword);
       AnalyticsService::RewardVideoImpression();
     },
     {R"("event":"RewardVideoAd")", R"("param":"Impression")", R"("value":"GetSwordInNewSword")"}, nullptr},
    {"Completed", [] { AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::X2Bonus); },
     {R"("event":"RewardVideoAd")", R"("param":"Completed")", R"("value":"X2Bonus")"}, nullptr},
    {"Cancel", [] { AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::SkipLevelArena); },
     {R"("param":"Cancel")", R"("value":"SkipLevelArena")"}, nullptr},
    {"Attribution", [] { AnalyticsService::TrackAttributionEvent(AttributionEventToken::first_open); },
     {R"("attribution":"z9a1mt")"}, "z9a1mt"},
    {"AdsDisplaySendsNothing", [] { AnalyticsService::AdsDisplay(RewardID::Revive, ChannelID::RevivePopup); }, {},
     nullptr},
};

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Facade, Analytics, ::testing::ValuesIn(kShapes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnalyticsNames, EveryEnumerationValueHasItsName) {
  // Pinned on purpose: adding or removing a button id fails here until the number is brought in
  // line.
  EXPECT_EQ(kButtonIDCount, 59);
  EXPECT_STREQ(ButtonIDName(ButtonID::SpecialPack), "SpecialPack");
  EXPECT_STREQ(ButtonIDName(ButtonID::GetSwordInNewSword), "GetSwordInNewSword");
  for (int i = 0; i < kButtonIDCount; ++i) EXPECT_STRNE(ButtonIDName(ButtonID(i)), "") << i;
  // The bound is the last channel itself, hence <=. A channel appended after SpecialSkin has to
  // move it.
  for (int i = 0; i <= int(ChannelID::SpecialSkin); ++i) EXPECT_STRNE(ChannelIDName(ChannelID(i)), "") << i;
  for (int i = 0; i < kRewardIDCount; ++i) EXPECT_STRNE(RewardIDName(RewardID(i)), "") << i;
  EXPECT_STREQ(RewardIDName(RewardID::GetSwordInNewSword), "GetSwordInNewSword");
  EXPECT_STREQ(SkinTypeName(SkinType::GetProgress), "GetProgress");
}

// The shipped tokens, and an assets folder whose token file was changed or broken.
TEST(AttributionTokens, ComeFromTheirFileAndABadOneIsOneWarningAndNotSent) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path assets = fs::temp_directory_path() / ("vexlor_tokens_" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::create_directories(assets / "analytics");
  fs::copy_file(fs::path(VEXLOR_SOURCE_ASSETS) / "project.json", assets / "project.json");
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and
  // closed before the engine starts. It holds one good token, one that is ten characters long with
  // capitals and dashes, and one that is a number instead of text.
  std::ofstream(assets / "analytics" / "attribution.json")
      << R"({"first_open": "a1b2c3", "lv1_start": "TOO-LONG-1", "reward_click": 7})";
  {
    // The block ends this engine's life before the next one is built on other assets.
    vx::Engine engine({assets.string()});
    vx::Log::SetQuiet(true);
    vx::LogCapture log;
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::first_open);
    // Sent twice to show that the warning about a missing token is given once for an event.
    // inter_click below differs in that the file does not mention it at all.
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::lv1_start);
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::lv1_start);
    AnalyticsService::TrackAttributionEvent(AttributionEventToken::inter_click);
    // Of the four calls only first_open had a usable token, so a single attribution is recorded.
    EXPECT_EQ(vx::AnalyticsSink::SessionAttributions(), std::vector<std::string>{"a1b2c3"});
    std::string file = (assets / "analytics" / "attribution.json").string();
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, file + ": token 'lv1_start' is not six lower-case letters or digits"), 1);
    // reward_click is not sent in this block, yet its entry is reported: the check covers the
    // file's entries and not just the events in use.
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, file + ": token 'reward_click'"), 1);
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, file + ": no token for attribution event 'lv1_start'"), 1);  // once
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, file + ": no token for attribution event 'inter_click'"), 1);
  }
  {
    vx::Engine engine;  // the shipped file: every token is there and well formed
    vx::Log::SetQuiet(true);
    vx::LogCapture log;
    // These are the same token objects as in the first block, where lv1_start and inter_click had
    // no value. Six characters for both here show that values follow the current engine's file and
    // are not kept from the earlier one.
    for (const AttributionToken* t :
         {&AttributionEventToken::inter_click, &AttributionEventToken::inter_impression,
          &AttributionEventToken::reward_click, &AttributionEventToken::reward_completed,
          &AttributionEventToken::reward_impression, &AttributionEventToken::lv5_completed,
          &AttributionEventToken::lv10_completed, &AttributionEventToken::lv15_completed,
          &AttributionEventToken::lv20_completed, &AttributionEventToken::lv25_completed,
          &AttributionEventToken::lv30_completed, &AttributionEventToken::lv1_completed,
          &AttributionEventToken::lv1_start, &AttributionEventToken::first_open})
      EXPECT_EQ(t->value().size(), 6u) << t->name;
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, ""), 0);
  }
  fs::remove_all(assets);
}

}  // namespace
