// One X error the game expects and ignores; every other keeps Xlib's own handling.
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace orv {

namespace {

XErrorHandler previous = nullptr;
bool installed = false;

int FilterError(Display* display, XErrorEvent* error) {
  // SDL wakes its waiting event loop by sending an event to one of the game's windows over a
  // second connection. When the window has just been closed (the program ending, a box
  // answered) the server refuses that send; nothing waits for it any more, yet Xlib's default
  // handler would end the program with status 1 and a fright on the console.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous ? previous(display, error) : 0;
}

}  // namespace

void FilterExpectedX11Errors() {
  if (installed) return;
  installed = true;
  previous = XSetErrorHandler(FilterError);
}

}  // namespace orv
