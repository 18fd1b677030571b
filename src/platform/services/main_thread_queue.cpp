#include "platform/services/main_thread_queue.h"

#include <mutex>
#include <vector>

namespace vx {

namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Pending() {
  static std::vector<std::function<void()>> v;
  return v;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(Mutex());
  Pending().push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(Mutex());
    run.swap(Pending());
  }
  // Outside the lock: a completion may post the next one.
  for (auto& fn : run) fn();
  return int(run.size());
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(Mutex());
  Pending().clear();
}

}  // namespace vx
