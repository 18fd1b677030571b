#include "platform/services/remote_config_service.h"
#include "platform/json_limits.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine.h"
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
  nlohmann::json doc;
  if (std::string why; !ParseJson(text, doc, why)) {
    error = "not valid JSON (" + why + ")";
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

RemoteConfigService& RemoteConfigService::Instance() { return Engine::Current().State<RemoteConfigService>(); }

RemoteConfigService::RemoteConfigService() : queue_(MainThreadQueue::Shared()) {}

RemoteConfigService::~RemoteConfigService() {
  if (worker_.joinable()) worker_.join();
}

void RemoteConfigService::SetSource(std::string source) { source_ = std::move(source); }

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  queue_->Add([done = std::move(done)] { done(DependencyStatus::Available); });
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

bool RemoteConfigService::Complete(const std::string& src, bool read, const std::string& text, std::string& error) {
  std::map<std::string, std::string> values;
  bool ok = read && ParseRemoteDocument(text, src, values, error);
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
  return ok;
}

namespace {
void ReportFailure(const std::string& src, const std::string& error) {
  if (!src.empty()) Log::Warning("remote config " + src + ": " + error + "; remote records keep their defaults");
  else Log::Info("remote config: no source; remote records keep their defaults");
}
}  // namespace

void RemoteConfigService::FetchAsync(double, std::function<void(FetchTaskState)> done) {
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  std::string src = source_;
  if (IsHttp(src)) {
    // Only the network wait runs on the worker; the answer is read, logged and stored on the
    // main thread, where the log and the game live.
    worker_ = std::thread([this, src, timeout = httpTimeoutSeconds, queue = queue_, done = std::move(done)]() mutable {
      HttpResult r = HttpGet(src, timeout);
      queue->Add([this, src, r = std::move(r), done = std::move(done)]() mutable {
        bool ok = Complete(src, r.ok, r.body, r.error);
        if (!ok) ReportFailure(src, r.error);
        done(ok ? FetchTaskState::Completed : FetchTaskState::Faulted);
      });
    });
    return;
  }
  // No source, or a file: answered at once, delivered on the next drain.
  std::string text, error = src.empty() ? "no source" : "";
  bool read = false;
  if (!src.empty()) {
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
  bool ok = Complete(src, read, text, error);
  queue_->Add([ok, src, error, done = std::move(done)] {
    if (!ok) ReportFailure(src, error);
    done(ok ? FetchTaskState::Completed : FetchTaskState::Faulted);
  });
}

void RemoteConfigService::ActivateAsync() {
  queue_->Add([this] {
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

}  // namespace vx
