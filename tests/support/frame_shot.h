// What the player sees: a frame drawn off screen, written as a PNG and read back into pixels.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace vxtest {

struct Rgba {
  int r, g, b, a;
};

// A PNG read back into plain pixels.
class Shot {
 public:
  explicit Shot(const std::string& png) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return;
    s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
  }
  ~Shot() {
    if (s_) SDL_FreeSurface(s_);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return s_ != nullptr; }
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Rgba At(int x, int y) const {
    Uint32 p = static_cast<const Uint32*>(s_->pixels)[size_t(y) * size_t(s_->pitch / 4) + size_t(x)];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24)};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

}  // namespace vxtest
