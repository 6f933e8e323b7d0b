// What the game's sockets share.
#include "platform/socket.h"

#include "base/failure.h"

namespace orv {

void ClientSocketBase::CheckTarget(const std::string& host, int port) {
  // With port 0 and an empty host, only the port is reported.
  if (port < 1 || port > 65535) Refuse("port " + std::to_string(port) + " is not a TCP port");
  if (host.empty()) Refuse("no server address");
}

void ClientSocketBase::Refuse(const std::string& why) {
  // Stored before Fail, which does not return, so State() and LastError() still report the failure
  // afterwards.
  error_ = why;
  state_ = kError;
  Fail("session socket: " + why);
}

}  // namespace orv
