// The front end's state as JSON, for state dumps and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace orv {

struct IntroScreen;

// Every variable of the front end and its intro, the timers' running states, the session
// socket's state, and "Controls": each control by name with its place, size, visibility and
// text or value. The password is written as one bullet per character, never as typed.
nlohmann::json DumpIntroState(IntroScreen& s);

}  // namespace orv
