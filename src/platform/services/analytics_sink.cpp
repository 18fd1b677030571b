#include "platform/services/analytics_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace vx {

namespace {
// What the sink keeps for its engine. The path and the line are built in kept strings, so an
// event (a level won) costs no allocation in the middle of a frame.
struct AnalyticsState {
  std::string dir;
  std::string path;  // dir + "/analytics.jsonl", or empty
  std::string line;
  bool warned = false;
  std::vector<std::string> events, attributions;
};
AnalyticsState& Sink() { return Engine::Current().State<AnalyticsState>(); }

using Field = std::pair<const char*, std::string_view>;

// Plain ASCII strings are written here byte for byte as the JSON library would write them; text
// with other bytes goes through the library, which also checks its UTF-8.
bool Plain(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void AppendEscaped(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xf];
          out += kHex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// One line of the file: the fields (in key order, as the library sorts them) and "t".
void FormatLine(std::string& out, std::initializer_list<Field> fields, float t) {
  bool plain = true;
  for (auto& f : fields) plain = plain && Plain(f.second);
  if (!plain) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& f : fields) j[f.first] = std::string(f.second);
    j["t"] = t;
    out = j.dump();
    return;
  }
  out.clear();
  out += '{';
  auto put = [&out](const char* key) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
  };
  auto putTime = [&] {
    put("t");
    double d = t;
    if (!std::isfinite(d)) {
      out += "null";
      return;
    }
    // The library's own shortest form, so the numbers read the same as they always have.
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, d);
    out.append(digits, size_t(end - digits));
  };
  bool timed = false;
  for (auto& f : fields) {
    if (!timed && std::string_view(f.first) > "t") {
      putTime();
      timed = true;
    }
    put(f.first);
    AppendEscaped(out, f.second);
  }
  if (!timed) putTime();
  out += '}';
}

void Append(std::initializer_list<Field> fields) {
  AnalyticsState& s = Sink();
  if (s.dir.empty()) return;
  FormatLine(s.line, fields, Time::realtimeSinceStartup.get());
  s.line += '\n';
  // Opened for each line, as a stream in append mode would be, so a file moved away or removed
  // between events is made again.
  int fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (!s.warned) Log::Warning("analytics: cannot write " + s.path);
    s.warned = true;
    return;
  }
  const char* p = s.line.data();
  size_t left = s.line.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= size_t(n);
  }
  ::close(fd);
}
}  // namespace

void AnalyticsSink::SetDataDir(const std::string& dir) {
  // Without an engine nothing is written anyway; the next engine starts with none.
  if (dir.empty() && !Engine::HasCurrent()) return;
  AnalyticsState& s = Sink();
  s.dir = dir;
  s.path = dir.empty() ? "" : dir + "/analytics.jsonl";
  s.line.reserve(256);
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
  }
}

std::string AnalyticsSink::FilePath() {
  if (!Engine::HasCurrent()) return "";
  return Sink().path;
}

void AnalyticsSink::MakeRoom(std::size_t events) {
  AnalyticsState& s = Sink();
  s.events.reserve(s.events.size() + events);
  s.attributions.reserve(s.attributions.size() + events);
}

void AnalyticsSink::LogEvent(const std::string& name) {
  Sink().events.push_back(name);
  Append({{"event", name}});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
  Sink().events.push_back(name);
  Append({{"event", name}, {"param", paramName}, {"value", paramValue}});
}

void AnalyticsSink::TrackAttribution(const std::string& token) {
  Sink().attributions.push_back(token);
  Append({{"attribution", token}});
}

const std::vector<std::string>& AnalyticsSink::SessionEvents() { return Sink().events; }
const std::vector<std::string>& AnalyticsSink::SessionAttributions() { return Sink().attributions; }

}  // namespace vx
