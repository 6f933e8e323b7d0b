// What the system says about the running process: where its executable is, how long it has run.
#pragma once

#include <string>

namespace orv {

// The running executable's path; "" where the system cannot say.
std::string ExecutablePath();

// Milliseconds since this process started, from the kernel's start time (good to about 10 ms);
// -1 where it cannot be read.
long MsSinceProcessStart();

}  // namespace orv
