// The desktop shell: the field window on SDL, paced by the real clock. Between frames it waits
// for events until the next frame is due instead of spinning; key handlers still run only
// between frames.
#include <cstdio>

#include "app/run.h"
#include "core/failure.h"
#include "field/field_screen.h"
#include "platform/window.h"

namespace orv {

namespace {

// Returns false once the program should end.
bool Dispatch(FieldScreen& f, const Event& e, bool& mustPresent) {
  switch (e.Type) {
    case EventType::Expose:
      mustPresent = true;
      break;
    // The field acts on Shift only when it is held alone.
    case EventType::KeyDown:
      FieldKeyDown(f, e.Key, e.ShiftState == 1);
      break;
    case EventType::KeyUp:
      FieldKeyUp(f, e.Key, e.ShiftState == 1);
      break;
    case EventType::Close:
    case EventType::Quit:
      FieldClose(f);
      break;
    default:
      break;  // mouse movement over the field does nothing; activation runs once, at start
  }
  return !f.QuitRequested;
}

}  // namespace

int RunDesktop(const Options& options) {
  auto windows = MakeSdlWindowSystem(options.Scale);
  if (!windows) return 1;
  RealTickSource ticks;
  auto sound = MakeSdlSound();
  Random rng;
  Services services{options.DataDir, ticks, *sound, windows->Boxes(), rng, {}};
  auto game = std::make_unique<Game>();
  auto field = std::make_unique<FieldScreen>(*game, services);
  FieldScreen& f = *field;

  auto window = windows->Open("Orvanta", 320, 240, false);
  if (!window) return 1;
  FieldActivate(f);

  // An idle field redraws the same picture fifty times a second; showing it again would cost
  // the desktop far more than comparing it, so only a changed (or exposed) frame is presented.
  Picture shown;
  bool mustPresent = true;
  while (!f.QuitRequested) {
    if (GameLoopPass(f) && (mustPresent || !(f.BackBuffer == shown))) {
      window->Present(f.BackBuffer);
      shown = f.BackBuffer;  // same size every frame: copies without allocating
      mustPresent = false;
    }
    // Handle what has arrived; wait for more only while no frame is due.
    int wait = static_cast<int>(MsUntilNextFrame(f));
    while (auto e = windows->WaitEvent(wait)) {
      if (!Dispatch(f, *e, mustPresent)) break;
      wait = 0;
    }
  }
  return 0;
}

}  // namespace orv
