/*
 * Loads string settings from a file or an http address and serves them by key. A fetch reads on a
 * detached worker, then queues a completion that parses the text into fetched_; ActivateAsync
 * copies that into active_, which GetValue consults before the defaults. Callbacks and activation
 * therefore take effect only when the main-thread queue is drained.
 */
#include "platform/services/remote_config_service.h"
#include "platform/json_limits.h"

#include <ctime>
#include <chrono>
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
// True only when the prefix is at position 0; every other non-empty source is opened as a file
// path.
bool IsHttp(const std::string& s) { return s.rfind("http://", 0) == 0; }
}  // namespace

// Adds to out without clearing it. {"a":"1","b":2} stores a, logs a warning for b and still
// returns true; only bad JSON or a non-object top level fails, leaving out untouched.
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

// The queue is taken here and kept because Shared() needs the running engine and the main thread,
// while the worker needs a queue it can post to by itself.
RemoteConfigService::RemoteConfigService() : queue_(MainThreadQueue::Shared()) {}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::SetSource(std::string source) { source_ = std::move(source); }

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Posted rather than called directly, so done runs in a later drain and not inside this call.
  queue_->Add([done = std::move(done)] { done(DependencyStatus::Available); });
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

// Parses before taking the lock, so readers wait only for the swap. On failure fetched_ and
// fetchTime keep what the last successful fetch stored. When read is false, the text is ignored
// and error keeps the reader's message.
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

namespace {
// The source file, capped like an http answer: a huge file (or a device) must not eat the memory.
bool ReadCapped(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  // One byte over the limit is requested to tell a full file from an oversized one: with a limit
  // of 10, a 10-byte file yields 10 and passes, a longer one yields 11 and is refused.
  text.resize(maxBytes + 1);
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  // Reaching the end of a shorter file sets eofbit and failbit but not badbit, so only a real read
  // error ends here.
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  if (text.size() > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    text.clear();
    return false;
  }
  return true;
}
}  // namespace

void RemoteConfigService::FetchAsync(double, std::function<void(FetchTaskState)> done) {
  {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  std::string src = source_;
  if (src.empty()) {
    // The status becomes Failure right away, but the report and done still go through the queue,
    // as with a real fetch.
    std::string error = "no source";
    bool ok = Complete(src, false, "", error);
    queue_->Add([ok, src, error, done = std::move(done)] {
      if (!ok) ReportFailure(src, error);
      done(ok ? FetchTaskState::Completed : FetchTaskState::Faulted);
    });
    return;
  }
  // Only the reading runs on the worker; the answer is parsed, logged and stored on the main
  // thread, where the log and the game live. Nobody joins the worker: quitting while it waits on
  // the network must not wait with it.
  auto job = std::make_shared<Job>();
  // A later fetch replaces job_, so WaitForFetch and fetchRunning follow the newest one; the
  // worker keeps its own job alive through its copy.
  job_ = job;
  std::weak_ptr<int> alive = alive_;
  // The worker uses only the values captured here, timeout included; this is passed along for the
  // queued completion and not dereferenced on the worker.
  std::thread([this, src, alive, job, timeout = httpTimeoutSeconds, queue = queue_, done = std::move(done)]() mutable {
    bool read = false;
    std::string text, error;
    if (IsHttp(src)) {
      HttpResult r = HttpGet(src, timeout, kMaxBytes);
      read = r.ok;
      text = std::move(r.body);
      error = std::move(r.error);
    } else {
      read = ReadCapped(src, kMaxBytes, text, error);
    }
    queue->Add([this, alive, src, read, text = std::move(text), error = std::move(error), done = std::move(done)]() mutable {
      // If the service was destroyed before the drain, this must not be touched; the result is
      // dropped and done is not called.
      if (alive.expired()) return;
      bool ok = Complete(src, read, text, error);
      if (!ok) ReportFailure(src, error);
      done(ok ? FetchTaskState::Completed : FetchTaskState::Faulted);
    });
    {
      // Set after the completion is queued, so a successful wait followed by a drain is sure to
      // run it. Holding the mutex keeps a waiter from missing the change.
      std::lock_guard lock(job->mutex);
      job->done = true;
    }
    job->cv.notify_all();
  }).detach();
}

// Returns true when the reading has ended, well or badly, or none was started, and false on
// timeout. The values are not stored until the queue is drained.
bool RemoteConfigService::WaitForFetch(float seconds) {
  std::shared_ptr<Job> job = job_;
  if (!job) return true;
  std::unique_lock lock(job->mutex);
  return job->cv.wait_for(lock, std::chrono::duration<float>(seconds), [&] { return job->done; });
}

bool RemoteConfigService::fetchRunning() const {
  std::shared_ptr<Job> job = job_;
  if (!job) return false;
  std::lock_guard lock(job->mutex);
  return !job->done;
}

void RemoteConfigService::ActivateAsync() {
  queue_->Add([this] {
    std::lock_guard lock(mutex_);
    // Replaces the whole map, so a key missing from the newest fetch falls back to its default.
    active_ = fetched_;
  });
}

ConfigInfo RemoteConfigService::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

std::string RemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // An active value wins even when it is an empty string; the default applies only when the key is
  // absent.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

}  // namespace vx
