// The fake clock of a scripted run (the headless runner, the browser's test mode): how far one
// step of a script's "wait" moves it.
#pragma once

#include "app/program.h"
#include "platform/tick.h"

namespace orv {

// Where a scripted run's clock starts.
inline constexpr uint32_t kScriptClockStart = 1000;

// Moves the clock by one step of the focused screen: one frame of a screen that runs by frames
// (the field: to the first tick at which a pass draws it), else one 35 ms timer tick. The shell
// loop's pass follows.
void AdvanceScriptStep(Program& program, FakeTickSource& ticks);

}  // namespace orv
