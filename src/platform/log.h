// The engine log: info, warning and error lines, with sinks that tests and the report read.
// Every engine has its own log (counts, sinks, switches). A line written while no engine runs
// goes to stderr and nowhere else: nothing counts it and no sink hears it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// What one log holds; the engine owns one.
struct LogState {
  int warnings = 0, errors = 0, nextId = 1;
  bool echo = true;    // info lines to stderr
  bool quiet = false;  // nothing to stderr (tests only)
  std::map<int, std::function<void(const LogLine&)>> sinks;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // Writes one line; control characters in text are written escaped (see Printable).
  static void Write(LogLevel level, std::string_view text);
  // text with every control character written as \n, \r, \t or \xHH.
  static std::string Printable(std::string_view text);

  // Counts since the last ResetCounts (the report prints them); 0 without an engine.
  static int WarningCount();
  static int ErrorCount();
  static void ResetCounts();
  // Info lines go to stderr only while echo is on (the remote debug switch); warnings and
  // errors always do. The switches belong to the running engine's log (none: no effect).
  static void SetEcho(bool echo);
  // Tests only: keeps every line off stderr so their output stays readable.
  static void SetQuiet(bool quiet);
  // On the running engine's log (there must be one). Returns an id for RemoveSink.
  static int AddSink(std::function<void(const LogLine&)> sink);
  static void RemoveSink(int id);
};

// Collects every line written to the running engine's log (there must be one) while it lives;
// tests assert on the texts.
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
  std::weak_ptr<LogState> log_;  // the capture may outlive its engine
  int id_;
};

}  // namespace vx
