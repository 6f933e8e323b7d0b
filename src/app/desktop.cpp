// The desktop shell: one SDL window per open screen, paced by the real clock. Between passes it
// waits for events until some screen has work instead of spinning; handlers run only between
// passes, on this one thread.
#include <array>
#include <cstdio>

#include "app/program.h"
#include "app/run.h"
#include "core/failure.h"
#include "platform/window.h"

namespace orv {

namespace {

constexpr ScreenId kScreens[] = {ScreenId::Intro, ScreenId::Field, ScreenId::Battle};
// With nothing due, wake now and then anyway: cheap, and the loop never sleeps unboundedly.
constexpr int kIdleWaitMs = 500;

struct ShellWindow {
  std::unique_ptr<Window> W;
  bool Visible = false;
  bool MustPresent = true;  // exposed, or never presented
  Picture LastShown;
};

}  // namespace

int RunDesktop(const Options& options) {
  auto windows = MakeSdlWindowSystem(options.Scale);
  if (!windows) return 1;
  RealTickSource ticks;
  auto sound = MakeSdlSound();
  Random rng;
  Services services{options.DataDir, ticks, *sound, windows->Boxes(), rng, {}};
  auto socket = MakeTcpClientSocket();
  Program program(services, socket.get(), options.FrontEnd);

  std::array<ShellWindow, 3> shell;
  bool customCursor = false;
  ScreenId first = ScreenId::Intro;
  ScreenFromName(options.Screen, first);
  program.Open(first);

  auto screenOf = [&](uint32_t windowId, ScreenId& id) {
    for (ScreenId s : kScreens) {
      const ShellWindow& w = shell[static_cast<size_t>(s)];
      if (w.W && w.W->Id() == windowId) {
        id = s;
        return true;
      }
    }
    return false;
  };

  while (!program.QuitRequested()) {
    const unsigned changed = program.Pass();
    for (ScreenId s : kScreens) {
      ShellWindow& w = shell[static_cast<size_t>(s)];
      if (!program.IsOpen(s)) continue;
      if (!w.W) {
        w.W = windows->Open(Program::Caption(s), Program::Width(s), Program::Height(s), s == ScreenId::Intro);
        if (!w.W) return 1;
        w.Visible = true;
      }
      if (w.Visible != program.IsVisible(s)) {
        w.Visible = program.IsVisible(s);
        w.W->Show(w.Visible);
        w.MustPresent = w.Visible;
      }
      if (!w.Visible) continue;
      // An idle screen redraws the same picture again and again; showing it again would cost
      // the desktop far more than comparing it, so only a changed (or exposed) frame is presented.
      const Picture& picture = program.Shown(s);
      if ((changed & (1u << static_cast<unsigned>(s))) || w.MustPresent) {
        if (w.MustPresent || !(picture == w.LastShown)) {
          w.W->Present(picture);
          w.LastShown = picture;  // same size every frame: copies without allocating
        }
        w.MustPresent = false;
      }
    }
    // Clickable icons of the front end show its own pointer.
    if (program.Intro && shell[0].W && program.Intro->CustomCursor != customCursor) {
      customCursor = program.Intro->CustomCursor;
      shell[0].W->SetCursor(customCursor ? program.Intro->picCursor : Picture(), 1, 1);
    }
    // Handle what has arrived; wait for more only while nothing is due.
    int64_t due = program.MsUntilWork();
    int wait = due < 0 || due > kIdleWaitMs ? kIdleWaitMs : static_cast<int>(due);
    while (auto e = windows->WaitEvent(wait)) {
      wait = 0;
      ScreenId id = program.Focus();
      const bool known = screenOf(e->WindowId, id);
      switch (e->Type) {
        case EventType::Expose:
          if (known) shell[static_cast<size_t>(id)].MustPresent = true;
          break;
        case EventType::Close:
          program.Close(id);
          break;
        case EventType::Quit:
          program.QuitAll();
          break;
        default:
          program.Handle(id, *e);
          break;
      }
      if (program.QuitRequested()) break;
    }
  }
  return 0;
}

}  // namespace orv
