#include "platform/log.h"

#include <cstdio>
#include <map>

namespace vx {
namespace {
struct LogState {
  int warnings = 0, errors = 0, nextId = 1;
  bool echo = true;
  bool infoEcho = true;
  std::map<int, std::function<void(const LogLine&)>> sinks;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (level == LogLevel::Warning) ++s.warnings;
  if (level == LogLevel::Error) ++s.errors;
  if (s.echo && (level != LogLevel::Info || s.infoEcho)) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  LogLine line{level, std::string(text)};
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::WarningCount() { return State().warnings; }
int Log::ErrorCount() { return State().errors; }
void Log::ResetCounts() { State().warnings = State().errors = 0; }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetInfoEcho(bool echo) { State().infoEcho = echo; }
int Log::AddSink(std::function<void(const LogLine&)> sink) {
  int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}
void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}
int LogCapture::Count(LogLevel level, std::string_view contains) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level && l.text.find(contains) != std::string::npos;
  return n;
}
bool LogCapture::Has(std::string_view exact) const {
  for (auto& l : lines_)
    if (l.text == exact) return true;
  return false;
}

}  // namespace vx
