// A small HTTP server on the loopback address for the remote-settings source: answers each request
// in turn with the same body, optionally after a delay, over IPv4 or IPv6, and either closes the
// connection or keeps it open after a Content-Length.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vxtest {

struct HttpServe {
  std::string body;
  bool ipv6 = false;
  bool keepOpen = false;          // send a Content-Length and leave the connection open
  std::string contentLength;      // overrides the Content-Length header sent ("" = the body's)
  int delayMs = 0;                // wait before answering
};

class LoopbackHttp {
 public:
  explicit LoopbackHttp(HttpServe serve) : serve_(std::move(serve)) {
    fd_ = ::socket(serve_.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (serve_.ipv6) {
      sockaddr_in6 a{};
      a.sin6_family = AF_INET6;
      a.sin6_addr = in6addr_loopback;
      ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      socklen_t len = sizeof a;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
      port_ = ntohs(a.sin6_port);
    } else {
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      socklen_t len = sizeof a;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
      port_ = ntohs(a.sin_port);
    }
    ok_ = ok_ && ::listen(fd_, 4) == 0;
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttp() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  bool ok() const { return ok_; }
  std::string Url() const {
    return std::string("http://") + (serve_.ipv6 ? "[::1]" : "127.0.0.1") + ":" + std::to_string(port_) + "/remote.json";
  }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) != 1) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      char buf[2048];
      (void)::recv(c, buf, sizeof buf, 0);
      ++requests_;
      for (int waited = 0; waited < serve_.delayMs && !stop_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::string length = serve_.contentLength.empty() ? std::to_string(serve_.body.size()) : serve_.contentLength;
      std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
      if (serve_.keepOpen || !serve_.contentLength.empty()) head += "Content-Length: " + length + "\r\n";
      std::string answer = head + "\r\n" + serve_.body;
      (void)::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      // A kept-open connection stays until the test ends, as a keep-alive server's would.
      while (serve_.keepOpen && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ::close(c);
    }
  }

  HttpServe serve_;
  int fd_ = -1;
  int port_ = 0;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace vxtest
