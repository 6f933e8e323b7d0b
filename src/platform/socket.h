// The game server session's TCP client socket: a connect that never blocks the window thread,
// its state, close, and the machine's local address.
#pragma once

#include <memory>
#include <string>

namespace orv {

class ClientSocket {
 public:
  // The states the session reads; other values are never reported.
  static constexpr int kClosed = 0;
  static constexpr int kConnecting = 6;
  static constexpr int kConnected = 7;
  static constexpr int kError = 9;

  virtual ~ClientSocket() = default;
  // The current state; a connect in progress is checked (without waiting) on every call.
  virtual int State() = 0;
  virtual void Close() = 0;
  // Starts connecting to host:port and returns at once. An error found at once (a host that does
  // not resolve, a bad port, a refused connect on the same machine) throws StepFailed; one found
  // later leaves the state at kError with the reason in LastError().
  virtual void Connect(const std::string& host, int port) = 0;
  // The machine's own IPv4 address as text: the first interface that is up and not loopback,
  // else "127.0.0.1".
  virtual std::string LocalIP() = 0;
  virtual std::string LastError() const = 0;
};

std::unique_ptr<ClientSocket> MakeTcpClientSocket();

}  // namespace orv
