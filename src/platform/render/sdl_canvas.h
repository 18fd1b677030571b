// The canvas over an SDL renderer: every shape becomes triangles in output pixels, gathered into
// batches kept across frames and drawn with one SDL_RenderGeometry each; pictures and text are
// textures drawn at the size they appear.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/canvas.h"
#include "platform/render/picture_cache.h"
#include "platform/render/text_cache.h"

namespace vx {

class SdlCanvas final : public Canvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, const std::string& assetsDir);
  ~SdlCanvas() override;

  // Sets up a frame of outputW x outputH pixels, looking at cameraCenter with pixelsPerUnit.
  void BeginFrame(int outputW, int outputH, Vec2 cameraCenter, float pixelsPerUnit);
  // Multiplies the alpha of everything drawn until changed (the renderer's own alpha).
  void SetAlphaMultiplier(float a) { alphaMul_ = a; }
  // Lifts what one renderer may have left behind (a clip, a mask).
  void EndRenderer();
  // Draws what is still batched; call before anything that reads or shows the target.
  void EndFrame();
  // Shapes are gathered into one geometry submission until a picture, a text, a clip, a mask or
  // a change between opaque and translucent colour; this counts the submissions of the frame.
  int submissions() const { return submissions_; }
  // Draws the batched shapes now (before drawing on the target by other means).
  void Flush();
  // On SDL's software renderer, translucent shapes that do not overlap are filled into a kept
  // scratch target and blended from it in one go: the same pixels as blending each triangle,
  // without the surface SDL makes per triangle. On by default there; off draws every triangle
  // the plain way (for comparing the two).
  void SetBlendThroughScratch(bool on) { scratchWanted_ = on; }
  bool blendsThroughScratch() const { return scratchWanted_ && software_; }
  // Shapes of the frame blended from the scratch target.
  int scratchShapes() const { return scratchShapes_; }
  // Until EndRenderer, everything drawn is cut to this circle of output pixels (a sprite mask).
  void SetCircleMask(Vec2 centerPx, float radiusPx);
  bool masked() const { return masked_; }

  Vec2 WorldToPixel(Vec2 w) const {
    return {(w.x - camera_.x) * ppu_ + outputW_ * 0.5f, outputH_ * 0.5f - (w.y - camera_.y) * ppu_};
  }
  Vec2 ReferenceToPixel(Vec2 r) const { return {refOffset_.x + r.x * refScale_, refOffset_.y + r.y * refScale_}; }
  float pixelsPerUnit() const { return ppu_; }
  float referenceScale() const { return refScale_; }
  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

  // --- world space ---
  void DrawLine(Vec2 a, Vec2 b, float width, Color color) override;
  void DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void DrawCircle(Vec2 center, float radius, float width, Color color) override;
  void FillPolygon(const std::vector<Vec2>& points, Color color) override;
  void FillRect(Vec2 center, Vec2 size, float rotationDeg, Color color) override;
  void FillRoundedRect(Vec2 center, Vec2 size, float radius, Color color) override;
  void FillRoundedRect(Vec2 center, Vec2 size, float radius, float rotationDeg, Color color) override;
  void DrawSprite(const std::string& asset, Vec2 center, Vec2 size, float rotationDeg, bool flipX, bool flipY,
                  Color tint) override;
  void DrawText(const std::string& text, Vec2 center, float height, Color color) override;
  void DrawText(const std::string& text, Vec2 center, float height, Color color, float rotationDeg,
                bool bold) override;

  // --- screen space ---
  void ScreenFillRect(Vec2 topLeft, Vec2 size, Color color) override;
  void ScreenFillRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color) override;
  void ScreenFillCircle(Vec2 center, float radius, Color color) override;
  void ScreenDrawCircle(Vec2 center, float radius, float width, Color color) override;
  void ScreenDrawLine(Vec2 a, Vec2 b, float width, Color color) override;
  void ScreenDrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) override;
  void ScreenFillPolygon(const std::vector<Vec2>& points, Color color) override;
  void ScreenFillRing(Vec2 center, float r0, float r1, Color inner, Color outer) override;
  void ScreenDrawSprite(const std::string& asset, Vec2 topLeft, Vec2 size, Color tint) override;
  void ScreenDrawText(const std::string& text, Vec2 anchor, float pixelHeight, Color color, int align = 1,
                      bool bold = true) override;
  Vec2 ScreenTextSize(const std::string& text, float pixelHeight, bool bold = true) override;
  void ScreenSetClip(Vec2 topLeft, Vec2 size) override;
  void ScreenClearClip() override;

  float PixelSize() const override { return ppu_ > 0 ? refScale_ / ppu_ : 0.f; }

 private:
  SDL_Color ToSdl(Color c) const;
  void Vertex(Vec2 p, SDL_Color c);
  void Batch(SDL_Color c);
  // Marks the triangles added since firstIndex as one shape of a translucent batch; apex is the
  // vertex a fan of triangles shares (closed when it goes all the way round), or -1.
  void EndPiece(int firstIndex, int apex = -1, bool closed = false);
  void EndPiece(int firstIndex, int endIndex, int apex, bool closed);
  void SplitSafe(int first, int end, int apex, bool closed);
  void AddPiece(int first, int end, bool safe);
  SDL_Rect PixelBox(int first, int end) const;
  void FlushTranslucent();
  void SubmitRun(size_t first, size_t last);
  bool EnsureScratch();
  // A round-capped line, and the polyline held in pixels_, both already in target pixels.
  void LineInPixels(Vec2 a, Vec2 b, float width, Color color);
  void PolylineInPixels(float width, Color color, bool closed);
  // Output-pixel primitives; each adds triangles to the batch.
  void AddDisc(Vec2 c, float r, SDL_Color col);
  void AddRing(Vec2 c, float r, float width, SDL_Color col);
  void AddSegment(Vec2 a, Vec2 b, float width, SDL_Color col);  // quad, no caps
  void AddConvexFan(const Vec2* pts, int n, SDL_Color col);
  void AddPolygon(const Vec2* pts, int n, SDL_Color col);
  void AddPolyline(const Vec2* pts, int n, float width, SDL_Color col, bool closed);
  // Rounded rectangle outline into shape_ (local, centred at the origin), radius in the same units.
  void RoundedRectOutline(Vec2 half, float radius, float pixelRadius);
  void PixelSprite(const std::string& asset, Vec2 center, Vec2 size, float angleDeg, bool flipX, bool flipY,
                   Color tint);
  void PixelText(const std::string& text, Vec2 center, int pixelSize, Color color, float angleDeg, bool bold);
  void Placeholder(Vec2 center, Vec2 size, float angleDeg);
  // A texture as two triangles, so it can be cut by the mask like any shape.
  void TexturedQuad(SDL_Texture* tex, Vec2 center, float w, float h, float angleDeg, bool flipX, bool flipY,
                    SDL_Color c);
  // Draws triangles, cut to the mask when one is set.
  void Submit(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);
  void ClipToMask(const SDL_Vertex* tri);
  static int Segments(float pixelRadius);
  static bool Convex(const Vec2* pts, int n);

  SDL_Renderer* sdl_;
  PictureCache pictures_;
  TextCache texts_;
  int outputW_ = 0, outputH_ = 0;
  Vec2 camera_;
  float ppu_ = 1;
  float refScale_ = 1;
  Vec2 refOffset_;
  float alphaMul_ = 1;
  long frame_ = 0;
  bool clipped_ = false;
  bool batchOpaque_ = false;
  int submissions_ = 0;
  int scratchShapes_ = 0;
  bool masked_ = false;
  Vec2 maskCenter_;
  float maskRadius_ = 0;
  std::vector<Vec2> maskNormals_;  // outward normals of the mask's polygon sides
  std::vector<SDL_Vertex> clipIn_, clipOut_, clipped_verts_;
  std::vector<int> clippedIdx_;
  // Scratch buffers reused by every call, so steady drawing allocates nothing.
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<Vec2> shape_;
  std::vector<Vec2> pixels_;
  std::vector<int> tris_, earScratch_;
  // A translucent shape in the batch: its indices, the pixels it may touch, and whether its
  // triangles are sure to cover each pixel once however SDL rounds their corners.
  struct Piece {
    int firstIndex, endIndex;
    SDL_Rect box;
    bool scratchSafe;
  };
  std::vector<Piece> pieces_;
  std::vector<SDL_FRect> clearRects_;
  bool software_ = false;
  bool scratchWanted_ = true;
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  SDL_Rect clipRect_{};
};

}  // namespace vx
