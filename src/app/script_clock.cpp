// One step of a scripted run's clock.
#include "app/script_clock.h"

namespace orv {

namespace {

constexpr uint32_t kTimerTick = 35;

// One frame: the clock moves to the first tick at which a pass draws.
void RunFrame(FieldScreen& f, FakeTickSource& ticks) {
  ticks.Advance(MsUntilNextFrame(f));
  // A pass whose time has come always draws; the bound only guards against a broken screen.
  for (int tries = 0; tries < 1000 && !GameLoopPass(f); ++tries) ticks.Advance(1);
}

}  // namespace

void AdvanceScriptStep(Program& program, FakeTickSource& ticks) {
  if (program.Focus() == ScreenId::Field && program.Field) {
    RunFrame(*program.Field, ticks);
  } else {
    ticks.Advance(kTimerTick);
  }
}

}  // namespace orv
