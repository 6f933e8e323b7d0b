// The desktop window shell: fixed-size windows that present a Picture, and the event queue.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events.h"
#include "platform/message_box.h"
#include "base/picture.h"

namespace orv {

class Window {
 public:
  virtual ~Window() = default;
  virtual uint32_t Id() const = 0;
  // Shows the picture scaled by the largest whole factor that fits the window, centred on black.
  virtual void Present(const Picture& backBuffer) = 0;
  // Desktop fullscreen on or off; the picture keeps whole-factor scaling.
  virtual void SetFullscreen(bool on) { (void)on; }
  virtual bool Fullscreen() const { return false; }
  virtual void SetCaption(const std::string& caption) = 0;
  // Showing also raises the window and gives it the keyboard focus.
  virtual void Show(bool visible) = 0;
  // Replaces the mouse pointer over the window with a picture (black see-through), or restores
  // the system pointer with an empty picture.
  virtual void SetCursor(const Picture& picture, int hotX, int hotY) = 0;
  // What the window shows now, at its scaled size; false when it cannot be read back.
  virtual bool ReadBack(Picture& shown) {
    (void)shown;
    return false;
  }
  // The last presentation problem, "" when the last Present went through.
  virtual std::string LastError() const { return ""; }
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // A window showing a picture of this size in game pixels (the player may resize it);
  // `closeBox` gives it a close button.
  virtual std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool closeBox) = 0;
  // The next event, waiting at most timeoutMs (0: do not wait).
  virtual std::optional<Event> WaitEvent(int timeoutMs) = 0;
  virtual MessageBoxes& Boxes() = 0;
};

// The SDL shell; `scale` is the whole presentation factor. Returns null (with a message on
// stderr) when no video device can be opened.
// With `verbose`, the first window says on stderr how it presents (which SDL renderer, and why).
std::unique_ptr<WindowSystem> MakeSdlWindowSystem(int scale, bool verbose = false);

}  // namespace orv
