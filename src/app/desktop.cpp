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
bool Dispatch(FieldScreen& f, const Event& e) {
  switch (e.Type) {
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

  while (!f.QuitRequested) {
    if (GameLoopPass(f)) window->Present(f.BackBuffer);
    // Handle what has arrived; wait for more only while no frame is due.
    int wait = static_cast<int>(MsUntilNextFrame(f));
    while (auto e = windows->WaitEvent(wait)) {
      if (!Dispatch(f, *e)) break;
      wait = 0;
    }
  }
  return 0;
}

}  // namespace orv
