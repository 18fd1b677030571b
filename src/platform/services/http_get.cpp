/*
 * Fetches one document over a non-blocking socket and turns every outcome into an HttpResult. The
 * URL is split into host, port and path, the addresses found are tried in turn, the request is
 * sent, and the answer is collected until its body is complete. One deadline, fixed before the
 * lookup, bounds each poll, so slow steps leave less time for later ones. Failures return early
 * with an error text and ok still false.
 */
#include "platform/services/http_get.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace vx {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever"; with 0 a passed deadline
// makes poll return at once.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

// Closes the descriptor on each of the many return paths; -1 means nothing is owned yet.
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

bool ParseUrl(const std::string& url, std::string& host, std::string& port, std::string& path) {
  const std::string scheme = "http://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  // Anything that could break the request line or add headers is refused.
  for (char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  std::string rest = url.substr(scheme.size());
  size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  path = slash == std::string::npos ? "/" : rest.substr(slash);
  std::string portPart;
  if (!authority.empty() && authority[0] == '[') {
    // An IPv6 literal: [::1]:8080
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
    std::string after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') return false;
    // "[::1]:" leaves an empty port, which is refused below; only a missing colon means port 80.
    portPart = after.empty() ? "" : after.substr(1);
    if (after.empty()) portPart = "80";
  } else {
    // Splitting at the last colon leaves a colon in the host of an unbracketed "::1", which is how
    // the check below recognises it.
    size_t colon = authority.rfind(':');
    host = authority.substr(0, colon);
    portPart = colon == std::string::npos ? "80" : authority.substr(colon + 1);
    if (host.find(':') != std::string::npos) return false;  // a bare IPv6 address needs its brackets
  }
  port = portPart;
  if (host.empty() || port.empty()) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// The Host header names an IPv6 literal in its brackets.
std::string HostHeader(const std::string& host, const std::string& port) {
  // Host "::1" with port "8080" becomes "[::1]:8080"; the default port 80 is left out.
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return port == "80" ? h : h + ":" + port;
}

// The Content-Length of a header block, or -1 when it gives none (or a malformed one).
long long ContentLength(const std::string& headers) {
  // The search for the first line break steps over the status line, so only header lines are
  // examined.
  size_t pos = 0;
  while ((pos = headers.find("\r\n", pos)) != std::string::npos) {
    pos += 2;
    size_t end = headers.find("\r\n", pos);
    std::string line = headers.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name != "content-length") continue;
    std::string value = line.substr(colon + 1);
    size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return -1;
    value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    // 18 digits always fit a long long, so stoll cannot throw out of range; the digit check below
    // also rules out a sign.
    if (value.empty() || value.size() > 18) return -1;
    for (char c : value)
      if (c < '0' || c > '9') return -1;
    return std::stoll(value);
  }
  return -1;
}

}  // namespace

HttpResult HttpGet(const std::string& url, float timeoutSeconds, size_t maxBytes) {
  HttpResult r;
  std::string host, port, path;
  if (!ParseUrl(url, host, port, path)) {
    r.error = "not an http:// address";
    return r;
  }
  auto deadline = Clock::now() + std::chrono::milliseconds(int(timeoutSeconds * 1000));

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    r.error = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
    return r;
  }
  Socket sock;
  for (addrinfo* a = found; a; a = a->ai_next) {
    // Non-blocking, so connect returns at once with EINPROGRESS and the wait happens in poll,
    // where the deadline applies.
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof(err);
      // A socket also becomes writable when its connection fails, so SO_ERROR has to confirm that
      // it really connected.
      if (::poll(&p, 1, MsLeft(deadline)) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
          err == 0) {
        // From here sock owns the descriptor; the break skips the close below, which is for
        // attempts that failed.
        sock.fd = fd;
        break;
      }
    }
    ::close(fd);
  }
  freeaddrinfo(found);
  if (sock.fd < 0) {
    r.error = "cannot connect to " + host + ":" + port;
    return r;
  }

  std::string request =
      "GET " + path + " HTTP/1.0\r\nHost: " + HostHeader(host, port) + "\r\nConnection: close\r\n\r\n";
  size_t sent = 0;
  while (sent < request.size()) {
    pollfd p{sock.fd, POLLOUT, 0};
    if (::poll(&p, 1, MsLeft(deadline)) != 1) {
      r.error = "timed out sending to " + host;
      return r;
    }
    // MSG_NOSIGNAL turns a connection closed by the server into an error return instead of a
    // SIGPIPE that would end the process. A short send is normal, and the loop continues from
    // sent.
    ssize_t n = ::send(sock.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      r.error = "send failed";
      return r;
    }
    sent += size_t(n);
  }

  // Read to the end of the body: the Content-Length when the server gives one (a server may keep
  // the connection open after it), else the close of the connection.
  std::string answer;
  char buf[4096];
  size_t headerEnd = std::string::npos;
  long long length = -1;
  for (;;) {
    if (headerEnd == std::string::npos) {
      headerEnd = answer.find("\r\n\r\n");
      if (headerEnd != std::string::npos) {
        length = ContentLength(answer.substr(0, headerEnd + 2));
        // A declared length over the limit is refused before the rest of the body is read.
        if (length > (long long)maxBytes) {
          r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
          return r;
        }
      }
    }
    // With the blank line found at 100 and a length of 5, the body starts at 104 and the answer is
    // complete at 109 bytes; anything after that is cut off.
    if (headerEnd != std::string::npos && length >= 0 && answer.size() - (headerEnd + 4) >= size_t(length)) {
      answer.resize(headerEnd + 4 + size_t(length));
      break;
    }
    pollfd p{sock.fd, POLLIN, 0};
    if (::poll(&p, 1, MsLeft(deadline)) != 1) {
      r.error = "timed out waiting for " + host;
      return r;
    }
    ssize_t n = ::recv(sock.fd, buf, sizeof buf, 0);
    if (n < 0) {
      // Not a failure: the loop goes back to poll, which still counts down the same deadline.
      if (errno == EAGAIN || errno == EINTR) continue;
      r.error = "receive failed";
      return r;
    }
    if (n == 0) {
      // A close before the declared length means a truncated body. Without a length, the close is
      // the normal end.
      if (length >= 0) {
        r.error = "connection closed before the end of the answer";
        return r;
      }
      break;
    }
    answer.append(buf, size_t(n));
    // Bounds memory while reading, with 16384 bytes of slack that also leaves room for headers not
    // yet complete. The exact body limit is checked after the loop.
    if (answer.size() > maxBytes + (headerEnd == std::string::npos ? 0 : headerEnd + 4) + 16384) {
      r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
      return r;
    }
  }

  if (headerEnd == std::string::npos) headerEnd = answer.find("\r\n\r\n");
  if (answer.compare(0, 5, "HTTP/") != 0 || headerEnd == std::string::npos) {
    r.error = "not an HTTP answer";
    return r;
  }
  size_t sp = answer.find(' ');
  // In "HTTP/1.1 200 OK" the space is at 8, and atoi reads 200 from 9 and stops at the next space.
  // Without a space sp is npos, which is not below headerEnd, so the status is 0.
  r.status = sp < headerEnd ? std::atoi(answer.c_str() + sp + 1) : 0;
  r.body = answer.substr(headerEnd + 4);
  if (r.body.size() > maxBytes) {
    r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    r.body.clear();
    return r;
  }
  // Redirects are not followed: a 301 ends here as an error, with its status and body still filled
  // in.
  r.ok = r.status == 200;
  if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
  return r;
}

}  // namespace vx
