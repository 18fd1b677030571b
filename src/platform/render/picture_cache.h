// Pictures from assets/ as textures: an .svg is rasterised at the pixel size it is drawn at (sizes
// are rounded into steps, so a scaling popup does not rasterise every frame); other formats load once.
#pragma once
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace vx {

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, std::string assetsDir);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The texture for an asset drawn at pixelW x pixelH; nullptr when the picture can't be had
  // (the first failure of each asset is logged, later calls stay quiet).
  SDL_Texture* Get(const std::string& asset, int pixelW, int pixelH, long frame);
  // Drops rasters that have not been drawn for a while.
  void Trim(long frame);
  size_t rasterCount() const;

  // Largest side a picture is rasterised at.
  static constexpr int kMaxSide = 4096;
  // Rounds a pixel size up to its cache step.
  static int QuantizeSide(int px);

 private:
  struct Raster {
    int w, h;
    SDL_Texture* texture;
    long lastUsed;
  };
  struct Asset {
    bool failed = false;
    bool svg = false;
    std::vector<unsigned char> bytes;  // the SVG source, parsed again for each new size
    SDL_Texture* texture = nullptr;     // non-SVG pictures
    std::vector<Raster> rasters;
  };
  bool Load(const std::string& asset, Asset& a);
  void Fail(const std::string& asset, Asset& a, const std::string& reason);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  std::map<std::string, Asset, std::less<>> assets_;
  size_t rasters_ = 0;
};

}  // namespace vx
