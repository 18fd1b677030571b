// Opening a web address: the desktop's browser in a window; headless, a log line only. Every
// address opened is kept for the run, so tests and the report can tell what a button did.
#pragma once
#include <string>
#include <vector>

namespace vx {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  static const std::vector<std::string>& Opened();
};

}  // namespace vx
