#include "platform/wall_clock.h"

#include <optional>

#include "platform/clock.h"
#include "platform/engine.h"

namespace vx {
namespace {
struct WallPin {
  std::optional<std::time_t> start;
};
}  // namespace

std::time_t WallClock::Now() {
  if (Engine::HasCurrent())
    if (auto& pin = Engine::Current().State<WallPin>().start)
      return *pin + std::time_t(Engine::Current().clock().realtimeSinceStartup);
  return std::time(nullptr);
}
void WallClock::Pin(std::time_t start) { Engine::Current().State<WallPin>().start = start; }
void WallClock::Unpin() {
  if (Engine::HasCurrent()) Engine::Current().State<WallPin>().start.reset();
}
bool WallClock::pinned() { return Engine::HasCurrent() && Engine::Current().State<WallPin>().start.has_value(); }
}  // namespace vx
