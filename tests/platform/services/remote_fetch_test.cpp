// The remote-settings source as the network and the disk give it: the http client's body end and
// addresses, and a file read that neither holds the frames nor the exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/http_get.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "support/loopback_http.h"
#include "support/test_world.h"

namespace {

TEST(HttpGet, ReadsTheBodyToItsEndWhereverTheServerStopsAndRefusesWhatItCannotTake) {
  const std::string doc = R"({"level_remote": "{}"})";
  struct Row {
    const char* name;
    vxtest::HttpServe serve;
    bool ok;
    std::string error;  // part of the error line when refused
  };
  const Row rows[] = {
      {"closed after the body", {doc}, true, ""},
      {"kept open after its Content-Length", {doc, false, true}, true, ""},
      {"an IPv6 literal in brackets", {doc, true}, true, ""},
      {"a declared length over the cap", {doc, false, false, "2000000"}, false, "larger than"},
      {"closed before its declared length", {doc, false, false, "500"}, false, "closed before the end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vxtest::LoopbackHttp server(row.serve);
    ASSERT_TRUE(server.ok());
    vx::HttpResult r = vx::HttpGet(server.Url(), 3.f);
    EXPECT_EQ(r.ok, row.ok) << r.error;
    if (row.ok) {
      EXPECT_EQ(r.body, doc);
    } else {
      EXPECT_NE(r.error.find(row.error), std::string::npos) << r.error;
    }
  }
}

TEST(HttpGet, AddressesItCannotUseAreRefusedBeforeAnyConnection) {
  for (const char* url : {"http://::1:8080/r.json", "http://[::1/r.json", "http://[::1]x/r.json", "http://host:80a/",
                          "https://example.org/", "http://ho st/"}) {
    SCOPED_TRACE(url);
    vx::HttpResult r = vx::HttpGet(url, 0.5f);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "not an http:// address");
  }
}

TEST(RemoteConfigSource, AFileThatNeverAnswersHoldsNeitherTheFramesNorTheExit) {
  vxtest::TempDir dir;
  std::string fifo = dir / "remote.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    vxtest::TestWorld world;
    auto& service = vx::RemoteConfigService::Instance();
    service.SetSource(fifo);
    std::optional<vx::FetchTaskState> answer;
    service.FetchAsync(0, [&](vx::FetchTaskState s) { answer = s; });
    // Nobody writes: the frames go on without an answer.
    for (int i = 0; i < 30; ++i) {
      world.Frames(1);
      vx::MainThreadQueue::Drain();
    }
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(service.fetchRunning());
    EXPECT_FALSE(service.WaitForFetch(0.05f));
  }  // the engine goes while the reader still waits; its destruction must not wait for it
  // Let the reader go: it finds the end of the file and leaves quietly.
  int w = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(w, 0);
  ::close(w);
}

TEST(RemoteConfigSource, TheSameDocumentArrivesTheSameFromAFileAndOverHttp) {
  const std::string doc = R"({"level_remote": "{\"MinCoinShowDouble\": 250}"})";
  vxtest::TempDir dir;
  std::string file = dir / "remote.json";
  std::ofstream(file) << doc;
  vxtest::LoopbackHttp server({doc, false, false, "", 300});
  for (const std::string& source : {file, server.Url()}) {
    SCOPED_TRACE(source);
    vxtest::TestWorld world;
    auto& service = vx::RemoteConfigService::Instance();
    service.SetSource(source);
    std::optional<vx::FetchTaskState> answer;
    service.FetchAsync(0, [&](vx::FetchTaskState s) { answer = s; });
    ASSERT_TRUE(service.WaitForFetch(3.f));
    vx::MainThreadQueue::Drain();
    ASSERT_EQ(answer, std::optional<vx::FetchTaskState>(vx::FetchTaskState::Completed));
    service.ActivateAsync();
    vx::MainThreadQueue::Drain();
    EXPECT_EQ(service.GetValue("level_remote"), R"({"MinCoinShowDouble": 250})");
  }
}

}  // namespace
