// The local stand-in for the remote-settings service. Its source is one JSON object of key to
// string value (at most kMaxBytes), read from a file or fetched from an http:// address, either way
// on a worker thread that nobody waits for at exit. Every completion is delivered through
// MainThreadQueue. Each engine has its own service.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <condition_variable>
#include <thread>

namespace vx {

class MainThreadQueue;

enum class DependencyStatus { Available, UnavailableOther };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
// How the fetch task itself ended.
enum class FetchTaskState { Completed, Faulted, Canceled };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::string throttledEndTime;  // local date and time as text
  std::string fetchTime;         // local date and time as text
};

class RemoteConfigService {
 public:
  // The running engine's service (there must be one).
  static RemoteConfigService& Instance();
  RemoteConfigService();
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;

  // A file path, an http:// address, or empty for none.
  void SetSource(std::string source);
  const std::string& source() const { return source_; }
  float httpTimeoutSeconds = 3.f;
  static constexpr size_t kMaxBytes = 1 << 20;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void SetDefaultsAsync(std::map<std::string, std::string> defaults);
  // Reads the source; done runs on the main thread.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskState)> done);
  // Blocks until the last fetch's answer is waiting in the main-thread queue, at most seconds of
  // wall time; true when it is (or no fetch runs).
  bool WaitForFetch(float seconds);
  bool fetchRunning() const;
  // The fetched values take effect on the main thread's next drain.
  void ActivateAsync();
  ConfigInfo Info() const;
  // The activated value, else the registered default, else "".
  std::string GetValue(const std::string& key) const;

 private:
  // Parses what was read and stores it (main thread); true when it took, else error says why.
  bool Complete(const std::string& source, bool read, const std::string& text, std::string& error);

  std::string source_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> defaults_, fetched_, active_;
  ConfigInfo info_;
  std::shared_ptr<MainThreadQueue> queue_;  // outlives the engine's frames while a worker answers
  // The last fetch's worker: it marks done when its answer is queued. Shared, so a worker still
  // waiting on the network when the game quits touches nothing that went away.
  struct Job {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  std::shared_ptr<Job> job_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // completions check it before they run
};

// Parses the source document: one object of key to string value. Values that are not strings
// are skipped with a warning naming the key; a malformed document yields false and the reason.
bool ParseRemoteDocument(const std::string& text, const std::string& sourceName,
                         std::map<std::string, std::string>& out, std::string& error);

}  // namespace vx
