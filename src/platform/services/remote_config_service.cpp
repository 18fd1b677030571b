#include "platform/services/remote_config_service.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "platform/services/http_get.h"
#include "platform/services/main_thread_queue.h"
#include "platform/wall_clock.h"

namespace vx {

namespace {
std::string NowText() {
  std::time_t t = WallClock::Now();
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}
bool IsHttp(const std::string& s) { return s.rfind("http://", 0) == 0; }
}  // namespace

bool ParseRemoteDocument(const std::string& text, const std::string& sourceName,
                         std::map<std::string, std::string>& out, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object of key to string value";
    return false;
  }
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      Log::Warning("remote config " + sourceName + ": key '" + key + "' is not a string value; ignored");
      continue;
    }
    out[key] = value.get<std::string>();
  }
  return true;
}

RemoteConfigService& RemoteConfigService::Instance() {
  static RemoteConfigService service;
  return service;
}

RemoteConfigService::~RemoteConfigService() {
  if (worker_.joinable()) worker_.join();
}

void RemoteConfigService::SetSource(std::string source) { source_ = std::move(source); }

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  MainThreadQueue::Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

void RemoteConfigService::Finish(std::map<std::string, std::string> values, bool ok, std::string error,
                                 std::function<void(FetchTaskState)> done) {
  {
    std::lock_guard lock(mutex_);
    if (ok) {
      fetched_ = std::move(values);
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      info_.fetchTime = NowText();
    } else {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
    }
  }
  MainThreadQueue::Post([ok, error = std::move(error), src = source_, done = std::move(done)] {
    if (!ok && !src.empty()) Log::Warning("remote config " + src + ": " + error + "; remote records keep their defaults");
    if (!ok && src.empty()) Log::Info("remote config: no source; remote records keep their defaults");
    done(ok ? FetchTaskState::Completed : FetchTaskState::Faulted);
  });
}

void RemoteConfigService::FetchAsync(double, std::function<void(FetchTaskState)> done) {
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  std::string src = source_;
  if (src.empty()) {
    Finish({}, false, "no source", std::move(done));
    return;
  }
  auto work = [this, src, done = std::move(done)]() mutable {
    std::string text, error;
    bool read = false;
    if (IsHttp(src)) {
      HttpResult r = HttpGet(src, httpTimeoutSeconds);
      read = r.ok;
      text = std::move(r.body);
      error = r.error;
    } else {
      std::ifstream in(src, std::ios::binary);
      if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
        read = true;
      } else {
        error = "cannot be read";
      }
    }
    std::map<std::string, std::string> values;
    bool ok = read && ParseRemoteDocument(text, src, values, error);
    Finish(std::move(values), ok, std::move(error), std::move(done));
  };
  // Network waits stay off the main thread; a file is read at once.
  if (IsHttp(src)) worker_ = std::thread(std::move(work));
  else work();
}

void RemoteConfigService::ActivateAsync() {
  MainThreadQueue::Post([this] {
    std::lock_guard lock(mutex_);
    active_ = fetched_;
  });
}

ConfigInfo RemoteConfigService::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

std::string RemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

void RemoteConfigService::Reset() {
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  defaults_.clear();
  fetched_.clear();
  active_.clear();
  info_ = {};
  source_.clear();
}

}  // namespace vx
