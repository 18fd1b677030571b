// A plain HTTP/1.0 GET over a POSIX socket, for the remote-settings source. http:// only.
#pragma once
#include <string>

namespace vx {

struct HttpResult {
  bool ok = false;      // a 200 answer with its body read to the end
  int status = 0;       // HTTP status, 0 when none arrived
  std::string body;
  std::string error;    // one line saying what went wrong
};

// Blocks for at most timeoutSeconds in total (name lookup aside); call it off the main thread.
HttpResult HttpGet(const std::string& url, float timeoutSeconds, size_t maxBytes = 1 << 20);

}  // namespace vx
