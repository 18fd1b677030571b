// Drawing: the window or off-screen target, the main camera, and every renderer drawn back to front.
// One drawing path serves the window and headless runs, so a screenshot shows what a player sees.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vx {

class Engine;
class Renderer;
class Camera;
class SdlCanvas;
class SpriteMask;

class RenderSystem {
 public:
  // The interface is laid out on this resolution and scaled to fit the window.
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;
  static constexpr float kDefaultOrthographicSize = 5.6f;

  explicit RenderSystem(Engine& e);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // A resizable window (initialises SDL's video); false with the SDL error logged.
  bool OpenWindow(const std::string& title, int w, int h);
  // Desktop fullscreen and back (F11).
  void ToggleFullscreen();
  // A software renderer over a w x h surface; needs no video subsystem.
  bool OpenOffscreen(int w, int h);
  bool isOpen() const { return sdl_ != nullptr; }
  bool isWindowed() const { return window_ != nullptr; }

  // Clears, draws the world through the main camera, then the interface, and presents in a window.
  void DrawFrame();
  // Writes the last drawn frame as a PNG; false (logged) when nothing is open or the write fails.
  bool SaveScreenshot(const std::string& pngPath);

  // Window pixels (origin top left) to world units through the main camera, and back.
  Vec2 ScreenToWorld(Vec2 windowPx) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // Window pixels to the 1280x720 reference pixels of the interface, and back.
  Vec2 WindowToReference(Vec2 windowPx) const;
  Vec2 ReferenceToWindow(Vec2 referencePx) const;
  // Half the visible width and height in world units at the main camera.
  Vec2 ViewHalfExtents() const;
  // Whether a world point lies inside the main camera's view (widened by margin world units).
  bool InView(Vec2 world, float margin = 0.f) const;
  // The renderers a frame draws now, back to front (the world's, or the interface's).
  std::vector<const Renderer*> DrawOrder(bool screenSpace);
  // The drawing surface in window pixels (the offscreen size, or the window's current size).
  Vec2 WindowSize() const;
  // The drawing surface in output pixels; before anything is open, the configured window size.
  Vec2 OutputSize() const;

  // The colour behind everything when no camera gives one.
  void SetClearColor(Color c) { clearColor_ = c; }
  Color clearColor() const { return clearColor_; }

  // The first enabled camera on an active object, or nullptr.
  Camera* MainCamera() const;

  // --- engine side: renderers and cameras register while they exist ---
  void Register(Renderer* r);
  void Unregister(Renderer* r);
  void Register(Camera* c);
  void Unregister(Camera* c);
  void Register(SpriteMask* m);
  void Unregister(SpriteMask* m);
  // The sprite mask in use: the first enabled one on an active object, or nullptr.
  SpriteMask* ActiveMask() const;
  size_t registeredRenderers() const { return renderers_.size(); }
  // The canvas frames are drawn with (nullptr until something is open).
  SdlCanvas* canvas() { return canvas_.get(); }

 private:
  struct View {
    Vec2 center;
    float pixelsPerUnit;
  };
  View CurrentView() const;
  void Close();
  void UpdateOutputSize();
  bool EnsureTarget();
  void CollectDrawList(bool screenSpace);
  void DrawList(bool screenSpace);
  int SortingIndex(Renderer* r);

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;   // windowed: the frame is drawn here, then shown
  int targetW_ = 0, targetH_ = 0;
  bool initedVideo_ = false;
  bool fullscreen_ = false;
  bool drewFrame_ = false;
  int outputW_ = 0, outputH_ = 0;
  Color clearColor_ = Color::Rgb(40, 44, 52);
  std::unique_ptr<SdlCanvas> canvas_;

  struct Entry {
    Renderer* renderer;
    unsigned long seq;
  };
  std::vector<Entry> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<SpriteMask*> masks_;
  unsigned long nextSeq_ = 0;
  struct DrawItem {
    Renderer* renderer;
    int layer;
    int order;
    unsigned long seq;
  };
  std::vector<DrawItem> drawList_;  // reused every frame
  std::vector<std::string> warnedLayers_;
};

}  // namespace vx
