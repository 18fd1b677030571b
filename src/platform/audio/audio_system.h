// Audio output. (placeholder: the audio layer replaces this)
#pragma once

namespace vx {
class AudioSystem {
 public:
  explicit AudioSystem(bool headless) : headless_(headless) {}

 private:
  bool headless_;
};
}  // namespace vx
