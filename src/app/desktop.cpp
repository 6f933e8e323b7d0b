// The desktop shell: one SDL window per open screen, paced by the real clock, on the shared shell
// loop. Between passes the loop waits for events until some screen has work instead of spinning.
// Around the game it carries what a desktop player expects (desktop_session.h).
#include "app/desktop_session.h"
#include "app/run.h"
#include "platform/window.h"

namespace orv {

int RunDesktop(const Options& options) {
  auto windows = MakeSdlWindowSystem(options.Scale, options.Verbose);
  if (!windows) return 1;
  RealTickSource clock;
  return RunDesktopOn(options, *windows, clock, nullptr);
}

int RunDesktopOn(const Options& options, WindowSystem& windows, TickSource& clock,
                 const std::function<void(Program&)>& atEnd) {
  DesktopSession session(options, windows, clock, MakeSdlSound());
  if (const int code = session.Start(); code != 0) return code;
  if (const int code = session.Loop().Run(); code != 0) return code;
  const int code = session.Finish();
  if (atEnd) atEnd(session.Game());
  return code;
}

}  // namespace orv
