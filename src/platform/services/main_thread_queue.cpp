/*
 * Hands callbacks to the thread that drains them: Add appends under the mutex, and RunAll takes
 * the whole batch and runs it in posting order.
 */
#include "platform/services/main_thread_queue.h"

#include "platform/engine.h"

namespace vx {

namespace {
struct QueueSlot {
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
};
}  // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::Shared() { return Engine::Current().State<QueueSlot>().queue; }

void MainThreadQueue::Post(std::function<void()> fn) { Engine::Current().State<QueueSlot>().queue->Add(std::move(fn)); }
int MainThreadQueue::Drain() { return Engine::HasCurrent() ? Engine::Current().State<QueueSlot>().queue->RunAll() : 0; }

void MainThreadQueue::Add(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

int MainThreadQueue::RunAll() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    // The swap empties pending_, so a callback posted by a running one waits for the next call
    // rather than extending this loop.
    run.swap(pending_);
  }
  // Outside the lock: a completion may post the next one.
  for (auto& fn : run) fn();
  return int(run.size());
}

}  // namespace vx
