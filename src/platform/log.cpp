/*
 * Routes each log line to stderr, the warning and error counts and the sinks of the running
 * engine's log. Text is escaped first, so stderr and sinks get the same single line. The log is
 * looked up afresh on each call, so counts, switches and sinks follow whichever engine is current.
 * A capture instead remembers the log it registered with and removes its sink from that one.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"

namespace vx {

namespace {
LogState* Current() { return Engine::HasCurrent() ? Engine::Current().log().get() : nullptr; }
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

std::string Log::Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text intact; the unsigned cast stops
    // them from comparing as negative. Escape, byte 27, falls to the default case and becomes
    // \x1b.
    if (c >= 0x20 && c != 0x7f) {
      out += ch;
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
      }
    }
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
  // A line is one line, and text from outside (a remote document, a file) must not drive the
  // terminal: control characters are written escaped.
  std::string escaped;
  std::string_view text = raw;
  if (std::any_of(raw.begin(), raw.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f;
      })) {
    escaped = Printable(raw);
    text = escaped;
  }
  LogState* log = Current();
  // With echo off an info line skips stderr but still reaches the sinks. With no engine, all three
  // levels are printed.
  if (!log || (!log->quiet && (log->echo || level != LogLevel::Info))) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  if (!log) return;
  LogState& s = *log;
  if (level == LogLevel::Warning) ++s.warnings;
  if (level == LogLevel::Error) ++s.errors;
  if (s.sinks.empty()) return;
  LogLine line{level, std::string(text)};
  // Because the loop walks a copy, a sink added during it first hears the next line, and one
  // removed during it may still get this one.
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::WarningCount() { return Current() ? Current()->warnings : 0; }
int Log::ErrorCount() { return Current() ? Current()->errors : 0; }
void Log::ResetCounts() {
  if (LogState* s = Current()) s->warnings = s->errors = 0;
}
void Log::SetEcho(bool echo) {
  if (LogState* s = Current()) s->echo = echo;
}
void Log::SetQuiet(bool quiet) {
  if (LogState* s = Current()) s->quiet = quiet;
}
int Log::AddSink(std::function<void(const LogLine&)> sink) {
  LogState& s = *Engine::Current().log();
  int id = s.nextId++;
  // Ids count up from 1 and are not handed out again, so an old id cannot remove a newer sink.
  s.sinks[id] = std::move(sink);
  return id;
}
void Log::RemoveSink(int id) {
  if (LogState* s = Current()) s->sinks.erase(id);
}

LogCapture::LogCapture() : log_(Engine::Current().log()), id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() {
  // Log::RemoveSink would look in the engine current now, which may be another one or none.
  if (auto log = log_.lock()) log->sinks.erase(id_);
}
int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}
int LogCapture::Count(LogLevel level, std::string_view contains) const {
  int n = 0;
  // Each match adds 1; an empty search text matches every line of the level.
  for (auto& l : lines_) n += l.level == level && l.text.find(contains) != std::string::npos;
  return n;
}
bool LogCapture::Has(std::string_view exact) const {
  for (auto& l : lines_)
    if (l.text == exact) return true;
  return false;
}

}  // namespace vx
