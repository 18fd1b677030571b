#include "platform/engine.h"
#include "platform/log.h"

int main(int, char**) {
  vx::Engine engine;
  vx::Log::Info("vexlor");
  for (int i = 0; i < 10; ++i) engine.Tick(1.f / 60);
  return 0;
}
