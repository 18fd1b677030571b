// Numbers and short words over the towers: one or more lines, a line may be coloured with
// <color=red>...</color>, and every glyph has a dark rim so it reads over any room.
#pragma once
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/render/renderer.h"

class ArenaTextRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("ArenaTextRenderer")
  std::string text;
  float height = 0.4f;       // world units
  vx::Color color{1, 1, 1, 1};
  vx::Color outlineColor = vx::Color::Rgb(40, 26, 40);
  float outline = 0.035f;    // world units; 0 draws no rim
  float lineSpacing = 0;     // percent of a line; -50 packs two lines closer

  void Fields(vx::FieldVisitor& f) override {
    Renderer::Fields(f);
    f("text", text);
    f("height", height);
    f("color", color);
    f("outlineColor", outlineColor);
    f("outline", outline);
    f("lineSpacing", lineSpacing);
  }
  void Draw(vx::Canvas& canvas) override;
  // The text without its colour tags, lines joined by '\n' (what a player reads).
  static std::string Plain(const std::string& text);
};

// A number with its sign or mark around it: Numbered("-", 50, "%") is "-50%".
std::string Numbered(std::string_view prefix, long long value, std::string_view suffix = "");
