// The two ways the program runs: in desktop windows, or headless from a script.
#pragma once

#include <functional>
#include <ostream>

#include "app/options.h"

namespace orv {

class Program;
class TickSource;
class WindowSystem;

// Exit codes: 0 done, 1 could not start, 2 bad script or output folder.
int RunHeadless(const Options& options, std::ostream& err);
int RunDesktop(const Options& options);
// The desktop shell on a given window system and clock (tests drive it with SDL's dummy driver
// and a fake clock); `atEnd`, when given, sees the program as the run ends.
int RunDesktopOn(const Options& options, WindowSystem& windows, TickSource& clock,
                 const std::function<void(Program&)>& atEnd);

}  // namespace orv
