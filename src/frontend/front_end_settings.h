// What the command line tells the front end, apart from the screen itself.
#pragma once

#include <string>

namespace orv {

// Where the session connects. The developer address is the machine on which the front end
// connects to itself instead of to the default server.
struct FrontEndSettings {
  std::string DefaultServerAddress = "127.0.0.1";
  std::string DeveloperAddress = "192.168.0.20";
  int RemotePort = 4520;
};

}  // namespace orv
