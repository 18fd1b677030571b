#include "platform/services/http_get.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace vx {

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

bool ParseUrl(const std::string& url, std::string& host, std::string& port, std::string& path) {
  const std::string scheme = "http://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  std::string rest = url.substr(scheme.size());
  size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  path = slash == std::string::npos ? "/" : rest.substr(slash);
  size_t colon = authority.rfind(':');
  host = authority.substr(0, colon);
  port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
  if (host.empty() || port.empty()) return false;
  // Anything that could break the request line or add headers is refused.
  for (char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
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
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof(err);
      if (::poll(&p, 1, MsLeft(deadline)) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
          err == 0) {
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

  std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
  size_t sent = 0;
  while (sent < request.size()) {
    pollfd p{sock.fd, POLLOUT, 0};
    if (::poll(&p, 1, MsLeft(deadline)) != 1) {
      r.error = "timed out sending to " + host;
      return r;
    }
    ssize_t n = ::send(sock.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      r.error = "send failed";
      return r;
    }
    sent += size_t(n);
  }

  std::string answer;
  char buf[4096];
  for (;;) {
    pollfd p{sock.fd, POLLIN, 0};
    if (::poll(&p, 1, MsLeft(deadline)) != 1) {
      r.error = "timed out waiting for " + host;
      return r;
    }
    ssize_t n = ::recv(sock.fd, buf, sizeof buf, 0);
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      r.error = "receive failed";
      return r;
    }
    if (n == 0) break;
    answer.append(buf, size_t(n));
    if (answer.size() > maxBytes) {
      r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
      return r;
    }
  }

  size_t headerEnd = answer.find("\r\n\r\n");
  if (answer.compare(0, 5, "HTTP/") != 0 || headerEnd == std::string::npos) {
    r.error = "not an HTTP answer";
    return r;
  }
  size_t sp = answer.find(' ');
  r.status = sp < headerEnd ? std::atoi(answer.c_str() + sp + 1) : 0;
  r.body = answer.substr(headerEnd + 4);
  r.ok = r.status == 200;
  if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
  return r;
}

}  // namespace vx
