#include "platform/render/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_system.h"
#include "platform/render/triangulate.h"

namespace vx {

namespace {
constexpr Color kPlaceholder{1.f, 0.f, 1.f, 1.f};

Uint8 Channel(float v) { return Uint8(std::lround(math::Clamp01(v) * 255.f)); }
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::string& assetsDir)
    : sdl_(renderer), pictures_(renderer, assetsDir), texts_(renderer) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::BeginFrame(int outputW, int outputH, Vec2 cameraCenter, float pixelsPerUnit) {
  outputW_ = outputW;
  outputH_ = outputH;
  camera_ = cameraCenter;
  ppu_ = pixelsPerUnit;
  refScale_ = std::min(outputW / RenderSystem::kReferenceWidth, outputH / RenderSystem::kReferenceHeight);
  refOffset_ = {(outputW - RenderSystem::kReferenceWidth * refScale_) * 0.5f,
                (outputH - RenderSystem::kReferenceHeight * refScale_) * 0.5f};
  alphaMul_ = 1;
  submissions_ = 0;
  ++frame_;
  if (frame_ % 60 == 0) pictures_.Trim(frame_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::EndRenderer() {
  alphaMul_ = 1;
  if (masked_) Flush();  // a masked renderer's shapes are cut while its mask holds
  masked_ = false;
  if (clipped_) ScreenClearClip();
}

void SdlCanvas::SetCircleMask(Vec2 centerPx, float radiusPx) {
  Flush();  // what was drawn before the mask is not cut by it
  masked_ = true;
  maskCenter_ = centerPx;
  maskRadius_ = std::max(0.f, radiusPx);
  int n = Segments(maskRadius_);
  maskNormals_.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * (float(i) + 0.5f) / float(n);
    maskNormals_[size_t(i)] = {std::cos(t), std::sin(t)};
  }
}

namespace {
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto ch = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(float(x) + (float(y) - float(x)) * t)); };
  return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                    {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b),
                     ch(a.color.a, b.color.a)},
                    {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                     a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}
}  // namespace

// Cuts one triangle to the mask's polygon (each side a half-plane) and queues what is left.
void SdlCanvas::ClipToMask(const SDL_Vertex* tri) {
  const Vec2 c = maskCenter_;
  const float r = maskRadius_;
  const float inner = r * std::cos(math::kPi / float(std::max<size_t>(3, maskNormals_.size())));
  auto dist = [c](const SDL_Vertex& v) { return Vec2{v.position.x - c.x, v.position.y - c.y}.Length(); };
  float minX = std::min({tri[0].position.x, tri[1].position.x, tri[2].position.x});
  float maxX = std::max({tri[0].position.x, tri[1].position.x, tri[2].position.x});
  float minY = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
  float maxY = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
  if (maxX < c.x - r || minX > c.x + r || maxY < c.y - r || minY > c.y + r) return;  // clearly outside
  if (dist(tri[0]) <= inner && dist(tri[1]) <= inner && dist(tri[2]) <= inner) {
    int base = int(clipped_verts_.size());
    clipped_verts_.insert(clipped_verts_.end(), tri, tri + 3);
    clippedIdx_.insert(clippedIdx_.end(), {base, base + 1, base + 2});
    return;
  }
  clipIn_.assign(tri, tri + 3);
  for (Vec2 n : maskNormals_) {
    auto side = [&](const SDL_Vertex& v) { return (v.position.x - c.x) * n.x + (v.position.y - c.y) * n.y - inner; };
    bool allIn = true;
    for (const SDL_Vertex& v : clipIn_) allIn = allIn && side(v) <= 0.f;
    if (allIn) continue;
    clipOut_.clear();
    for (size_t i = 0; i < clipIn_.size(); ++i) {
      const SDL_Vertex& a = clipIn_[i];
      const SDL_Vertex& b = clipIn_[(i + 1) % clipIn_.size()];
      float da = side(a), db = side(b);
      if (da <= 0.f) clipOut_.push_back(a);
      if ((da <= 0.f) != (db <= 0.f)) clipOut_.push_back(Lerp(a, b, da / (da - db)));
    }
    clipIn_.swap(clipOut_);
    if (clipIn_.size() < 3) return;
  }
  int base = int(clipped_verts_.size());
  clipped_verts_.insert(clipped_verts_.end(), clipIn_.begin(), clipIn_.end());
  for (int i = 1; i + 1 < int(clipIn_.size()); ++i) clippedIdx_.insert(clippedIdx_.end(), {base, base + i, base + i + 1});
}

void SdlCanvas::Submit(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (ni <= 0) return;
  if (!masked_) {
    SDL_RenderGeometry(sdl_, tex, v, nv, idx, ni);
    return;
  }
  clipped_verts_.clear();
  clippedIdx_.clear();
  for (int i = 0; i + 2 < ni; i += 3) {
    SDL_Vertex tri[3] = {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]};
    ClipToMask(tri);
  }
  if (!clippedIdx_.empty())
    SDL_RenderGeometry(sdl_, tex, clipped_verts_.data(), int(clipped_verts_.size()), clippedIdx_.data(),
                       int(clippedIdx_.size()));
}

void SdlCanvas::TexturedQuad(SDL_Texture* tex, Vec2 center, float w, float h, float angleDeg, bool flipX,
                             bool flipY, SDL_Color c) {
  // Corners turn clockwise on screen by angleDeg, as SDL_RenderCopyEx turns a picture.
  float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
  const Vec2 local[4] = {{-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  float rad = angleDeg * math::kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
  SDL_Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = SDL_Vertex{{center.x + local[i].x * cs - local[i].y * sn, center.y + local[i].x * sn + local[i].y * cs},
                      c, uv[i]};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  Submit(tex, q, 4, idx, 6);
}

SDL_Color SdlCanvas::ToSdl(Color c) const {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alphaMul_)};
}

void SdlCanvas::Vertex(Vec2 p, SDL_Color c) { verts_.push_back(SDL_Vertex{{p.x, p.y}, c, {0.f, 0.f}}); }

void SdlCanvas::Batch(SDL_Color c) {
  // Opaque shapes go in batches of their own, drawn without blending: the same pixels, and the
  // software renderer fills them straight into the target instead of through a scratch surface
  // per triangle.
  bool opaque = c.a == 255;
  if (!indices_.empty() && opaque != batchOpaque_) Flush();
  batchOpaque_ = opaque;
}

void SdlCanvas::Flush() {
  if (!indices_.empty()) {
    SDL_SetRenderDrawBlendMode(sdl_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Submit(nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    ++submissions_;
  }
  verts_.clear();
  indices_.clear();
}

void SdlCanvas::EndFrame() {
  Flush();
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

int SdlCanvas::Segments(float pixelRadius) {
  int n = int(std::ceil(2.f * math::kPi * pixelRadius / 3.f));
  return std::clamp(n, 10, 128);
}

// ---------------- pixel primitives ----------------

void SdlCanvas::AddDisc(Vec2 c, float r, SDL_Color col) {
  if (r <= 0.f || col.a == 0) return;
  Batch(col);
  int n = Segments(r);
  int base = int(verts_.size());
  Vertex(c, col);
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * float(i) / float(n);
    Vertex({c.x + std::cos(t) * r, c.y + std::sin(t) * r}, col);
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 1 + (i + 1) % n);
  }
}

void SdlCanvas::AddRing(Vec2 c, float r, float width, SDL_Color col) {
  if (width <= 0.f || col.a == 0) return;
  Batch(col);
  float ri = std::max(0.f, r - width * 0.5f), ro = r + width * 0.5f;
  int n = Segments(ro);
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * float(i) / float(n), cs = std::cos(t), sn = std::sin(t);
    Vertex({c.x + cs * ri, c.y + sn * ri}, col);
    Vertex({c.x + cs * ro, c.y + sn * ro}, col);
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void SdlCanvas::AddSegment(Vec2 a, Vec2 b, float width, SDL_Color col) {
  Vec2 d = b - a;
  float len = d.Length();
  if (len < 1e-4f || width <= 0.f || col.a == 0) return;
  Batch(col);
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
  int base = int(verts_.size());
  Vertex(a + n, col);
  Vertex(a - n, col);
  Vertex(b - n, col);
  Vertex(b + n, col);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SdlCanvas::AddConvexFan(const Vec2* pts, int n, SDL_Color col) {
  if (n < 3 || col.a == 0) return;
  Batch(col);
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) Vertex(pts[i], col);
  for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void SdlCanvas::AddPolygon(const Vec2* pts, int n, SDL_Color col) {
  if (n < 3 || col.a == 0) return;
  Batch(col);
  Triangulate(pts, n, tris_, earScratch_);
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) Vertex(pts[i], col);
  for (int t : tris_) indices_.push_back(base + t);
}

void SdlCanvas::AddPolyline(const Vec2* pts, int n, float width, SDL_Color col, bool closed) {
  if (n < 1 || width <= 0.f || col.a == 0) return;
  for (int i = 0; i + 1 < n; ++i) AddSegment(pts[i], pts[i + 1], width, col);
  if (closed && n > 2) AddSegment(pts[n - 1], pts[0], width, col);
  // Round joins and ends.
  for (int i = 0; i < n; ++i) AddDisc(pts[i], width * 0.5f, col);
}

void SdlCanvas::RoundedRectOutline(Vec2 half, float radius, float pixelRadius) {
  shape_.clear();
  float r = math::Clamp(radius, 0.f, std::min(half.x, half.y));
  if (r <= 0.f || pixelRadius < 0.5f) {
    shape_.insert(shape_.end(), {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}});
    return;
  }
  int k = std::clamp(int(pixelRadius / 2.f) + 2, 2, 16);
  const Vec2 centres[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r},
                           {half.x - r, -half.y + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= k; ++i) {
      float t = (float(c) + float(i) / float(k)) * 0.5f * math::kPi;
      shape_.push_back({centres[c].x + std::cos(t) * r, centres[c].y + std::sin(t) * r});
    }
}

void SdlCanvas::Placeholder(Vec2 center, Vec2 size, float angleDeg) {
  Vec2 h = size * 0.5f;
  Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (Vec2& c : corners) c = center + c.Rotated(angleDeg);
  AddConvexFan(corners, 4, ToSdl(kPlaceholder));
}

void SdlCanvas::PixelSprite(const std::string& asset, Vec2 center, Vec2 size, float angleDeg, bool flipX,
                            bool flipY, Color tint) {
  if (size.x < 0) flipX = !flipX;
  if (size.y < 0) flipY = !flipY;
  float w = std::fabs(size.x), h = std::fabs(size.y);
  if (w < 0.5f || h < 0.5f || asset.empty()) return;
  SDL_Color c = ToSdl(tint);
  if (c.a == 0) return;
  SDL_Texture* tex = pictures_.Get(asset, int(std::lround(w)), int(std::lround(h)), frame_);
  if (!tex) {
    Placeholder(center, {w, h}, angleDeg);
    return;
  }
  Flush();  // the shapes before it stay under it
  if (masked_) {
    TexturedQuad(tex, center, w, h, angleDeg, flipX, flipY, c);
    return;
  }
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(sdl_, tex, nullptr, &dst, double(angleDeg), nullptr, SDL_RendererFlip(flip));
}

void SdlCanvas::PixelText(const std::string& text, Vec2 center, int pixelSize, Color color, float angleDeg,
                          bool bold) {
  if (text.empty() || pixelSize < 1) return;
  SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  TextCache::Text t = texts_.Get(text, pixelSize, bold, frame_);
  if (!t.texture) return;
  Flush();
  if (masked_) {
    TexturedQuad(t.texture, center, float(t.w), float(t.h), angleDeg, false, false, c);
    return;
  }
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_FRect dst{center.x - float(t.w) * 0.5f, center.y - float(t.h) * 0.5f, float(t.w), float(t.h)};
  if (angleDeg == 0.f) {
    // Whole pixels keep the glyphs crisp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    SDL_RenderCopyF(sdl_, t.texture, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(sdl_, t.texture, nullptr, &dst, double(angleDeg), nullptr, SDL_FLIP_NONE);
  }
}

// ---------------- world space ----------------

void SdlCanvas::LineInPixels(Vec2 pa, Vec2 pb, float w, Color color) {
  SDL_Color c = ToSdl(color);
  AddSegment(pa, pb, w, c);
  AddDisc(pa, w * 0.5f, c);
  AddDisc(pb, w * 0.5f, c);
}

void SdlCanvas::PolylineInPixels(float w, Color color, bool closed) {
  AddPolyline(pixels_.data(), int(pixels_.size()), w, ToSdl(color), closed);
}

void SdlCanvas::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
  LineInPixels(WorldToPixel(a), WorldToPixel(b), width * ppu_, color);
}

void SdlCanvas::DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  pixels_.clear();
  for (Vec2 p : points) pixels_.push_back(WorldToPixel(p));
  PolylineInPixels(width * ppu_, color, closed);
}

void SdlCanvas::FillCircle(Vec2 center, float radius, Color color) {
  AddDisc(WorldToPixel(center), radius * ppu_, ToSdl(color));
}

void SdlCanvas::DrawCircle(Vec2 center, float radius, float width, Color color) {
  AddRing(WorldToPixel(center), radius * ppu_, width * ppu_, ToSdl(color));
}

void SdlCanvas::FillPolygon(const std::vector<Vec2>& points, Color color) {
  pixels_.clear();
  for (Vec2 p : points) pixels_.push_back(WorldToPixel(p));
  AddPolygon(pixels_.data(), int(pixels_.size()), ToSdl(color));
}

void SdlCanvas::FillRect(Vec2 center, Vec2 size, float rotationDeg, Color color) {
  FillRoundedRect(center, size, 0.f, rotationDeg, color);
}

void SdlCanvas::FillRoundedRect(Vec2 center, Vec2 size, float radius, Color color) {
  FillRoundedRect(center, size, radius, 0.f, color);
}

void SdlCanvas::FillRoundedRect(Vec2 center, Vec2 size, float radius, float rotationDeg, Color color) {
  RoundedRectOutline({std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, radius, radius * ppu_);
  pixels_.clear();
  for (Vec2 p : shape_) pixels_.push_back(WorldToPixel(center + p.Rotated(rotationDeg)));
  AddConvexFan(pixels_.data(), int(pixels_.size()), ToSdl(color));
}

void SdlCanvas::DrawSprite(const std::string& asset, Vec2 center, Vec2 size, float rotationDeg, bool flipX,
                           bool flipY, Color tint) {
  // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
  PixelSprite(asset, WorldToPixel(center), size * ppu_, -rotationDeg, flipX, flipY, tint);
}

void SdlCanvas::DrawText(const std::string& text, Vec2 center, float height, Color color) {
  DrawText(text, center, height, color, 0.f, true);
}

void SdlCanvas::DrawText(const std::string& text, Vec2 center, float height, Color color, float rotationDeg,
                         bool bold) {
  PixelText(text, WorldToPixel(center), int(std::lround(height * ppu_)), color, -rotationDeg, bold);
}

// ---------------- screen space ----------------

void SdlCanvas::ScreenFillRect(Vec2 topLeft, Vec2 size, Color color) {
  Vec2 a = ReferenceToPixel(topLeft), b = ReferenceToPixel(topLeft + size);
  Vec2 quad[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
  AddConvexFan(quad, 4, ToSdl(color));
}

void SdlCanvas::ScreenFillRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color) {
  Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  Vec2 center = topLeft + size * 0.5f;
  RoundedRectOutline(half, radius, radius * refScale_);
  pixels_.clear();
  for (Vec2 p : shape_) pixels_.push_back(ReferenceToPixel(center + p));
  AddConvexFan(pixels_.data(), int(pixels_.size()), ToSdl(color));
}

void SdlCanvas::ScreenFillCircle(Vec2 center, float radius, Color color) {
  AddDisc(ReferenceToPixel(center), radius * refScale_, ToSdl(color));
}

void SdlCanvas::ScreenDrawCircle(Vec2 center, float radius, float width, Color color) {
  AddRing(ReferenceToPixel(center), radius * refScale_, width * refScale_, ToSdl(color));
}

void SdlCanvas::ScreenDrawLine(Vec2 a, Vec2 b, float width, Color color) {
  LineInPixels(ReferenceToPixel(a), ReferenceToPixel(b), width * refScale_, color);
}

void SdlCanvas::ScreenDrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  pixels_.clear();
  for (Vec2 p : points) pixels_.push_back(ReferenceToPixel(p));
  PolylineInPixels(width * refScale_, color, closed);
}

void SdlCanvas::ScreenFillPolygon(const std::vector<Vec2>& points, Color color) {
  pixels_.clear();
  for (Vec2 p : points) pixels_.push_back(ReferenceToPixel(p));
  AddPolygon(pixels_.data(), int(pixels_.size()), ToSdl(color));
}

void SdlCanvas::ScreenFillRing(Vec2 center, float r0, float r1, Color inner, Color outer) {
  float s = refScale_;
  Vec2 c = ReferenceToPixel(center);
  float ri = std::max(0.f, r0) * s, ro = r1 * s;
  if (ro <= ri) return;
  SDL_Color ci = ToSdl(inner), co = ToSdl(outer);
  if (ci.a == 0 && co.a == 0) return;
  Batch(ci.a == 255 && co.a == 255 ? ci : SDL_Color{ci.r, ci.g, ci.b, 0});  // blended unless both ends are opaque
  int n = Segments(std::min(ro, 4000.f));
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * float(i) / float(n), cs = std::cos(t), sn = std::sin(t);
    Vertex({c.x + cs * ri, c.y + sn * ri}, ci);
    Vertex({c.x + cs * ro, c.y + sn * ro}, co);
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void SdlCanvas::ScreenDrawSprite(const std::string& asset, Vec2 topLeft, Vec2 size, Color tint) {
  PixelSprite(asset, ReferenceToPixel(topLeft + size * 0.5f), size * refScale_, 0.f, false, false, tint);
}

void SdlCanvas::ScreenDrawText(const std::string& text, Vec2 anchor, float pixelHeight, Color color, int align,
                               bool bold) {
  int px = int(std::lround(pixelHeight * refScale_));
  if (text.empty() || px < 1) return;
  Vec2 p = ReferenceToPixel(anchor);
  if (align != 1) {
    TextCache::Text t = texts_.Get(text, px, bold, frame_);
    p.x += (align == 0 ? 0.5f : -0.5f) * float(t.w);
  }
  PixelText(text, p, px, color, 0.f, bold);
}

Vec2 SdlCanvas::ScreenTextSize(const std::string& text, float pixelHeight, bool bold) {
  int px = int(std::lround(pixelHeight * refScale_));
  if (text.empty() || px < 1 || refScale_ <= 0) return {};
  TextCache::Text t = texts_.Get(text, px, bold, frame_);
  if (!t.texture) return {pixelHeight * 0.6f * float(text.size()), pixelHeight * 1.2f};  // no font: a guess
  return {float(t.w) / refScale_, float(t.h) / refScale_};
}

void SdlCanvas::ScreenSetClip(Vec2 topLeft, Vec2 size) {
  Flush();
  Vec2 a = ReferenceToPixel(topLeft), b = ReferenceToPixel(topLeft + size);
  SDL_Rect r{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
             int(std::ceil(std::fabs(b.x - a.x))), int(std::ceil(std::fabs(b.y - a.y)))};
  SDL_RenderSetClipRect(sdl_, &r);
  clipped_ = true;
}

void SdlCanvas::ScreenClearClip() {
  Flush();
  SDL_RenderSetClipRect(sdl_, nullptr);
  clipped_ = false;
}

}  // namespace vx
