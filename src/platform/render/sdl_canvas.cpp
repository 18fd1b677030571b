/*
 * Turns world and interface drawing calls into SDL geometry in output pixels. Shapes become
 * triangles in one shared batch, which Flush hands over when opacity, mask or clip changes, before
 * a sprite or text, and at the end of the frame, so drawing order holds. BeginFrame must come
 * first, as it sets the scales the conversions use; EndRenderer resets what one renderer set. On
 * SDL's software renderer a translucent batch is also recorded as pieces, which FlushTranslucent
 * fills in a scratch texture and blends as rectangles where the pixels come out the same.
 */
#include "platform/render/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/render_system.h"
#include "platform/render/triangulate.h"

namespace vx {

namespace {
constexpr Color kPlaceholder{1.f, 0.f, 1.f, 1.f};

// Clamped first, as a value above 1 would wrap round in a Uint8; 0.5 gives 128.
Uint8 Channel(float v) { return Uint8(std::lround(math::Clamp01(v) * 255.f)); }
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::string& assetsDir)
    : sdl_(renderer), pictures_(renderer, assetsDir), texts_(renderer) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // The scratch path is for SDL's software renderer with target textures; other renderers draw
  // translucent batches directly.
  software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0 &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SdlCanvas::~SdlCanvas() {
  // The texture belongs to the renderer, so the canvas must go before it, as RenderSystem::Close
  // sees to.
  if (scratch_) SDL_DestroyTexture(scratch_);
}

void SdlCanvas::BeginFrame(int outputW, int outputH, Vec2 cameraCenter, float pixelsPerUnit) {
  outputW_ = outputW;
  outputH_ = outputH;
  camera_ = cameraCenter;
  ppu_ = pixelsPerUnit;
  // The 1280x720 interface is fitted by the smaller ratio and centred: 1920x1200 gives scale 1.5
  // and offset (0, 60).
  refScale_ = std::min(outputW / RenderSystem::kReferenceWidth, outputH / RenderSystem::kReferenceHeight);
  refOffset_ = {(outputW - RenderSystem::kReferenceWidth * refScale_) * 0.5f,
                (outputH - RenderSystem::kReferenceHeight * refScale_) * 0.5f};
  alphaMul_ = 1;
  submissions_ = 0;
  scratchShapes_ = 0;
  ++frame_;
  if (frame_ % 60 == 0) pictures_.Trim(frame_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::EndRenderer() {
  // Queued vertices already carry their final alpha, so resetting before the flush changes nothing
  // in them.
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
    // Half a step puts each normal at the middle of a side, so the corners fall at the angles
    // AddDisc uses for its rim.
    float t = 2.f * math::kPi * (float(i) + 0.5f) / float(n);
    maskNormals_[size_t(i)] = {std::cos(t), std::sin(t)};
  }
}

namespace {
// Mixes position, colour and texture coordinate alike, so a cut triangle keeps its gradient and
// its picture stays in place. Floats are used because the colour difference may be negative: 100
// to 50 at 0.5 gives 75.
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
  // Distance from the centre to the polygon's sides, slightly less than r: radius 100 has 128
  // sides and inner is about 99.97.
  const float inner = r * std::cos(math::kPi / float(std::max<size_t>(3, maskNormals_.size())));
  auto dist = [c](const SDL_Vertex& v) { return Vec2{v.position.x - c.x, v.position.y - c.y}.Length(); };
  float minX = std::min({tri[0].position.x, tri[1].position.x, tri[2].position.x});
  float maxX = std::max({tri[0].position.x, tri[1].position.x, tri[2].position.x});
  float minY = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
  float maxY = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
  if (maxX < c.x - r || minX > c.x + r || maxY < c.y - r || minY > c.y + r) return;  // clearly outside
  // Corners within the inscribed circle mean the whole triangle is inside, so it is queued uncut
  // and the loop over the sides is spared.
  if (dist(tri[0]) <= inner && dist(tri[1]) <= inner && dist(tri[2]) <= inner) {
    int base = int(clipped_verts_.size());
    clipped_verts_.insert(clipped_verts_.end(), tri, tri + 3);
    clippedIdx_.insert(clippedIdx_.end(), {base, base + 1, base + 2});
    return;
  }
  clipIn_.assign(tri, tri + 3);
  // Each side trims the polygon left by the ones before it; clipIn_ holds the current outline and
  // clipOut_ the next.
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
      // An edge that crosses gets a new corner: da = -3 and db = 1 give t = 0.75. One is above
      // zero and the other isn't, so da - db can't be zero.
      if ((da <= 0.f) != (db <= 0.f)) clipOut_.push_back(Lerp(a, b, da / (da - db)));
    }
    clipIn_.swap(clipOut_);
    if (clipIn_.size() < 3) return;
  }
  int base = int(clipped_verts_.size());
  clipped_verts_.insert(clipped_verts_.end(), clipIn_.begin(), clipIn_.end());
  // Cutting a triangle by half-planes leaves a convex outline, so a fan from its first corner
  // fills it: five corners give three triangles.
  for (int i = 1; i + 1 < int(clipIn_.size()); ++i) clippedIdx_.insert(clippedIdx_.end(), {base, base + i, base + i + 1});
}

void SdlCanvas::Submit(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (ni <= 0) return;
  // Without a mask the batch goes to SDL untouched; with one, triangles are rebuilt one by one and
  // share no vertices.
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

// Used for sprites and text under a mask: a picture copied by SDL can't be cut to a polygon, while
// triangles can go through Submit.
void SdlCanvas::TexturedQuad(SDL_Texture* tex, Vec2 center, float w, float h, float angleDeg, bool flipX,
                             bool flipY, SDL_Color c) {
  // Corners turn clockwise on screen by angleDeg, as SDL_RenderCopyEx turns a picture.
  float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
  // Top left, top right, bottom right, bottom left, in step with uv; flipping swaps the texture
  // coordinates and leaves the corners alone.
  const Vec2 local[4] = {{-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  float rad = angleDeg * math::kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
  SDL_Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = SDL_Vertex{{center.x + local[i].x * cs - local[i].y * sn, center.y + local[i].x * sn + local[i].y * cs},
                      c, uv[i]};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // The tint is in the vertex colours, so the mods that PixelSprite and PixelText leave on a
  // texture are set back to neutral.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  Submit(tex, q, 4, idx, 6);
}

// The renderer's alpha is baked in here: 0.5 with a multiplier of 0.5 gives 64. A colour converted
// without this would ignore fading.
SDL_Color SdlCanvas::ToSdl(Color c) const {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alphaMul_)};
}

void SdlCanvas::Vertex(Vec2 p, SDL_Color c) { verts_.push_back(SDL_Vertex{{p.x, p.y}, c, {0.f, 0.f}}); }

// Call it before taking verts_.size() or indices_.size() for a new shape: a change between opaque
// and translucent flushes, which empties both and would leave the saved offsets wrong.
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
    // Pieces are used when they run from the first index to the last; otherwise part of the batch
    // could go missing, so it is submitted whole.
    bool pieced = !pieces_.empty() && pieces_.front().firstIndex == 0 &&
                  pieces_.back().endIndex == int(indices_.size());
    if (!batchOpaque_ && !masked_ && pieced && blendsThroughScratch() && EnsureScratch())
      FlushTranslucent();
    else
      Submit(nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    ++submissions_;
  }
  verts_.clear();
  indices_.clear();
  pieces_.clear();
}

// ---------------- translucent batches on the software renderer ----------------

namespace {
// SDL truncates corners to whole pixels, moving any two by less than one pixel on each axis
// against each other, so a height changes by less than 2 * sqrt(2). A shape made of triangles
// taller than that keeps every triangle's orientation and still covers each pixel once.
constexpr float kSafeHeight = 2.84f;
// Bounds the pairwise box test in FlushTranslucent: a piece is compared with at most 63 others.
constexpr size_t kMaxRun = 64;

// Twice the signed area, whose size is also side length times height; SplitSafe relies on that.
float Cross(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
float Dist(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Same(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

// SDL's software renderer looks at each triangle with the one before it, and a pair sharing a
// side that lines up with the axes (a rectangle, a triangle folded flat beside another, a shared
// side along an axis with a corner in line across it) it may draw another way than the two
// triangles one by one. Such pairs stay on the plain path, in one call, so SDL sees them as before.
static bool SdlMayPair(const SDL_Vertex* v, const int* t0, const int* t1) {
  SDL_Point p[6];
  for (int i = 0; i < 3; ++i) {
    p[i] = {int(v[t0[i]].position.x), int(v[t0[i]].position.y)};
    p[3 + i] = {int(v[t1[i]].position.x), int(v[t1[i]].position.y)};
  }
  auto same = [](SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; };
  int shared[2], n = 0;
  for (int i = 0; i < 3 && n < 2; ++i)
    for (int j = 3; j < 6; ++j)
      if (same(p[i], p[j])) {
        shared[n++] = i;
        break;
      }
  if (n < 2) return false;
  // True when the six corners use at most two values on an axis. The two triangles of a rectangle
  // from (0, 0) to (10, 5) have x 0 or 10 and y 0 or 5, so both axes pass.
  auto fewValues = [&p](int SDL_Point::*axis) {
    int seen[2], k = 0;
    for (const SDL_Point& q : p) {
      bool known = false;
      for (int i = 0; i < k; ++i) known = known || seen[i] == q.*axis;
      if (known) continue;
      if (k == 2) return false;
      seen[k++] = q.*axis;
    }
    return true;
  };
  if (fewValues(&SDL_Point::x) && fewValues(&SDL_Point::y)) return true;
  if (same(p[0], p[1]) || same(p[1], p[2]) || same(p[2], p[0]) || same(p[3], p[4]) || same(p[4], p[5]) ||
      same(p[5], p[3]))
    return true;
  SDL_Point a = p[shared[0]], b = p[shared[1]];
  bool alongX = a.y == b.y, alongY = a.x == b.x;
  if (!alongX && !alongY) return false;
  for (const SDL_Point& q : p) {
    if (same(q, a) || same(q, b)) continue;
    // Looks for a corner straight across from an end of the shared side: for a side from (0, 0) to
    // (10, 0), a corner at (10, 5) counts and one at (4, 5) doesn't.
    if ((alongX && (q.x == a.x || q.x == b.x)) || (alongY && (q.y == a.y || q.y == b.y))) return true;
  }
  return false;
}

SDL_Rect SdlCanvas::PixelBox(int first, int end) const {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = first; i < end; ++i) {
    SDL_FPoint p = verts_[size_t(indices_[size_t(i)])].position;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Whole pixels round the corners, with room for SDL's rounding.
  int x0 = std::max(0, int(std::floor(minX)) - 2), y0 = std::max(0, int(std::floor(minY)) - 2);
  // Clipped to the output: x from 10.2 to 20.7 gives 8 to 24, a width of 16. A shape well off
  // screen ends with width or height 0, which SubmitRun skips.
  int x1 = std::min(outputW_, int(std::ceil(maxX)) + 3), y1 = std::min(outputH_, int(std::ceil(maxY)) + 3);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlCanvas::AddPiece(int first, int end, bool safe) {
  if (end > first) pieces_.push_back({first, end, PixelBox(first, end), safe});
}

void SdlCanvas::EndPiece(int first, int apex, bool closed) { EndPiece(first, int(indices_.size()), apex, closed); }

// Records the triangles just added as pieces for FlushTranslucent, in index order without gaps.
// Shapes call it last, once their vertices and indices are complete.
void SdlCanvas::EndPiece(int first, int end, int apex, bool closed) {
  // Opaque and masked batches and other renderers don't use pieces, so none are recorded; Flush
  // tests the same three conditions.
  if (batchOpaque_ || masked_ || !blendsThroughScratch()) return;
  if (end <= first) return;
  const SDL_Vertex* v = verts_.data();
  // The last triangle of one shape and the first of the next are such a pair too.
  bool afterPrevious =
      !pieces_.empty() && SdlMayPair(v, &indices_[size_t(pieces_.back().endIndex) - 3], &indices_[size_t(first)]);
  // The earlier piece becomes unsafe as well, so that both sides of the pair end up in the same
  // plain SDL call.
  if (afterPrevious) pieces_.back().scratchSafe = false;
  // Runs of such pairs are drawn the plain way, in one call; the rest is split into pieces that
  // cover each pixel once.
  int start = first;
  for (int i = first; i < end;) {
    // j moves to the last triangle of a chain of pairs. With five triangles where the second and
    // third pair up, indices 0 to 3 are split as safe, 3 to 9 go in as unsafe, and the search goes
    // on from 9.
    int j = i;
    while (j + 3 < end && SdlMayPair(v, &indices_[size_t(j)], &indices_[size_t(j) + 3])) j += 3;
    if (j > i || (i == first && afterPrevious)) {
      SplitSafe(start, i, apex, false);
      AddPiece(i, j + 3, false);
      start = i = j + 3;
    } else {
      i += 3;
    }
  }
  // The fan counts as closed just when nothing was cut out of it.
  SplitSafe(start, end, apex, closed && start == first);
}

// Splits triangles into pieces that each cover a pixel at most once as SDL rasterises them
// (corners truncated to whole pixels): a lone triangle always does; a fan round one apex
// (apex >= 0) does while its triangles turn the same way and sweep less than a full turn, each in
// its own sector; other triangles do while tall enough to keep their orientation when rounded.
void SdlCanvas::SplitSafe(int first, int end, int apex, bool closed) {
  if (end <= first) return;
  const SDL_Vertex* v = verts_.data();
  // Judged on truncated corners, since a thin triangle may turn flat or the other way round once
  // SDL drops the fractions.
  auto pixel = [v](int i) { return std::pair<long, long>{long(v[i].position.x), long(v[i].position.y)}; };
  int start = first;
  if (apex >= 0) {
    const auto [ax, ay] = pixel(apex);
    int sign = 0;
    double turned = 0;
    bool whole = closed;
    for (int i = first; i + 2 < end; i += 3) {
      auto [bx, by] = pixel(indices_[size_t(i) + 1]);
      auto [cx, cy] = pixel(indices_[size_t(i) + 2]);
      bx -= ax, by -= ay, cx -= ax, cy -= ay;
      long cross = bx * cy - by * cx, dot = bx * cx + by * cy;
      int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
      double angle = std::atan2(std::fabs(double(cross)), double(dot));
      // A whole closed fan may sweep the full turn: its first and last sides are one.
      double limit = whole && start == first && i + 3 >= end ? 2.0 * math::kPi + 1e-3 : 2.0 * math::kPi - 1e-3;
      // A triangle joins the piece if it starts at the apex, has area, turns like the others and
      // keeps the sum below the limit; one turning back could cover pixels the piece already has.
      bool fits = indices_[size_t(i)] == apex && s != 0 && (sign == 0 || s == sign) && turned + angle < limit;
      if (!fits) {
        whole = false;
        AddPiece(start, i, true);
        start = i;
        sign = 0;
        turned = 0;
        // A flat triangle, or one not starting at the apex, gets a piece to itself; otherwise this
        // triangle opens the next fan.
        if (s == 0 || indices_[size_t(i)] != apex) {  // on its own
          AddPiece(i, i + 3, true);
          start = i + 3;
          continue;
        }
      }
      sign = s;
      turned += angle;
    }
    AddPiece(start, end, true);
    return;
  }
  for (int i = first; i + 2 < end; i += 3) {
    SDL_FPoint a = v[indices_[size_t(i)]].position, b = v[indices_[size_t(i) + 1]].position,
               c = v[indices_[size_t(i) + 2]].position;
    // Corners that coincide stay together when rounded: such a triangle covers nothing either way.
    if (Same(a, b) || Same(b, c) || Same(c, a)) continue;
    float longest = std::max({Dist(a, b), Dist(b, c), Dist(c, a)});
    // The cross product is longest side times shortest height, so this tests that height without
    // dividing. Corners (0, 0), (10, 0), (0, 2) give 20 against 2.84 * 10.2, about 29, so that
    // triangle goes alone.
    if (std::fabs(Cross(a, b, c)) < kSafeHeight * longest) {
      AddPiece(start, i, true);
      AddPiece(i, i + 3, true);
      start = i + 3;
    }
  }
  AddPiece(start, end, true);
}

bool SdlCanvas::EnsureScratch() {
  if (scratch_ && scratchW_ == outputW_ && scratchH_ == outputH_) return true;
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  // The format SDL gives its per-triangle surfaces over our ARGB8888 targets.
  SDL_Texture* target = SDL_GetRenderTarget(sdl_);
  Uint32 format = 0;
  if (target) SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  if (target && format != SDL_PIXELFORMAT_ARGB8888) {
    software_ = false;
    return false;
  }
  scratch_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputW_, outputH_);
  if (!scratch_) {
    software_ = false;  // the plain way from now on
    return false;
  }
  scratchW_ = outputW_;
  scratchH_ = outputH_;
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  // Starts fully transparent; SubmitRun counts on that and clears its boxes again after use.
  SDL_SetRenderTarget(sdl_, scratch_);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  SDL_SetRenderTarget(sdl_, target);
  // Switching to a texture target drops SDL's clip, so the one in force is set again.
  if (clipped_) SDL_RenderSetClipRect(sdl_, &clipRect_);
  return true;
}

void SdlCanvas::FlushTranslucent() {
  const size_t n = pieces_.size();
  size_t i = 0;
  while (i < n) {
    size_t j = i + 1;
    if (!pieces_[i].scratchSafe) {
      while (j < n && !pieces_[j].scratchSafe) ++j;
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(sdl_, nullptr, verts_.data(), int(verts_.size()), indices_.data() + pieces_[i].firstIndex,
                         pieces_[j - 1].endIndex - pieces_[i].firstIndex);
    } else {
      // Shapes whose pixels cannot meet: blending them together is blending them one by one.
      for (; j < n && pieces_[j].scratchSafe && j - i < kMaxRun; ++j) {
        bool meets = false;
        for (size_t k = i; k < j && !meets; ++k) meets = Overlap(pieces_[k].box, pieces_[j].box);
        // A piece that meets an earlier one starts the next run, so it blends over the finished
        // result rather than replacing pixels in the scratch texture.
        if (meets) break;
      }
      SubmitRun(i, j);
    }
    i = j;
  }
}

// Fills the shapes into the cleared scratch target without blending, blends each one's pixels
// onto the frame as SDL blends its per-triangle surfaces, and clears them again.
void SdlCanvas::SubmitRun(size_t first, size_t last) {
  SDL_Texture* target = SDL_GetRenderTarget(sdl_);
  SDL_SetRenderTarget(sdl_, scratch_);
  // Without blending the scratch pixels take the shape's colour and alpha as they are; the
  // blending happens once, at the copy.
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(sdl_, nullptr, verts_.data(), int(verts_.size()), indices_.data() + pieces_[first].firstIndex,
                     pieces_[last - 1].endIndex - pieces_[first].firstIndex);
  SDL_SetRenderTarget(sdl_, target);
  if (clipped_) SDL_RenderSetClipRect(sdl_, &clipRect_);
  clearRects_.clear();
  for (size_t k = first; k < last; ++k) {
    const SDL_Rect& b = pieces_[k].box;
    if (b.w <= 0 || b.h <= 0) continue;
    SDL_RenderCopy(sdl_, scratch_, &b, &b);
    ++scratchShapes_;
    clearRects_.push_back({float(b.x), float(b.y), float(b.w), float(b.h)});
  }
  SDL_SetRenderTarget(sdl_, scratch_);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  // The draw blend mode is still NONE here, and has to be: blending a transparent fill would leave
  // the old pixels in place.
  if (!clearRects_.empty()) SDL_RenderFillRectsF(sdl_, clearRects_.data(), int(clearRects_.size()));
  SDL_SetRenderTarget(sdl_, target);
  if (clipped_) SDL_RenderSetClipRect(sdl_, &clipRect_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::EndFrame() {
  Flush();
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

// Convex, turning once round (so not a star that crosses itself).
bool SdlCanvas::Convex(const Vec2* pts, int n) {
  if (n < 3) return false;
  float sign = 0, turned = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    Vec2 d0 = b - a, d1 = c - b;
    float cr = d0.x * d1.y - d0.y * d1.x;
    // Corners in a straight line give 0 and are let through; the first real turn fixes the
    // direction the rest must keep.
    if (cr != 0.f) {
      if (sign == 0.f) sign = cr;
      else if ((cr > 0.f) != (sign > 0.f)) return false;
    }
    turned += std::atan2(cr, d0.x * d1.x + d0.y * d1.y);
  }
  // A convex outline turns by 2 pi in total, in either direction. A five-pointed star drawn in one
  // stroke turns one way too, but by 4 pi, and is refused.
  return std::fabs(std::fabs(turned) - 2.f * math::kPi) < 0.1f;
}

int SdlCanvas::Segments(float pixelRadius) {
  // Sides are about 3 pixels long: radius 30 gives 63, radius 2 gives 5 raised to 10, and from
  // about radius 61 the limit of 128 holds.
  int n = int(std::ceil(2.f * math::kPi * pixelRadius / 3.f));
  return std::clamp(n, 10, 128);
}

// ---------------- pixel primitives ----------------

void SdlCanvas::AddDisc(Vec2 c, float r, SDL_Color col) {
  if (r <= 0.f || col.a == 0) return;
  Batch(col);
  int first = int(indices_.size());
  int n = Segments(r);
  // base is the centre and base + 1 to base + n the rim; the modulo below joins the last rim point
  // to the first.
  int base = int(verts_.size());
  Vertex(c, col);
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * float(i) / float(n);
    Vertex({c.x + std::cos(t) * r, c.y + std::sin(t) * r}, col);
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 1 + (i + 1) % n);
  }
  EndPiece(first, base, true);
}

void SdlCanvas::AddRing(Vec2 c, float r, float width, SDL_Color col) {
  if (width <= 0.f || col.a == 0) return;
  Batch(col);
  int first = int(indices_.size());
  // Radius 10 and width 4 cover 8 to 12; a stroke wider than the diameter has its inner edge held
  // at 0 and fills the middle.
  float ri = std::max(0.f, r - width * 0.5f), ro = r + width * 0.5f;
  int n = Segments(ro);
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * float(i) / float(n), cs = std::cos(t), sn = std::sin(t);
    Vertex({c.x + cs * ri, c.y + sn * ri}, col);
    Vertex({c.x + cs * ro, c.y + sn * ro}, col);
    // Inner corners sit at even offsets, outer ones at odd; two triangles join this step to the
    // next, and the last wraps to the first.
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  EndPiece(first);
}

void SdlCanvas::AddSegment(Vec2 a, Vec2 b, float width, SDL_Color col) {
  Vec2 d = b - a;
  float len = d.Length();
  // Below this length there is no usable direction for the normal, and a zero len would be divided
  // by. A dot still shows through the end discs the callers add.
  if (len < 1e-4f || width <= 0.f || col.a == 0) return;
  Batch(col);
  int first = int(indices_.size());
  // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 4, n is (0, 2)
  // and the corners lie at y 2 and -2.
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
  int base = int(verts_.size());
  Vertex(a + n, col);
  Vertex(a - n, col);
  Vertex(b - n, col);
  Vertex(b + n, col);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  EndPiece(first, base, false);
}

// The points must form a convex outline in order, or the fan would cover pixels outside it.
void SdlCanvas::AddConvexFan(const Vec2* pts, int n, SDL_Color col) {
  if (n < 3 || col.a == 0) return;
  Batch(col);
  int first = int(indices_.size());
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) Vertex(pts[i], col);
  for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  EndPiece(first, base, false);
}

void SdlCanvas::AddPolygon(const Vec2* pts, int n, SDL_Color col) {
  if (n < 3 || col.a == 0) return;
  Batch(col);
  int first = int(indices_.size());
  Triangulate(pts, n, tris_, earScratch_);
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) Vertex(pts[i], col);
  for (int t : tris_) indices_.push_back(base + t);
  // A polygon that crosses itself is cut into triangles that may overlap: each blends on its own.
  if (Convex(pts, n)) EndPiece(first);
  else
    for (int i = first; i + 2 < int(indices_.size()); i += 3) EndPiece(i, i + 3, -1, false);
}

void SdlCanvas::AddPolyline(const Vec2* pts, int n, float width, SDL_Color col, bool closed) {
  if (n < 1 || width <= 0.f || col.a == 0) return;
  for (int i = 0; i + 1 < n; ++i) AddSegment(pts[i], pts[i + 1], width, col);
  if (closed && n > 2) AddSegment(pts[n - 1], pts[0], width, col);
  // Round joins and ends.
  for (int i = 0; i < n; ++i) AddDisc(pts[i], width * 0.5f, col);
}

// Builds the outline round the origin, in the units of half and radius, into shape_, which the
// next call overwrites; callers move and convert the points. pixelRadius decides whether the
// corners are rounded and how many points they get.
void SdlCanvas::RoundedRectOutline(Vec2 half, float radius, float pixelRadius) {
  shape_.clear();
  // A 40x20 rectangle with radius 15 is held to 10, which makes its short ends half circles.
  float r = math::Clamp(radius, 0.f, std::min(half.x, half.y));
  if (r <= 0.f || pixelRadius < 0.5f) {
    shape_.insert(shape_.end(), {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}});
    return;
  }
  // A pixel radius of 8 gives 6 steps, so 7 points a corner and 28 in all.
  int k = std::clamp(int(pixelRadius / 2.f) + 2, 2, 16);
  const Vec2 centres[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r},
                           {half.x - r, -half.y + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= k; ++i) {
      // Corner c covers the quarter from c * 90 degrees, and centres follows the same order, so
      // the points go once round, convex as AddConvexFan needs.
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
  // A negative size mirrors: -32 wide draws 32 wide with flipX toggled, so it cancels a flip that
  // was asked for.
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
  // The discs round the ends, and show a dot when both points coincide.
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
  // Rotated about the rectangle's own centre first, then moved and converted; the other order
  // would swing it round the world's origin.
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
  int first = int(indices_.size());
  // Segments stops at 128 sides anyway; the cap keeps a huge outer radius from overflowing its
  // conversion to int.
  int n = Segments(std::min(ro, 4000.f));
  int base = int(verts_.size());
  for (int i = 0; i < n; ++i) {
    float t = 2.f * math::kPi * float(i) / float(n), cs = std::cos(t), sn = std::sin(t);
    Vertex({c.x + cs * ri, c.y + sn * ri}, ci);
    Vertex({c.x + cs * ro, c.y + sn * ro}, co);
    int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  EndPiece(first);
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
    // PixelText centres on p, so a text 100 pixels wide moves 50 right when the anchor is its left
    // edge (align 0), and 50 left for values other than 0 and 1, where the anchor is its right
    // edge.
    p.x += (align == 0 ? 0.5f : -0.5f) * float(t.w);
  }
  PixelText(text, p, px, color, 0.f, bold);
}

Vec2 SdlCanvas::ScreenTextSize(const std::string& text, float pixelHeight, bool bold) {
  int px = int(std::lround(pixelHeight * refScale_));
  if (text.empty() || px < 1 || refScale_ <= 0) return {};
  // Measured at the pixel size that will be drawn and scaled back, so a layout matches what
  // ScreenDrawText puts on screen.
  TextCache::Text t = texts_.Get(text, px, bold, frame_);
  if (!t.texture) return {pixelHeight * 0.6f * float(text.size()), pixelHeight * 1.2f};  // no font: a guess
  return {float(t.w) / refScale_, float(t.h) / refScale_};
}

void SdlCanvas::ScreenSetClip(Vec2 topLeft, Vec2 size) {
  // Earlier shapes go out under the old clip. clipRect_ must change after this, since
  // FlushTranslucent may set it again on the renderer.
  Flush();
  Vec2 a = ReferenceToPixel(topLeft), b = ReferenceToPixel(topLeft + size);
  // The two corners may come in either order, so a negative size works too. The start rounds down
  // and the size up; a new clip replaces the old one rather than nesting in it.
  SDL_Rect r{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
             int(std::ceil(std::fabs(b.x - a.x))), int(std::ceil(std::fabs(b.y - a.y)))};
  SDL_RenderSetClipRect(sdl_, &r);
  clipRect_ = r;
  clipped_ = true;
}

void SdlCanvas::ScreenClearClip() {
  // What is still queued was drawn under the clip, so it goes out before the clip is lifted.
  Flush();
  SDL_RenderSetClipRect(sdl_, nullptr);
  clipped_ = false;
}

}  // namespace vx
