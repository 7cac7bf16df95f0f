/*
 * A loopback listener is served by one background thread, which takes a client, reads up to the
 * end of its request header, sends the canned reply for the mode and closes. The silent mode
 * starts no thread. The stop flag and the request count are atomic because the owner and the
 * thread share them.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt::test {

namespace {

int bindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reports.
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

LoopbackServer::LoopbackServer(Mode mode) : mode_(mode) {
  listener_ = bindLoopback(port_);
  ::listen(listener_, 16);
  // A black hole leaves connections in the backlog: the handshake completes
  // there and nobody ever reads.
  if (mode_ != Mode::Silent) thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  // The flag is set before the join, since serve() leaves its loop by seeing it.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
}

void LoopbackServer::serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The short timeout lets an idle server notice the stop flag within about 20 ms.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd c{client, POLLIN, 0};
      if (::poll(&c, 1, 2000) <= 0) break;
      const ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    // Counting comes before the reply, so a client that has its answer finds its request already
    // counted.
    ++requests_;
    const char* reply = "";
    switch (mode_) {
      case Mode::Ok: reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"; break;
      case Mode::NotFound: reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"; break;
      case Mode::CutHeader: reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"; break;
      case Mode::CutBody: reply = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nok"; break;
      case Mode::Silent: break;
    }
    const std::string_view bytes(reply);
    [[maybe_unused]] const ssize_t sent = ::write(client, bytes.data(), bytes.size());
    ::close(client);
  }
}

// The socket is bound but never put into listening.
int closedLoopbackPort() {
  int port = 0;
  ::close(bindLoopback(port));
  return port;
}

}  // namespace vt::test
