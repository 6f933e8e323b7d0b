// The session socket on its own: what fails at once, closing a lookup in progress, reconnecting.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/failure.h"
#include "platform/socket.h"

namespace orv {
namespace {

// Takes the client socket through refused arguments, closes that overtake a connect, and two
// connections to a local listener. A bad host or port makes Connect throw at once and leaves
// kError; otherwise the outcome is read by polling State. One socket object serves several
// attempts, with Close between them.
TEST(Socket, BadPortsAndNoAddressFailAtOnce) {
  auto s = MakeTcpClientSocket();
  struct Case {
    const char* host;
    int port;
  } cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"127.0.0.1", -5}, {"", 4520}};
  for (const Case& c : cases) {
    EXPECT_THROW(s->Connect(c.host, c.port), StepFailed) << c.host << ":" << c.port;
    EXPECT_EQ(s->State(), ClientSocket::kError);
    EXPECT_FALSE(s->LastError().empty());
  }
  s->Close();
  EXPECT_EQ(s->State(), ClientSocket::kClosed);
}

TEST(Socket, ClosingDuringALookupOrAConnectLeavesItClosed) {
  auto s = MakeTcpClientSocket();
  for (int i = 0; i < 20; ++i) {
    // Names under .invalid never resolve, so odd rounds close during a failing lookup and even
    // ones during a local connect.
    s->Connect(i % 2 ? "no-such-host.invalid" : "localhost", 9);
    s->Close();
    EXPECT_EQ(s->State(), ClientSocket::kClosed);
  }
  // A lookup left running when the socket goes away ends without touching freed memory.
  s->Connect("no-such-host.invalid", 9);
}

TEST(Socket, ConnectsAgainAfterAClose) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), len), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  // The bind left the port at 0, so the kernel chose a free one; it is read back here.
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
  auto s = MakeTcpClientSocket();
  for (int round = 0; round < 2; ++round) {
    s->Connect("127.0.0.1", ntohs(a.sin_port));
    // Waits about two seconds at least before giving up. Nothing calls accept: the listen backlog
    // completes the connection.
    for (int i = 0; i < 2000 && s->State() == ClientSocket::kConnecting; ++i) ::usleep(1000);
    EXPECT_EQ(s->State(), ClientSocket::kConnected) << s->LastError();
    s->Close();
  }
  ::close(fd);
  EXPECT_FALSE(s->LocalIP().empty());
}

}  // namespace
}  // namespace orv
