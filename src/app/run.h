// The two ways the program runs: in desktop windows, or headless from a script.
#pragma once

#include <ostream>

#include "app/options.h"

namespace orv {

// Exit codes: 0 done, 1 could not start, 2 bad script or output folder.
int RunHeadless(const Options& options, std::ostream& err);
int RunDesktop(const Options& options);

}  // namespace orv
