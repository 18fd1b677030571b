/*
 * Draws short labels in the world as centred rows of rimmed text. Drawing and the plain reading
 * share one splitter, which cuts the text at newlines and takes at most one colour tag pair out of
 * a line. Nothing is cached: the text is split again on each draw, so a changed text shows at the
 * next one.
 */
#include "modes/arena/arena_text_renderer.h"

#include <cmath>
#include <vector>

#include "platform/object.h"
#include "platform/render/canvas.h"

VX_REGISTER_COMPONENT(ArenaTextRenderer)

namespace {

struct Line {
  std::string text;
  bool tinted = false;
  vx::Color tint;
};

// An unknown name gives the fallback, so a line with a misspelt colour still draws.
vx::Color NamedColor(const std::string& name, vx::Color fallback) {
  if (name == "red") return vx::Color::Rgb(255, 84, 64);
  if (name == "yellow") return vx::Color::Rgb(255, 214, 64);
  if (name == "green") return vx::Color::Rgb(96, 220, 96);
  if (name == "white") return vx::Color::Rgb(255, 255, 255);
  return fallback;
}

// An empty text still yields one empty line, and a newline at the end yields an empty last line.
std::vector<Line> Split(const std::string& text, vx::Color base) {
  std::vector<Line> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    Line line;
    size_t open = raw.find("<color=");
    size_t close = raw.find("</color>");
    if (open != std::string::npos && close != std::string::npos) {
      size_t gt = raw.find('>', open);
      line.tinted = true;
      line.tint = NamedColor(raw.substr(open + 7, gt - open - 7), base);
      // Words around the tag pair are kept, and the whole line takes the tint, not just the part
      // between the tags.
      line.text = raw.substr(0, open) + raw.substr(gt + 1, close - gt - 1) + raw.substr(close + 8);
    } else {
      line.text = raw;
    }
    out.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string Numbered(std::string_view prefix, long long value, std::string_view suffix) {
  std::string out(prefix);
  out += std::to_string(value);
  out += suffix;
  return out;
}

std::string ArenaTextRenderer::Plain(const std::string& text) {
  std::string out;
  for (auto& l : Split(text, {})) out += (out.empty() ? "" : "\n") + l.text;
  return out;
}

void ArenaTextRenderer::Draw(vx::Canvas& canvas) {
  if (text.empty()) return;
  const vx::Transform& t = transform();
  float h = height * std::fabs(t.lossyScale().y);
  std::vector<Line> lines = Split(text, color);
  float advance = h * (1.f + lineSpacing / 200.f);
  vx::Vec2 c = t.position();
  float top = c.y + advance * float(lines.size() - 1) / 2.f;
  vx::Color rim = outlineColor;
  rim.a *= alpha;
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty line draws nothing but keeps its slot.
    if (lines[i].text.empty()) continue;
    vx::Vec2 at{c.x, top - advance * float(i)};
    vx::Color fill = lines[i].tinted ? lines[i].tint : color;
    fill.a *= alpha;
    if (outline > 0) {
      float o = outline * std::fabs(t.lossyScale().y);
      for (vx::Vec2 d : {vx::Vec2{o, 0}, vx::Vec2{-o, 0}, vx::Vec2{0, o}, vx::Vec2{0, -o}, vx::Vec2{o, o}, vx::Vec2{-o, -o},
                         vx::Vec2{o, -o}, vx::Vec2{-o, o}})
        canvas.DrawText(lines[i].text, at + d, h, rim, 0, true);
    }
    canvas.DrawText(lines[i].text, at, h, fill, 0, true);
  }
}
