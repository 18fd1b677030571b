/*
 * Turns strings into white textures and keeps them for later frames. Get looks for an entry first;
 * on a miss it asks Font for the face at the wanted size, renders through SDL_ttf, uploads the
 * surface and stores the result, dropping the least recently used entry when the cache is full.
 * The font files are looked up once per process, while open fonts and textures belong to one
 * cache.
 */
#include "platform/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/log.h"

namespace vx {

namespace {
struct FontFiles {
  std::string regular, bold;
};

// A private fontconfig configuration, dropped once both faces are found, so nothing lingers.
FontFiles MatchFonts() {
  FontFiles out;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return out;
  auto match = [&](const char* pattern) {
    std::string file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return file;
    // Fontconfig needs both substitutions before FcFontMatch; the match is then the nearest
    // installed font, which may be another family.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* m = FcFontMatch(config, pat, &result)) {
      FcChar8* f = nullptr;
      // The string belongs to the pattern m, so it is copied into file before m is destroyed.
      if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
      FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return file;
  };
  out.regular = match("DejaVu Sans");
  out.bold = match("DejaVu Sans:bold");
  FcConfigDestroy(config);
  return out;
}
}  // namespace

const std::string& TextCache::FontPath(bool bold) {
  static const FontFiles files = MatchFonts();
  return bold ? files.bold : files.regular;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttfInited_ = TTF_Init() == 0;
  if (!ttfInited_) Log::Error(std::string("Text couldn't be drawn: SDL_ttf failed to start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Textures go while the renderer still exists and fonts close before TTF_Quit, so the renderer
  // must outlive the cache.
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.text.texture);
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfInited_) TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int size) {
  int i = bold ? 1 : 0;
  // A failed face stays failed, so its error is logged once and not on every draw.
  if (fontFailed_[i] || !ttfInited_) return nullptr;
  if (!fonts_[i]) {
    const std::string& path = FontPath(bold);
    fonts_[i] = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!fonts_[i]) {
      fontFailed_[i] = true;
      Log::Error("Font '" + std::string(bold ? "DejaVu Sans:bold" : "DejaVu Sans") + "' couldn't be opened" +
                 (path.empty() ? std::string(": fontconfig found no font") : " from " + path + ": " + TTF_GetError()));
      return nullptr;
    }
    fontSizes_[i] = size;
  }
  if (fontSizes_[i] != size) {
    TTF_SetFontSize(fonts_[i], size);
    fontSizes_[i] = size;
  }
  return fonts_[i];
}

void TextCache::EvictOldest() {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
  if (oldest == entries_.end()) return;
  SDL_DestroyTexture(oldest->second.text.texture);
  entries_.erase(oldest);
}

TextCache::Text TextCache::Get(const std::string& text, int pixelSize, bool bold, long frame) {
  if (text.empty()) return {};
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // KeyView lets the lookup run without building a std::string for the key.
  if (auto it = entries_.find(KeyView{text, pixelSize, bold}); it != entries_.end()) {
    it->second.lastUsed = frame;
    return it->second.text;
  }
  TTF_Font* font = Font(bold, pixelSize);
  if (!font) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  Text t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, s);
  t.w = s->w;
  t.h = s->h;
  SDL_FreeSurface(s);
  if (!t.texture) return {};
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  // Room is made only once the new texture exists, so a failed render costs no cached entry.
  if (entries_.size() >= kMaxEntries) EvictOldest();
  entries_.emplace(Key{text, pixelSize, bold}, Entry{t, frame});
  return t;
}

}  // namespace vx
