// The engine log: info, warning and error lines, with sinks that tests and the report read.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Counts since the last ResetCounts (the report prints them).
  static int WarningCount();
  static int ErrorCount();
  static void ResetCounts();
  // Lines go to stderr unless quiet (tests keep the output readable).
  static void SetEcho(bool echo);
  // Info lines only (the remote debug switch); warnings and errors are always heard.
  static void SetInfoEcho(bool echo);
  // Returns an id for RemoveSink.
  static int AddSink(std::function<void(const LogLine&)> sink);
  static void RemoveSink(int id);
};

// Collects every line written while it lives; tests assert on the texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  int Count(LogLevel level) const;
  // How many lines of that level contain the text.
  int Count(LogLevel level, std::string_view contains) const;
  bool Has(std::string_view exactText) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace vx
