/*
 * Owns the SDL window or off-screen surface, the renderer on it and the canvas, and turns the
 * registered renderers into frames. OpenWindow or OpenOffscreen must succeed first; DrawFrame then
 * re-reads the output size, clears, and sorts and draws the world list, followed by the interface
 * list. The point conversions share CurrentView and OutputSize with the frame, so a clicked pixel
 * maps to what was drawn there. Renderers, cameras and masks are held as raw pointers, not owned,
 * so they must unregister before they die.
 */
#include "platform/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cassert>
#include <filesystem>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_canvas.h"
#include "platform/render/sprite_mask.h"

namespace vx {

RenderSystem::RenderSystem(Engine& e) : engine_(e) {}

RenderSystem::~RenderSystem() {
  Close();
  if (initedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Takes down users before what they use: the renderer draws on the window or surface, so it goes
// first. Pointers are tested and nulled, so this also serves a half-opened state and a repeated
// call.
void RenderSystem::Close() {
  canvas_.reset();  // its textures belong to the renderer
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  targetW_ = targetH_ = 0;
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  drewFrame_ = false;
}

bool RenderSystem::OpenWindow(const std::string& title, int w, int h) {
  Close();
  if (!initedVideo_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("The window couldn't be opened: ") + SDL_GetError());
      return false;
    }
    // Kept across Close, so reopening doesn't raise SDL's subsystem count again and the
    // destructor's single quit balances it.
    initedVideo_ = true;
  }
  // One bad side replaces both: 0x600 opens as 1280x720.
  if (w <= 0 || h <= 0) w = 1280, h = 720;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    Log::Error(std::string("The window couldn't be opened: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                             SDL_RENDERER_TARGETTEXTURE);
  // Second try without asking for acceleration or vsync; target textures stay required because the
  // frame is drawn into one.
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!sdl_) {
    Log::Error(std::string("The window's renderer couldn't be created: ") + SDL_GetError());
    Close();
    return false;
  }
  canvas_ = std::make_unique<SdlCanvas>(sdl_, engine_.options().assetsDir);
  UpdateOutputSize();
  return true;
}

void RenderSystem::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool RenderSystem::OpenOffscreen(int w, int h) {
  Close();
  if (w <= 0 || h <= 0) {
    Log::Error("The off-screen target needs a positive size, not " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // If the surface failed, sdl_ is still null from Close, so the next check catches both failures.
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    Log::Error(std::string("The off-screen target couldn't be created: ") + SDL_GetError());
    Close();
    return false;
  }
  canvas_ = std::make_unique<SdlCanvas>(sdl_, engine_.options().assetsDir);
  UpdateOutputSize();
  return true;
}

void RenderSystem::UpdateOutputSize() {
  if (surface_) {
    outputW_ = surface_->w;
    outputH_ = surface_->h;
  } else if (sdl_) {
    // With a target texture set, SDL would report that texture's size instead of the window's, and
    // a resize would go unseen.
    SDL_SetRenderTarget(sdl_, nullptr);
    if (SDL_GetRendererOutputSize(sdl_, &outputW_, &outputH_) != 0) outputW_ = outputH_ = 0;
  }
}

bool RenderSystem::EnsureTarget() {
  // The texture is kept until the output size changes; after a failed creation target_ is null, so
  // the next frame tries again.
  if (target_ && targetW_ == outputW_ && targetH_ == outputH_) return true;
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputW_, outputH_);
  targetW_ = outputW_;
  targetH_ = outputH_;
  return target_ != nullptr;
}

// ---------------- registration ----------------

void RenderSystem::Register(Renderer* r) {
  assert(r);
  r->registryIndex_ = renderers_.size();
  renderers_.push_back({r, nextSeq_++});
}

// The list's order does not matter (the draw order comes from layer, order and seq), so the last
// entry takes the place of the one that goes.
void RenderSystem::Unregister(Renderer* r) {
  size_t i = r->registryIndex_;
  // A renderer that isn't in the list has a stale or default index, so the pointer is compared
  // too.
  if (i >= renderers_.size() || renderers_[i].renderer != r) return;
  // With A, B, C and A leaving, C is copied to slot 0, told its index is 0, and the last slot is
  // dropped. If r is the last entry it is copied onto itself.
  renderers_[i] = renderers_.back();
  renderers_[i].renderer->registryIndex_ = i;
  renderers_.pop_back();
}

void RenderSystem::Register(Camera* c) {
  assert(c);
  cameras_.push_back(c);
}

// Erasing keeps the others in order, which matters as MainCamera takes the first usable one.
void RenderSystem::Unregister(Camera* c) { std::erase(cameras_, c); }

void RenderSystem::Register(SpriteMask* m) {
  assert(m);
  masks_.push_back(m);
}

void RenderSystem::Unregister(SpriteMask* m) { std::erase(masks_, m); }

SpriteMask* RenderSystem::ActiveMask() const {
  for (SpriteMask* m : masks_)
    if (m->hasGameObject() && m->isActiveAndEnabled()) return m;
  return nullptr;
}

Camera* RenderSystem::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->hasGameObject() && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// ---------------- views ----------------

RenderSystem::View RenderSystem::CurrentView() const {
  View v{{0, 0}, 1};
  float size = kDefaultOrthographicSize;
  Vec2 out = OutputSize();
  if (Camera* cam = MainCamera()) {
    v.center = cam->transform().position();
    size = cam->ViewHalfHeight(out.x / out.y);
  }
  // The view is 2 * size units high: 720 pixels over 11.2 units give about 64.3 pixels per unit
  // without a camera.
  v.pixelsPerUnit = out.y / (2.f * size);
  return v;
}

Vec2 RenderSystem::WindowSize() const {
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
  }
  return OutputSize();
}

// Both parts are positive in each branch, so callers divide by them without a check.
Vec2 RenderSystem::OutputSize() const {
  if (outputW_ > 0 && outputH_ > 0) return {float(outputW_), float(outputH_)};
  // Nothing drawn (headless without a screenshot): the configured window.
  const EngineOptions& o = engine_.options();
  if (o.width > 0 && o.height > 0) return {float(o.width), float(o.height)};
  return {kReferenceWidth, kReferenceHeight};
}

namespace {
// Output pixels per window pixel (above 1 on high-density displays).
Vec2 WindowScale(Vec2 window, int outW, int outH) {
  return {window.x > 0 ? float(outW) / window.x : 1.f, window.y > 0 ? float(outH) / window.y : 1.f};
}
}  // namespace

// Scales to output pixels, measures from the centre, then divides by pixels per unit. The y offset
// is subtracted because pixels grow downwards: at 1280x720 without a camera, (640, 0) gives oy =
// -360 and world y 5.6.
Vec2 RenderSystem::ScreenToWorld(Vec2 px) const {
  Vec2 out = OutputSize();
  Vec2 s = WindowScale(WindowSize(), int(out.x), int(out.y));
  View v = CurrentView();
  float ox = px.x * s.x - out.x * 0.5f, oy = px.y * s.y - out.y * 0.5f;
  return {v.center.x + ox / v.pixelsPerUnit, v.center.y - oy / v.pixelsPerUnit};
}

Vec2 RenderSystem::WorldToScreen(Vec2 w) const {
  Vec2 out = OutputSize();
  Vec2 s = WindowScale(WindowSize(), int(out.x), int(out.y));
  View v = CurrentView();
  float ox = (w.x - v.center.x) * v.pixelsPerUnit + out.x * 0.5f;
  float oy = out.y * 0.5f - (w.y - v.center.y) * v.pixelsPerUnit;
  return {ox / s.x, oy / s.y};
}

Vec2 RenderSystem::WindowToReference(Vec2 px) const {
  Vec2 win = WindowSize();
  if (win.x <= 0 || win.y <= 0) return px;
  // The smaller ratio fits the whole interface and the rest becomes bars: a 1600x720 window gives
  // scale 1 and offset (160, 0), so window x 160 is reference x 0 and points in the left bar come
  // out negative.
  float scale = std::min(win.x / kReferenceWidth, win.y / kReferenceHeight);
  Vec2 offset{(win.x - kReferenceWidth * scale) * 0.5f, (win.y - kReferenceHeight * scale) * 0.5f};
  return (px - offset) / scale;
}

Vec2 RenderSystem::ReferenceToWindow(Vec2 ref) const {
  Vec2 win = WindowSize();
  if (win.x <= 0 || win.y <= 0) return ref;
  // Must stay the same fit as in WindowToReference and SdlCanvas::BeginFrame, or clicks miss what
  // is drawn.
  float scale = std::min(win.x / kReferenceWidth, win.y / kReferenceHeight);
  Vec2 offset{(win.x - kReferenceWidth * scale) * 0.5f, (win.y - kReferenceHeight * scale) * 0.5f};
  return offset + ref * scale;
}

Vec2 RenderSystem::ViewHalfExtents() const {
  View v = CurrentView();
  Vec2 out = OutputSize();
  return {out.x * 0.5f / v.pixelsPerUnit, out.y * 0.5f / v.pixelsPerUnit};
}

bool RenderSystem::InView(Vec2 w, float margin) const {
  View v = CurrentView();
  Vec2 half = ViewHalfExtents();
  return std::abs(w.x - v.center.x) <= half.x + margin && std::abs(w.y - v.center.y) <= half.y + margin;
}

// ---------------- the frame ----------------

int RenderSystem::SortingIndex(Renderer* r) {
  const ProjectSettings& p = engine_.project();
  int i = p.SortingLayerIndex(r->sortingLayerName);
  if (i >= 0) return i;
  if (std::find(warnedLayers_.begin(), warnedLayers_.end(), r->sortingLayerName) == warnedLayers_.end()) {
    warnedLayers_.push_back(r->sortingLayerName);
    Log::Warning("Sorting layer '" + r->sortingLayerName + "' of '" + r->name() +
                 "' is not in project.json; it draws on the Default layer");
  }
  return std::max(0, p.SortingLayerIndex("Default"));
}

void RenderSystem::CollectDrawList(bool screenSpace) {
  drawList_.clear();
  for (const Entry& e : renderers_) {
    Renderer* r = e.renderer;
    if (r->screenSpace != screenSpace || !r->hasGameObject() || !r->isActiveAndEnabled()) continue;
    drawList_.push_back({r, SortingIndex(r), r->sortingOrder, e.seq});
  }
  // seq differs for each registration, so no two items tie, and renderers with equal layer and
  // order draw in registration order, frame after frame.
  std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
}

// Refills drawList_, which DrawList walks while calling Draw, so it must not be called from a
// Draw.
std::vector<const Renderer*> RenderSystem::DrawOrder(bool screenSpace) {
  CollectDrawList(screenSpace);
  std::vector<const Renderer*> out;
  for (const DrawItem& item : drawList_) out.push_back(item.renderer);
  return out;
}

void RenderSystem::DrawList(bool screenSpace) {
  CollectDrawList(screenSpace);
  for (const DrawItem& item : drawList_) {
    Renderer* r = item.renderer;
    // An earlier renderer's Draw may have switched this one off.
    if (!r->isActiveAndEnabled()) continue;
    if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
      SpriteMask* mask = ActiveMask();
      if (!mask) continue;  // nothing to show it through
      // The mask is a world circle turned into pixels, for interface renderers too, so BeginFrame
      // must have set the camera.
      Vec2 centre = canvas_->WorldToPixel(mask->transform().position());
      canvas_->SetCircleMask(centre, mask->radius * canvas_->pixelsPerUnit());
    }
    canvas_->SetAlphaMultiplier(math::Clamp01(r->alpha));
    r->Draw(*canvas_);
    // Drops mask, alpha and clip, so nothing of them reaches the next renderer.
    canvas_->EndRenderer();
  }
}

void RenderSystem::DrawFrame() {
  if (!sdl_) return;
  UpdateOutputSize();
  if (outputW_ <= 0 || outputH_ <= 0) return;  // minimised
  if (window_) {
    if (!EnsureTarget()) {
      Log::Error(std::string("The frame couldn't be drawn: ") + SDL_GetError());
      return;
    }
    // Drawn into a texture so that SaveScreenshot can still read the frame after it has been
    // presented.
    SDL_SetRenderTarget(sdl_, target_);
  }
  Camera* cam = MainCamera();
  Color bg = cam ? cam->backgroundColor : clearColor_;
  SDL_SetRenderDrawColor(sdl_, Uint8(std::lround(math::Clamp01(bg.r) * 255)),
                         Uint8(std::lround(math::Clamp01(bg.g) * 255)), Uint8(std::lround(math::Clamp01(bg.b) * 255)),
                         255);
  SDL_RenderClear(sdl_);
  View v = CurrentView();
  canvas_->BeginFrame(outputW_, outputH_, v.center, v.pixelsPerUnit);
  DrawList(false);
  DrawList(true);
  // Must come before the target changes, or shapes still in the batch would land in the window.
  canvas_->EndFrame();
  if (window_) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
  } else {
    SDL_RenderFlush(sdl_);
  }
  drewFrame_ = true;
}

bool RenderSystem::SaveScreenshot(const std::string& pngPath) {
  if (!sdl_) {
    Log::Error("Screenshot '" + pngPath + "' couldn't be taken: nothing is open to draw on");
    return false;
  }
  // Draws just when nothing has been drawn since opening; otherwise the picture is the last frame,
  // not a new one.
  if (!drewFrame_) DrawFrame();
  if (window_ && target_) SDL_SetRenderTarget(sdl_, target_);
  // The texture's own size, as the window may have been resized since that frame.
  int w = window_ ? targetW_ : outputW_, h = window_ ? targetH_ : outputH_;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (window_) SDL_SetRenderTarget(sdl_, nullptr);
  if (ok) {
    // A folder that can't be made doesn't throw here; the save below then fails and is logged.
    std::error_code ec;
    auto parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
  }
  if (!ok) Log::Error("Screenshot '" + pngPath + "' couldn't be written: " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace vx
