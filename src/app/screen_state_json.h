// The whole program's state as JSON, for state dumps.
#pragma once

#include <nlohmann/json.hpp>

namespace orv {

class Program;

// The focused screen's state, with "Screen" (the focused window: "intro", "field" or "battle")
// and "Windows" (the visible ones).
nlohmann::json DumpProgramState(Program& p);

}  // namespace orv
