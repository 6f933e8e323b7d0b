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
  static constexpr int kResolving = 4;  // looking up a host name
  static constexpr int kConnecting = 6;
  static constexpr int kConnected = 7;
  static constexpr int kError = 9;

  virtual ~ClientSocket() = default;
  // The current state; a connect in progress is checked (without waiting) on every call.
  virtual int State() = 0;
  virtual void Close() = 0;
  // Starts connecting to host:port and returns at once; a host name is looked up in the
  // background first. An error found at once (no host, a bad port, a connect refused on the
  // spot) throws StepFailed; one found later (a name that does not resolve, a refused or
  // unreachable server) leaves the state at kError with the reason in LastError() and the
  // fault log.
  virtual void Connect(const std::string& host, int port) = 0;
  // The machine's own IPv4 address as text: the first interface that is up and not loopback,
  // else "127.0.0.1".
  virtual std::string LocalIP() = 0;
  virtual std::string LastError() const = 0;
};

// What every socket of the game shares: its state and last error, and refusing a target at once.
class ClientSocketBase : public ClientSocket {
 public:
  std::string LastError() const override { return error_; }

 protected:
  // Refuses at once a target that is no TCP address at all: no host, or a port outside 1..65535.
  void CheckTarget(const std::string& host, int port);
  // A failure found at once: the state says it, and the step fails with why.
  [[noreturn]] void Refuse(const std::string& why);

  int state_ = kClosed;
  std::string error_;
};

std::unique_ptr<ClientSocket> MakeTcpClientSocket();

}  // namespace orv
