// Completions of the outside services: worker threads post them here and the main thread runs
// them when it drains the queue (once a frame). Every engine has its own queue.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vx {

class MainThreadQueue {
 public:
  // Onto the running engine's queue (there must be one), from the main thread; a worker thread
  // posts with Add on the queue it was handed (Shared()).
  static void Post(std::function<void()> fn);
  // Runs everything posted so far, on the calling (main) thread. Returns how many ran; 0 without an engine.
  static int Drain();
  // The running engine's queue itself; call on the main thread.
  static std::shared_ptr<MainThreadQueue> Shared();

  // Safe from any thread.
  void Add(std::function<void()> fn);
  int RunAll();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace vx
