// Where the game's world is: beside the executable in a build, in a share folder beside it when
// installed.
#pragma once

#include <string>

namespace orv {

// The folder of the running executable (`argv0` only where the system cannot say).
std::string ExecutableFolder(const char* argv0);

// The default program folder for an executable in `exeDir`: the first of `exeDir` itself (a build
// folder), `exeDir`/../share/games/orvanta (the Debian package: /usr/games) and
// `exeDir`/../share/orvanta (`cmake --install`: bin/) that holds the first level; `exeDir` when
// none does.
std::string DefaultProgramFolder(const std::string& exeDir);

}  // namespace orv
