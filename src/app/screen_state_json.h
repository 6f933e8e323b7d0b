// The front end's, the battle demo's and the whole program's state as JSON, for state dumps.
#pragma once

#include <nlohmann/json.hpp>

namespace orv {

struct IntroScreen;
struct BattleScreen;
class Program;

// Every variable of the front end and its intro, the timers' running states, the session
// socket's state, and "Controls": each control by name with its place, size, visibility and
// text or value. The password is written as one bullet per character, never as typed.
nlohmann::json DumpIntroState(IntroScreen& s);
nlohmann::json DumpBattleState(const BattleScreen& b);
// The focused screen's state, with "Screen" (the focused window: "intro", "field" or "battle")
// and "Windows" (the visible ones).
nlohmann::json DumpProgramState(Program& p);

}  // namespace orv
