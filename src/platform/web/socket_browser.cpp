// The session socket in a web browser, where a page can open no TCP connection: every connect is
// refused at once, as a server that refuses it on the spot would, and the page's console says why.
#include <cstdio>

#include "platform/failure.h"
#include "platform/socket.h"

namespace orv {

namespace {

class BrowserClientSocket : public ClientSocket {
 public:
  int State() override { return state_; }
  void Close() override { state_ = kClosed; }

  void Connect(const std::string& host, int port) override {
    Close();
    if (port < 1 || port > 65535) Refuse("port " + std::to_string(port) + " is not a TCP port");
    if (host.empty()) Refuse("no server address");
    std::fprintf(stderr, "orvanta: a web page cannot open TCP connections; the connection to %s:%d is refused\n",
                 host.c_str(), port);
    Refuse("cannot connect to " + host + ":" + std::to_string(port) + ": Connection refused");
  }

  std::string LocalIP() override { return "127.0.0.1"; }
  std::string LastError() const override { return error_; }

 private:
  [[noreturn]] void Refuse(const std::string& why) {
    error_ = why;
    state_ = kError;
    Fail("session socket: " + why);
  }

  int state_ = kClosed;
  std::string error_;
};

}  // namespace

std::unique_ptr<ClientSocket> MakeTcpClientSocket() { return std::make_unique<BrowserClientSocket>(); }

}  // namespace orv
