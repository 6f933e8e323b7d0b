// One step of a scripted run's clock.
#include "app/script_clock.h"

namespace orv {

void AdvanceScriptStep(Program& program, FakeTickSource& ticks) { program.AdvanceScriptClock(ticks); }

}  // namespace orv
