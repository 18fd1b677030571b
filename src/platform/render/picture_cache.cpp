/*
 * Get loads an asset on its first request and remembers the outcome, good or bad. An SVG keeps its
 * source bytes and gains one texture per rounded size, while other formats have a single texture
 * for all sizes. The cache owns every texture, and a raster's pointer holds only until a Trim
 * drops it, so callers should ask again each frame with a frame number that does not run
 * backwards.
 */
#include "platform/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace vx {

namespace {
// Counted over all assets together, not for each one.
constexpr size_t kMaxRasters = 256;
constexpr long kUnusedFrames = 300;

bool EndsWithSvg(const std::string& s) {
  if (s.size() < 4) return false;
  std::string ext = s.substr(s.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".svg";
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

PictureCache::~PictureCache() {
  // Destroying an SDL renderer also frees its textures, so the cache must be destroyed before the
  // renderer.
  for (auto& [name, a] : assets_) {
    if (a.texture) SDL_DestroyTexture(a.texture);
    for (auto& r : a.rasters) SDL_DestroyTexture(r.texture);
  }
}

int PictureCache::QuantizeSide(int px) {
  px = std::clamp(px, 1, kMaxSide);
  if (px <= 64) return px;
  int pow2 = 64;
  while (pow2 * 2 <= px) pow2 *= 2;
  // For 300, pow2 is 256 and step 16, giving 304; sides from 289 to 304 share that raster.
  int step = pow2 / 16;  // about 6 % steps: sharp enough, and a tween reuses rasters
  return std::min(kMaxSide, (px + step - 1) / step * step);
}

size_t PictureCache::rasterCount() const { return rasters_; }

void PictureCache::Fail(const std::string& asset, Asset& a, const std::string& reason) {
  // The entry stays in the map, so Get returns early from then on and neither reads the file nor
  // logs again.
  a.failed = true;
  Log::Error("Picture '" + asset + "' couldn't be loaded from " + assetsDir_ + "/" + asset + ": " + reason);
}

bool PictureCache::Load(const std::string& asset, Asset& a) {
  std::string path = assetsDir_ + "/" + asset;
  if (EndsWithSvg(asset)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Fail(asset, a, "no such file");
      return false;
    }
    a.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (a.bytes.empty()) {
      Fail(asset, a, "the file is empty");
      return false;
    }
    a.svg = true;
    return true;
  }
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    Fail(asset, a, SDL_GetError());
    return false;
  }
  a.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!a.texture) {
    Fail(asset, a, SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(a.texture, SDL_ScaleModeLinear);
  return true;
}

SDL_Texture* PictureCache::Get(const std::string& asset, int pixelW, int pixelH, long frame) {
  auto it = assets_.find(asset);
  if (it == assets_.end()) {
    it = assets_.emplace(asset, Asset{}).first;
    // The result can be ignored, because a failure is recorded in the entry and tested just below.
    Load(asset, it->second);
  }
  Asset& a = it->second;
  if (a.failed) return nullptr;
  if (!a.svg) return a.texture;

  int w = QuantizeSide(pixelW), h = QuantizeSide(pixelH);
  for (auto& r : a.rasters)
    if (r.w == w && r.h == h) {
      r.lastUsed = frame;
      return r.texture;
    }
  // This stream reads a.bytes in place without copying, so the bytes must stay unchanged until it
  // is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(a.bytes.data(), int(a.bytes.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s || s->w <= 0 || s->h <= 0) {
    if (s) SDL_FreeSurface(s);
    // A picture that never rasterised is broken; one that did is only short of memory this time.
    if (a.rasters.empty()) Fail(asset, a, s ? "the picture is empty" : SDL_GetError());
    // Any earlier raster, though of another size, is better than drawing nothing.
    return a.rasters.empty() ? nullptr : a.rasters.front().texture;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!t) {
    if (a.rasters.empty()) Fail(asset, a, SDL_GetError());
    return a.rasters.empty() ? nullptr : a.rasters.front().texture;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Stamped with the current frame, so the Trim below can't destroy the texture about to be
  // returned.
  a.rasters.push_back({w, h, t, frame});
  ++rasters_;
  if (rasters_ > kMaxRasters) Trim(frame);
  return t;
}

void PictureCache::Trim(long frame) {
  // Over budget, drop everything not drawn this frame; otherwise only what has gone unused a while.
  long keepAfter = rasters_ > kMaxRasters ? frame - 1 : frame - kUnusedFrames;
  for (auto& [name, a] : assets_) {
    auto& rs = a.rasters;
    for (size_t i = 0; i < rs.size();) {
      if (rs[i].lastUsed <= keepAfter) {
        SDL_DestroyTexture(rs[i].texture);
        // The last raster fills the gap, and i stays put so that the moved one is checked too.
        rs[i] = rs.back();
        rs.pop_back();
        --rasters_;
      } else {
        ++i;
      }
    }
  }
}

}  // namespace vx
