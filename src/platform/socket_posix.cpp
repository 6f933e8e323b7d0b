// The TCP client socket on POSIX sockets: non-blocking connect polled by State().
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/failure.h"
#include "platform/socket.h"

namespace orv {

namespace {

class PosixClientSocket : public ClientSocket {
 public:
  ~PosixClientSocket() override { Close(); }

  int State() override {
    if (state_ == kConnecting) Check();
    return state_;
  }

  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = kClosed;
  }

  void Connect(const std::string& host, int port) override {
    Close();
    error_.clear();
    if (port < 1 || port > 65535) Refuse("port " + std::to_string(port) + " is not a TCP port");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found)
      Refuse("cannot resolve \"" + host + "\": " + ::gai_strerror(rc));
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);
    fd_ = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (fd_ < 0) Refuse(std::string("cannot make a socket: ") + std::strerror(errno));
    if (::connect(fd_, found->ai_addr, found->ai_addrlen) == 0) {
      state_ = kConnected;
      return;
    }
    if (errno != EINPROGRESS) {
      const int err = errno;
      Close();
      Refuse("cannot connect to " + host + ":" + service + ": " + std::strerror(err));
    }
    target_ = host + ":" + service;
    state_ = kConnecting;
  }

  std::string LocalIP() override {
    ifaddrs* all = nullptr;
    std::string ip = "127.0.0.1";
    if (::getifaddrs(&all) != 0) return ip;
    for (ifaddrs* i = all; i; i = i->ifa_next) {
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
      if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
      char text[INET_ADDRSTRLEN] = {};
      const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
      if (::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text)) {
        ip = text;
        break;
      }
    }
    ::freeifaddrs(all);
    return ip;
  }

  std::string LastError() const override { return error_; }

 private:
  [[noreturn]] void Refuse(const std::string& why) {
    error_ = why;
    state_ = kError;
    Fail("session socket: " + why);
  }

  // Looks, without waiting, whether the connect in progress has finished.
  void Check() {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == 0) {
      state_ = kConnected;
      return;
    }
    error_ = "cannot connect to " + target_ + ": " + std::strerror(err);
    state_ = kError;
    Faults().Record("session socket: " + error_);
  }

  int fd_ = -1;
  int state_ = kClosed;
  std::string error_, target_;
};

}  // namespace

std::unique_ptr<ClientSocket> MakeTcpClientSocket() { return std::make_unique<PosixClientSocket>(); }

}  // namespace orv
