#include "platform/json_limits.h"

#include <iterator>

namespace vx {

namespace {
struct TooDeep {};
}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
  if (text.size() > kMaxJsonBytes) {
    error = "larger than " + std::to_string(kMaxJsonBytes / (1024 * 1024)) + " MiB";
    return false;
  }
  try {
    // The parser itself does not recurse, but copying, printing and destroying a document do:
    // stop at the first value nested too deep.
    out = nlohmann::json::parse(text.begin(), text.end(), [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxJsonDepth) throw TooDeep{};
      return true;
    });
    return true;
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  out = nullptr;
  return false;
}

bool ParseJson(std::istream& in, nlohmann::json& out, std::string& error) {
  std::string text;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, size_t(in.gcount()));
    if (text.size() > kMaxJsonBytes) {
      error = "larger than " + std::to_string(kMaxJsonBytes / (1024 * 1024)) + " MiB";
      out = nullptr;
      return false;
    }
  }
  return ParseJson(text, out, error);
}

}  // namespace vx
