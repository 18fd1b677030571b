// Completions of the outside services: worker threads post them here and the main thread runs
// them when it drains the queue (once a frame).
#pragma once
#include <functional>

namespace vx {

class MainThreadQueue {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs everything posted so far, on the calling (main) thread. Returns how many ran.
  static int Drain();
  static void Clear();
};

}  // namespace vx
