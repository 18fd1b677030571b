// Text as textures: the game's fonts are found through fontconfig, and rendered strings are kept
// by (text, pixel size, bold) in a bounded cache, always at the size they are shown at.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vx {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Text {
    SDL_Texture* texture = nullptr;  // white; tinted with the colour mod
    int w = 0, h = 0;
  };
  // The rendered string at a font size in pixels; an empty Text when there is no font or no text.
  Text Get(const std::string& text, int pixelSize, bool bold, long frame);
  size_t size() const { return entries_.size(); }

  static constexpr size_t kMaxEntries = 384;
  static constexpr int kMaxPixelSize = 512;
  // The font file fontconfig picks ("" when none).
  static const std::string& FontPath(bool bold);

 private:
  struct Key {
    std::string text;
    int size;
    bool bold;
  };
  struct KeyView {
    std::string_view text;
    int size;
    bool bold;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>()(k.text) ^ (size_t(k.size) * 1315423911u) ^ (k.bold ? 0x9e3779b9u : 0u);
    }
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.bold}); }
  };
  struct Eq {
    using is_transparent = void;
    static KeyView V(const Key& k) { return {k.text, k.size, k.bold}; }
    static KeyView V(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      KeyView x = V(a), y = V(b);
      return x.size == y.size && x.bold == y.bold && x.text == y.text;
    }
  };
  struct Entry {
    Text text;
    long lastUsed;
  };
  TTF_Font* Font(bool bold, int size);
  void EvictOldest();

  SDL_Renderer* renderer_;
  bool ttfInited_ = false;
  TTF_Font* fonts_[2] = {nullptr, nullptr};
  int fontSizes_[2] = {0, 0};
  bool fontFailed_[2] = {false, false};
  std::unordered_map<Key, Entry, Hash, Eq> entries_;
};

}  // namespace vx
