// The session socket in a web browser, where a page can open no TCP connection: every connect is
// refused at once, as a server that refuses it on the spot would, and the page's console says why.
#include <cstdio>

#include "platform/socket.h"

namespace orv {

namespace {

class BrowserClientSocket : public ClientSocketBase {
 public:
  int State() override { return state_; }
  void Close() override { state_ = kClosed; }

  void Connect(const std::string& host, int port) override {
    Close();
    error_.clear();
    CheckTarget(host, port);
    std::fprintf(stderr, "orvanta: a web page cannot open TCP connections; the connection to %s:%d is refused\n",
                 host.c_str(), port);
    Refuse("cannot connect to " + host + ":" + std::to_string(port) + ": Connection refused");
  }

  std::string LocalIP() override { return "127.0.0.1"; }
};

}  // namespace

std::unique_ptr<ClientSocket> MakeTcpClientSocket() { return std::make_unique<BrowserClientSocket>(); }

}  // namespace orv
