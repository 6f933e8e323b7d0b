// X11 errors that SDL's own use of the display can raise when a window closes at the wrong moment.
#pragma once

namespace orv {

// Installs, once, an X error handler that ignores what SDL's wake-up of its event loop can raise
// for a window already closed, and passes every other error on to the handler before it. Call it
// before SDL's video starts: SDL hands the handler it finds back when video stops.
void FilterExpectedX11Errors();

}  // namespace orv
