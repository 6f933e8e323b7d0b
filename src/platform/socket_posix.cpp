// The TCP client socket on POSIX sockets. Nothing here waits: an address is used as it stands, a
// host name is looked up in the background, and the connect runs non-blocking; State() looks at
// each without waiting.
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/failure.h"
#include "platform/socket.h"

namespace orv {

namespace {

// How long closing waits, in all, for the lookups still running before it leaves them be.
constexpr long kLookupGraceMs = 300;

// One host-name lookup; it stays alive until the resolver is done with it.
struct Lookup {
  std::string Host, Service;
  addrinfo Hints{};
  gaicb Request{};
};

void FreeResult(Lookup& l) {
  if (l.Request.ar_result) ::freeaddrinfo(l.Request.ar_result);
  l.Request.ar_result = nullptr;
}

class PosixClientSocket : public ClientSocketBase {
 public:
  ~PosixClientSocket() override {
    Close();
    // A lookup the resolver still holds cannot be freed under it: all of them together get a
    // moment to finish, and past that are left be (the socket goes away with the program).
    // Each one waiting in turn made a quit after many log-ins linger for seconds.
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += kLookupGraceMs * 1000000L;
    deadline.tv_sec += deadline.tv_nsec / 1000000000L;
    deadline.tv_nsec %= 1000000000L;
    // One lookup at a time: each wait is on a list of one.
    for (auto& l : abandoned_) {
      timespec now{};
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      const long left = (deadline.tv_sec - now.tv_sec) * 1000000000L + (deadline.tv_nsec - now.tv_nsec);
      if (left <= 0) break;
      const gaicb* list[] = {&l->Request};
      const timespec wait{left / 1000000000L, left % 1000000000L};
      if (::gai_error(&l->Request) == EAI_INPROGRESS) ::gai_suspend(list, 1, &wait);
    }
    Sweep();
    for (auto& l : abandoned_) l.release();
  }

  int State() override {
    Sweep();
    if (state_ == kResolving) CheckLookup();
    if (state_ == kConnecting) CheckConnect();
    return state_;
  }

  void Close() override {
    if (lookup_) {
      // A lookup that cannot be called off any more is kept until it finishes.
      const int rc = ::gai_cancel(&lookup_->Request);
      if (rc == EAI_NOTCANCELED) {
        abandoned_.push_back(std::move(lookup_));
      } else {
        FreeResult(*lookup_);
        lookup_.reset();
      }
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    DropAddresses();
    state_ = kClosed;
  }

  void Connect(const std::string& host, int port) override {
    Close();
    error_.clear();
    CheckTarget(host, port);
    const std::string service = std::to_string(port);
    target_ = host + ":" + service;
    // An address as it stands needs no lookup.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) == 0 && found) {
      const std::string why = StartConnect(found);
      ::freeaddrinfo(found);
      if (!why.empty()) Refuse(why);
      return;
    }
    // A host name: looked up in the background.
    lookup_ = std::make_unique<Lookup>();
    lookup_->Host = host;
    lookup_->Service = service;
    lookup_->Hints.ai_family = AF_UNSPEC;
    lookup_->Hints.ai_socktype = SOCK_STREAM;
    lookup_->Request.ar_name = lookup_->Host.c_str();
    lookup_->Request.ar_service = lookup_->Service.c_str();
    lookup_->Request.ar_request = &lookup_->Hints;
    gaicb* list[] = {&lookup_->Request};
    if (int rc = ::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr); rc != 0) {
      lookup_.reset();
      Refuse("cannot look up \"" + host + "\": " + ::gai_strerror(rc));
    }
    state_ = kResolving;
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

 private:
  // A failure found while looking: the state says it, the fault log keeps why.
  void Failed(const std::string& why) {
    error_ = why;
    state_ = kError;
    Faults().Record("session socket: " + why);
  }

  // Starts a non-blocking connect to the first address; "" or what went wrong.
  std::string StartConnect(const addrinfo* a) {
    fd_ = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd_ < 0) return std::string("cannot make a socket: ") + std::strerror(errno);
    if (::connect(fd_, a->ai_addr, a->ai_addrlen) == 0) {
      state_ = kConnected;
      return "";
    }
    if (errno != EINPROGRESS) {
      const int err = errno;
      ::close(fd_);
      fd_ = -1;
      return "cannot connect to " + target_ + ": " + std::strerror(err);
    }
    state_ = kConnecting;
    return "";
  }

  void CheckLookup() {
    const int rc = ::gai_error(&lookup_->Request);
    if (rc == EAI_INPROGRESS) return;
    if (rc != 0 || !lookup_->Request.ar_result) {
      const std::string why = "cannot look up \"" + lookup_->Host + "\": " + ::gai_strerror(rc);
      FreeResult(*lookup_);
      lookup_.reset();
      Failed(why);
      return;
    }
    // A name may stand for several addresses (IPv6 and IPv4): each is tried in turn.
    addresses_ = lookup_->Request.ar_result;
    lookup_->Request.ar_result = nullptr;
    lookup_.reset();
    next_ = addresses_;
    TryNextAddress("");
  }

  // Connects to the next address of the looked-up name; when none is left, the last failure
  // stands.
  void TryNextAddress(std::string why) {
    while (next_) {
      const addrinfo* a = next_;
      next_ = next_->ai_next;
      why = StartConnect(a);
      if (why.empty()) return;
    }
    DropAddresses();
    Failed(why.empty() ? "cannot connect to " + target_ : why);
  }

  void DropAddresses() {
    if (addresses_) ::freeaddrinfo(addresses_);
    addresses_ = nullptr;
    next_ = nullptr;
  }

  void CheckConnect() {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == 0) {
      state_ = kConnected;
      DropAddresses();
      return;
    }
    ::close(fd_);
    fd_ = -1;
    TryNextAddress("cannot connect to " + target_ + ": " + std::strerror(err));
  }

  // Frees the lookups given up on once the resolver is done with them.
  void Sweep() {
    for (size_t i = 0; i < abandoned_.size();) {
      if (::gai_error(&abandoned_[i]->Request) == EAI_INPROGRESS) {
        ++i;
        continue;
      }
      FreeResult(*abandoned_[i]);
      abandoned_.erase(abandoned_.begin() + static_cast<long>(i));
    }
  }

  int fd_ = -1;
  std::string target_;
  std::unique_ptr<Lookup> lookup_;
  addrinfo* addresses_ = nullptr;  // a looked-up name's addresses, while they are being tried
  const addrinfo* next_ = nullptr;
  std::vector<std::unique_ptr<Lookup>> abandoned_;
};

}  // namespace

std::unique_ptr<ClientSocket> MakeTcpClientSocket() { return std::make_unique<PosixClientSocket>(); }

}  // namespace orv
