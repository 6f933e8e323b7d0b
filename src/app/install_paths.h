// Where the game's world is: beside the executable in a build, under share/orvanta when installed.
#pragma once

#include <string>

namespace orv {

// The default program folder for an executable in `exeDir`: the folder itself when it holds the
// first level, else `exeDir`/../share/orvanta when that holds it, else `exeDir`.
std::string DefaultProgramFolder(const std::string& exeDir);

}  // namespace orv
