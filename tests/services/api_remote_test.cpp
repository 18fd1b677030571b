/*
 * Runs the remote settings from source to live record: a test points the RemoteConfigService at a
 * file, a URL or nothing, builds an API whose scene defaults it may change, and runs frames until
 * the settings are applied. The checks then compare the live records with the fetched text, the
 * scene's defaults or the built-in ones, and count the warnings. The source has to be set before
 * the API is made. Tests that go through several cases in one body call TearDown and SetUp
 * themselves, so that each case starts afresh. The update dialog, store links, version numbers and
 * cohort events that depend on the API are covered as well.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/game_config.h"
#include "level_objects/enemies/cage.h"
#include "platform/services/url_opener.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "platform/wall_clock.h"
#include "services/dialog.h"
#include "services/remote_records.h"
#include "services_fixture.h"

namespace {

// A one-shot HTTP server on 127.0.0.1 that answers the first request with body.
class LoopbackServer {
 public:
  // The address is zeroed, so bind gets port 0 and the system picks a free one, which getsockname
  // reads back for Url(). Listening starts before the thread does, so a client that connects early
  // waits in the queue instead of being refused.
  explicit LoopbackServer(std::string body) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 1);
    // The thread keeps a pointer to this object, which therefore has to stay in place until the
    // destructor has joined it.
    thread_ = std::thread([this, body = std::move(body)] {
      int c = ::accept(fd_, nullptr, nullptr);
      // Reached when the destructor shuts the socket down although no request came.
      if (c < 0) return;
      char buf[2048];
      (void)::recv(c, buf, sizeof buf, 0);
      // There is no Content-Length, so in HTTP/1.0 the close that follows the send marks the end
      // of the body.
      std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + body;
      (void)::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(c);
    });
  }
  // The order matters: shutdown wakes a thread still waiting in accept, join waits for it, and
  // only then is the descriptor closed. Joining first could wait forever when no request was made.
  ~LoopbackServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote.json"; }

 private:
  int fd_;
  int port_ = 0;
  std::thread thread_;
};

// A port on which nobody listens.
int ClosedPort() {
  // Binding to port 0 and closing again yields a number that was free a moment ago. The socket is
  // not put into listening state, so a connection to that port is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A record travels as JSON text inside a JSON string, so its quotes and line breaks need escaping:
// {"a": 1} becomes "{\"a\": 1}" with the outer quotes included.
std::string Quote(const std::string& json) { return nlohmann::json(json).dump(); }

}  // namespace

using RemoteSettings = ServicesFixture;

TEST_F(RemoteSettings, WithoutSourceEveryRecordEqualsItsSceneDefaultAndAdsStart) {
  API* api = MakeApi([](API& a) {
    a.gameRemoteDF.MagnetTime = 45;
    a.levelRemoteDF.MergeLevelMax = 7;
    a.AndroidApiInfor.InterstitialInterval = 90;
    a.bannerConfigDF.useBanner = true;
  });
  // Before the apply step the live records are the scene's.
  EXPECT_EQ(api->gameRemote.MagnetTime, 45);
  // Spoils the live value, so that the 45 checked below can come only from the apply step.
  api->gameRemote.MagnetTime = 1;
  RunUntilApplied(api);
  EXPECT_EQ(api->gameRemote.MagnetTime, 45);
  EXPECT_EQ(api->levelRemote.MergeLevelMax, 7);
  EXPECT_EQ(api->ApiInfor.InterstitialInterval, 90);
  EXPECT_TRUE(api->bannerConfig.useBanner);
  EXPECT_EQ(api->levelConfig.ListLevel.size(), 50u);
  EXPECT_TRUE(api->mediationManager->initialized);
}

TEST_F(RemoteSettings, FetchedRecordReplacesLiveOneAndMissingMembersTakeBuiltInDefaults) {
  // The line break inside the first record shows that whitespace in the inner text does no harm.
  // Quote escapes it, which keeps the outer document valid.
  std::string doc = "{\"game_remote\": " + Quote("{\"MagnetTime\": 30,\r\n \"UseFreeSpin\": false}") +
                    ", \"level_config_v117\": " + Quote("{\"ListLevel\": [5, 4, 3]}") + "}";
  vx::RemoteConfigService::Instance().SetSource(WriteFile("remote.json", doc));
  bool fetchedHookRan = false;
  API::OnFetchCompleted().push_back([&] { fetchedHookRan = true; });
  // 99 differs from the built-in 1500, so the check below can tell which default filled the gap.
  API* api = MakeApi([](API& a) { a.gameRemoteDF.RequestCoinCount = 99; });
  RunUntilApplied(api);
  EXPECT_TRUE(fetchedHookRan);
  EXPECT_EQ(api->gameRemote.MagnetTime, 30);
  EXPECT_FALSE(api->gameRemote.UseFreeSpin);
  // A member the text lacks takes the record's built-in default, not the scene's.
  EXPECT_EQ(api->gameRemote.RequestCoinCount, 1500);
  EXPECT_EQ(api->levelConfig.ListLevel, (std::vector<int>{5, 4, 3}));
}

// With no source set, GetValue answers from the registered defaults. They include the key added by
// the hook as well as the API's own record, which is stored as JSON text and so begins with a
// brace.
TEST_F(RemoteSettings, OnSetDefaultKeysAreRegisteredAndReadable) {
  API::OnSetDefault().push_back([](std::map<std::string, std::string>& m) { m["moregame_android"] = "[1]"; });
  API* api = MakeApi();
  RunUntilApplied(api);
  EXPECT_EQ(vx::RemoteConfigService::Instance().GetValue("moregame_android"), "[1]");
  EXPECT_EQ(vx::RemoteConfigService::Instance().GetValue(api->ApiInforKey()).front(), '{');
}

struct BadSource {
  const char* name;
  std::string document;    // written to a file; "" means the file is missing
  int warningsNaming;      // warnings that contain `names`
  const char* names;
};

class RemoteSettingsBadSource : public ServicesFixture, public ::testing::WithParamInterface<BadSource> {};

TEST_P(RemoteSettingsBadSource, KeepsDefaultsWarnsOnceAndPlaysOn) {
  const BadSource& c = GetParam();
  std::string path = c.document.empty() ? (dir / "missing.json").string() : WriteFile("remote.json", c.document);
  vx::RemoteConfigService::Instance().SetSource(path);
  vx::LogCapture log;
  // 45 is not the built-in value of 90, so finding it afterwards proves that the scene's default
  // survived the bad source.
  API* api = MakeApi([](API& a) { a.gameRemoteDF.MagnetTime = 45; });
  RunUntilApplied(api);
  EXPECT_EQ(api->gameRemote.MagnetTime, 45);
  EXPECT_EQ(api->levelRemote.MinCoinShowDouble, 1000);
  std::string needle = c.names;
  // The path is known only at run time, so the table holds a placeholder for it.
  if (needle == "<file>") needle = path;
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, needle), c.warningsNaming) << c.name;
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  EXPECT_TRUE(api->mediationManager->initialized);
}

// The first three rows spoil the whole document, and the warning names the file. The other four
// leave the document readable but spoil one record, and the warning names its key.
INSTANTIATE_TEST_SUITE_P(
    BadRemote, RemoteSettingsBadSource,
    ::testing::Values(
        BadSource{"missing_file", "", 1, "<file>"},
        BadSource{"malformed_document", "{\"game_remote\": ", 1, "<file>"},
        BadSource{"document_not_an_object", "[1, 2]", 1, "<file>"},
        BadSource{"record_not_json", "{\"game_remote\": \"{MagnetTime: 3\"}", 1, "'game_remote'"},
        BadSource{"record_not_an_object", "{\"game_remote\": \"[90]\"}", 1, "'game_remote'"},
        BadSource{"record_empty", "{\"game_remote\": \"\"}", 1, "'game_remote'"},
        BadSource{"value_not_a_string", "{\"game_remote\": {\"MagnetTime\": 3}}", 1, "'game_remote'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Members are judged one by one. One bad element rejects the whole list, 2.5 is not cut down to 2
// for an integer, and the number 1 does not count as true. LevelShowInter, in the same record as
// two bad members, still becomes 5.
TEST_F(RemoteSettings, MemberOfWrongTypeKeepsItsDefaultOthersApply) {
  std::string doc = "{\"game_remote\": " +
                    Quote("{\"MagnetTime\": \"long\", \"RandomCostList\": [1, \"x\"], \"LevelShowInter\": 5}") +
                    ", \"level_remote\": " + Quote("{\"MergeLevelMax\": 2.5, \"AlwaysRevivePopup\": 1}") + "}";
  vx::RemoteConfigService::Instance().SetSource(WriteFile("remote.json", doc));
  vx::LogCapture log;
  API* api = MakeApi();
  RunUntilApplied(api);
  EXPECT_EQ(api->gameRemote.MagnetTime, 90);
  EXPECT_EQ(api->gameRemote.RandomCostList, GameRemote{}.RandomCostList);
  EXPECT_EQ(api->gameRemote.LevelShowInter, 5);
  EXPECT_EQ(api->levelRemote.MergeLevelMax, 0);
  EXPECT_FALSE(api->levelRemote.AlwaysRevivePopup);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "'MagnetTime'"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "'RandomCostList'"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "'MergeLevelMax'"), 1);
}

TEST_F(RemoteSettings, RescueSkinListReplacesOnlyFromFiveEntries) {
  // The lists have four and six entries, one on each side of the limit of five.
  for (auto [list, expectCall] : {std::pair{"[7, 6, 5, 4]", false}, std::pair{"[7, 6, 5, 4, 3, 2]", true}}) {
    // GoogleTest calls this pair once around the whole test, so the loop repeats it to keep the
    // first list's state out of the second case.
    TearDown();
    SetUp();
    vx::RemoteConfigService::Instance().SetSource(
        WriteFile("remote.json", "{\"game_remote\": " + Quote(std::string("{\"RescueSkinList\": ") + list + "}") + "}"));
    vx::LogCapture log;
    API* api = MakeApi();
    RunUntilApplied(api);
    // The shipped rescue level 4 frees the list's first skin.
    GameConfig::SetCurrentLevel(4);
    ASSERT_TRUE(engine->LoadSceneNow("Level_4"));
    engine->Tick(1.f / 60);
    ASSERT_TRUE(Cage::Exists());
    // 7 is the head of the fetched list, while 1 shows that the short list left the shipped one in
    // place.
    EXPECT_EQ(Cage::Instance()->skinID, expectCall ? 7 : 1) << list;
    if (expectCall) {
      EXPECT_EQ(GameConfig::skinRescueDefaults(), (std::vector<int>{7, 6, 5, 4, 3, 2}));
      EXPECT_TRUE(log.Has("Add: 2"));
    }
  }
}

TEST_F(RemoteSettings, UpdatePromptOnlyForANewerVersionAndYesOpensTheStorePage) {
  // 117 equals the installed version set below and must not prompt; 118 is the first that does.
  for (int remote : {117, 118}) {
    TearDown();
    SetUp();
    std::string infor = "{\"versionCode\": " + std::to_string(remote) +
                        ", \"whatNewVersion\": \"New levels!\", \"BundleId\": \"com.vexlor.game\"}";
    vx::RemoteConfigService::Instance().SetSource(WriteFile("remote.json", "{\"vexlorapiInfor_android\": " + Quote(infor) + "}"));
    API* api = MakeApi([](API& a) { a.androidVersionCode = 117; });
    RunUntilApplied(api);
    // The shipped dialog template, made on first use.
    Dialog* dialog = engine->FindObjectOfType<Dialog>(true);
    if (remote == 117) {
      // Both outcomes are fine here: the dialog was not created at all, or it exists but is
      // closed.
      EXPECT_TRUE(!dialog || !dialog->isOpen());
      continue;
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isOpen());
    // The label may sit on a child of the referenced object. A missing one yields an empty text,
    // so the comparison fails without a null access.
    auto text = [&](const vx::ObjectRef& o) {
      auto* t = o->GetComponentInChildren<vx::UIText>(true);
      return t ? t->text : std::string();
    };
    EXPECT_TRUE(dialog->root->activeInHierarchy());
    EXPECT_EQ(text(dialog->titleText), "UPDATE");
    EXPECT_EQ(text(dialog->messageText), "New levels!");
    EXPECT_EQ(text(dialog->noButton), "NO");
    EXPECT_EQ(text(dialog->yesButton), "YES");
    dialog->yesButton->GetComponent<vx::UIButton>()->Click();
    dialog->yesButton->GetComponent<vx::UIButton>()->Click();  // a second tap of a closed dialog does nothing
    EXPECT_FALSE(dialog->root->activeInHierarchy());
    // One entry after two clicks: the second one opened nothing.
    EXPECT_EQ(vx::UrlOpener::Opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.vexlor.game"});
  }
}

// The argument may be a bare id or the full store link, and both give the same result. The link's
// prefix counts only at the very start, characters such as & and = that would add to the query are
// refused, and a refusal is an empty string.
TEST_F(RemoteSettings, StoreUrlTakesOnlyAPlainApplicationId) {
  EXPECT_EQ(API::StoreUrl("com.a.b"), "https://play.google.com/store/apps/details?id=com.a.b");
  EXPECT_EQ(API::StoreUrl("https://play.google.com/store/apps/details?id=com.a.b"),
            "https://play.google.com/store/apps/details?id=com.a.b");
  EXPECT_EQ(API::StoreUrl("evil.example/x?https://play.google.com/store/apps/details?id=a"), "");
  EXPECT_EQ(API::StoreUrl("com.a&b=c"), "");
  EXPECT_EQ(API::StoreUrl(""), "");
}

// The last part counts once, the one before it ten times, the next a hundred times. So 1.0.12 is
// 12 + 0 + 100 = 112, and 2.10 is 10 + 20 = 30. Parts above 9 run into the next weight, so
// different versions can share a number.
TEST_F(RemoteSettings, VersionNumberWeighsPartsFromTheLast) {
  EXPECT_EQ(API::VersionNumberOf("1.2.3"), 123);
  EXPECT_EQ(API::VersionNumberOf("1.0.12"), 112);
  EXPECT_EQ(API::VersionNumberOf("2.10"), 30);
  EXPECT_EQ(API::VersionNumberOf("7"), 7);
  API::appVersion = "2.10";
  EXPECT_EQ(API::GetVersionNumber(), 30);
  API::appVersion = "9.9";
  // Computed afresh, 9.9 would be 9 + 90 = 99.
  EXPECT_EQ(API::GetVersionNumber(), 30);  // cached
}

TEST_F(RemoteSettings, CohortDayIsSentOnFirstStartAndOncePerNewDayOfTheSameVersion) {
  const std::time_t day0 = 1700000000;
  std::time_t clock = day0;
  // A restart: a new engine on the same settings file and analytics folder.
  const std::string data = (dir / "data").string();
  // The old engine is destroyed before the new one is built. The clock, settings store and sink
  // folder are then set again, and sVersionNumber goes back to -1 because the cached number would
  // otherwise outlive the restart and hide a changed appVersion.
  auto startGame = [&] {
    engine.reset();
    engine = std::make_unique<vx::Engine>();
    vx::Log::SetQuiet(true);
    vx::WallClock::Pin(clock);
    vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(data));
    vx::AnalyticsSink::SetDataDir(dir.string());
    API::sVersionNumber = -1;
    API* api = MakeApi();
    RunUntilApplied(api);
  };
  vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(data));
  // Stored before the first start, because the cohort event carries the current level as its
  // value.
  vx::SettingsStore::Current().SetInt("CurrentLevel", 4);
  startGame();
  EXPECT_EQ(CountLines("\"param\":\"d0\""), 1);
  EXPECT_EQ(CountLines("\"value\":\"4\""), 1);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("StartVersion"), 117);
  clock = day0 + 3600;  // same day
  startGame();
  EXPECT_EQ(CountLines("cohort_day"), 1);
  // Three days and a minute after the first start gives d3. The game is started twice on that day,
  // and the second start must add no line.
  clock = day0 + 3 * 86400 + 60;
  startGame();
  startGame();
  EXPECT_EQ(CountLines("\"param\":\"d3\""), 1);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("PlayedDay"), 3);
  clock = day0 + 5 * 86400;
  // 1.1.8 weighs 8 + 10 + 100 = 118, which is not the stored start version 117. The fifth day
  // therefore sends nothing, and the total stays at two: d0 and d3.
  API::appVersion = "1.1.8";
  startGame();
  EXPECT_EQ(CountLines("cohort_day"), 2);
  // The pinned time is global and would otherwise carry over into later tests.
  vx::WallClock::Unpin();
}

TEST_F(RemoteSettings, HttpSourceIsFetchedOffTheMainThread) {
  // The fetched 250 differs from the default of 1000, so it can only have come over the socket.
  LoopbackServer server("{\"level_remote\": " + Quote("{\"MinCoinShowDouble\": 250}") + "}");
  vx::RemoteConfigService::Instance().SetSource(server.Url());
  API* api = MakeApi();
  RunUntilApplied(api);
  EXPECT_EQ(api->levelRemote.MinCoinShowDouble, 250);
}

TEST_F(RemoteSettings, UnreachableAddressKeepsDefaultsAndFramesGoOn) {
  std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/r.json";
  vx::RemoteConfigService::Instance().SetSource(url);
  vx::LogCapture log;
  API* api = MakeApi([](API& a) { a.levelRemoteDF.MinCoinShowDouble = 333; });
  RunUntilApplied(api);
  EXPECT_EQ(api->levelRemote.MinCoinShowDouble, 333);
  // The failed fetch is reported once and names the address, while the scene's 333 stays live.
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, url), 1);
  EXPECT_TRUE(log.Has("Tag Talvero log Fetch encountered an error."));
  EXPECT_TRUE(log.Has("Tag Talvero log Fetch failed for unknown reason"));
}

TEST_F(RemoteSettings, RecordsRoundTripThroughTheirJson) {
  ApiInfor a;
  // The quote inside the id checks that text is escaped on the way out and restored on the way in.
  // 0.5 has an exact binary form, so the floats can be compared for equality.
  a.BannerId = "b\"1";
  a.TimeLoading = 0.5f;
  a.KeyWords = {"x", "y"};
  ApiInfor back;
  std::string error;
  ASSERT_TRUE(RemoteJson::FromJson(RemoteJson::ToJson(a), back, "k", error));
  EXPECT_EQ(back.BannerId, "b\"1");
  EXPECT_EQ(back.TimeLoading, 0.5f);
  EXPECT_EQ(back.KeyWords, a.KeyWords);
  EXPECT_EQ(back.listTypeSpin, a.listTypeSpin);
}

TEST_F(RemoteSettings, ANumberOutsideItsRangeKeepsItsDefaultWithOneWarningNamingIt) {
  struct Row {
    const char* name;
    std::string key, member, value;
    std::function<void(API&)> check;
  };
  // Each value has the right type but lies outside what its member accepts. 51, for example, is
  // one more than the 50 levels of the default list, so MergeLevelMax stays at 0.
  const Row rows[] = {
      {"loading cover of a billion seconds", "vexlorapiInfor_android", "TimeLoading", "1e9",
       [](API& a) { EXPECT_EQ(a.ApiInfor.TimeLoading, 2.f); }},
      {"negative interstitial spacing", "vexlorapiInfor_android", "InterstitialInterval", "-5",
       [](API& a) { EXPECT_EQ(a.ApiInfor.InterstitialInterval, 60); }},
      {"interstitial gate past the campaign", "game_remote", "LevelShowInter", "1000000000",
       [](API& a) { EXPECT_EQ(a.gameRemote.LevelShowInter, 2.f); }},
      {"negative magnet time", "game_remote", "MagnetTime", "-1", [](API& a) { EXPECT_EQ(a.gameRemote.MagnetTime, 90.f); }},
      {"a level list naming level 0", "level_config_v117", "ListLevel", "[5, 0, 3]",
       [](API& a) { EXPECT_EQ(a.levelConfig.ListLevel.size(), 50u); }},
      {"a negative price in the list", "game_remote", "RandomCostList", "[20000, -1]",
       [](API& a) { EXPECT_EQ(a.gameRemote.RandomCostList.front(), 20000); }},
      {"merge past the campaign", "level_remote", "MergeLevelMax", "51", [](API& a) { EXPECT_EQ(a.levelRemote.MergeLevelMax, 0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    // The good member beside it still applies.
    std::string record = "{\"" + row.member + "\": " + row.value + ", \"" +
                         (row.key == "level_remote" ? "MinCoinShowDouble\": 250}" : "NumTryLoad\": 1}");
    vx::RemoteConfigService::Instance().SetSource(WriteFile("remote.json", "{\"" + row.key + "\": " + Quote(record) + "}"));
    vx::LogCapture log;
    API* api = MakeApi();
    RunUntilApplied(api);
    row.check(*api);
    // The total is checked as well as the named warning, so a second complaint about the
    // neighbouring member would fail the row.
    EXPECT_EQ(log.Count(vx::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, "'" + row.key + "': member '" + row.member + "' is outside"), 1);
    if (row.key == "level_remote") {
      EXPECT_EQ(api->levelRemote.MinCoinShowDouble, 250);
    }
  }
}

TEST_F(RemoteSettings, RemoteTextReachesTheLogWithItsControlCharactersEscaped) {
  // The value of a key is text: here with a terminal escape and a line break after the record.
  std::string value = "{\"versionCode\": 5}\x1b[2J\r\nEVIL";
  vx::RemoteConfigService::Instance().SetSource(WriteFile("remote.json", "{\"vexlorapiInfor_android\": " + Quote(value) + "}"));
  vx::LogCapture log;
  API* api = MakeApi();
  RunUntilApplied(api);
  EXPECT_EQ(api->ApiInfor.versionCode, 0);  // not a record: the default stays
  bool seen = false;
  for (const vx::LogLine& l : log.Lines()) {
    // The cast matters where char is signed: bytes above 0x7f would be negative there and be taken
    // for control characters.
    for (char c : l.text) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << l.text;
    // The doubled backslashes search for the visible characters \x1b and \n, not for the control
    // codes. The carriage return and line feed together show up as one \n.
    seen |= l.text.find("{\"versionCode\": 5}\\x1b[2J\\nEVIL") != std::string::npos;
  }
  EXPECT_TRUE(seen);
}

TEST_F(RemoteSettings, AHugeFileSourceIsRefusedAndDefaultsStay) {
  // A device that never ends, and a plain file one byte over the cap.
  for (std::string source : {std::string("/dev/zero"), std::string("big.json")}) {
    SCOPED_TRACE(source);
    TearDown();
    SetUp();
    // The file is all blanks and one byte over the limit, so the warning has to be about size and
    // not about content. The device reports no end, so there the read itself has to stop at the
    // limit.
    if (source != "/dev/zero") source = WriteFile("big.json", std::string(vx::RemoteConfigService::kMaxBytes + 1, ' '));
    vx::RemoteConfigService::Instance().SetSource(source);
    vx::LogCapture log;
    API* api = MakeApi([](API& a) { a.levelRemoteDF.MinCoinShowDouble = 333; });
    RunUntilApplied(api);
    EXPECT_EQ(api->levelRemote.MinCoinShowDouble, 333);
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, "larger than 1048576 bytes"), 1);
  }
}
