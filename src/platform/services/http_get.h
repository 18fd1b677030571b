// A plain HTTP/1.0 GET over a POSIX socket, for the remote-settings source. http:// only; the host
// is a name, an IPv4 address or a bracketed IPv6 literal (http://[::1]:8080/r.json). The body ends
// at its Content-Length when the answer gives one, else where the server closes the connection.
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
