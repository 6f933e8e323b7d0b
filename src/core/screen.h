// What the shell asks of every screen, whichever it is: the few entry points of a window's
// content. The program holds one per open window and never asks which kind it is; each screen's
// folder implements it beside the screen it serves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/picture.h"
#include "platform/events.h"
#include "platform/tick.h"

namespace orv {

// One step of a scripted "wait" on a screen without frames: one tick of its 35 ms timers.
inline constexpr uint32_t kScriptTimerTick = 35;

class Screen {
 public:
  virtual ~Screen() = default;

  // The window that shows the screen: its caption, its size, whether it has a close box.
  virtual std::string Caption() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool HasCloseBox() const { return false; }

  // Loads what the window shows when it opens.
  virtual void Activate() = 0;
  // Runs what is due at the tick source's time; true when the picture changed.
  virtual bool Pass() = 0;
  // Milliseconds until the screen has work, -1 when it waits for input only.
  virtual int64_t MsUntilWork() = 0;
  // Keys, the mouse, typed text and exposure, as the window received them.
  virtual void Input(const Event& e) = 0;
  // The window's close box; Quit: the whole program ends, without asking.
  virtual void Close() = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  // Keys spell a name or a password.
  virtual bool Typing() const { return false; }
  // Another window the screen asks the shell to open ("" for none); asking clears the request.
  virtual std::string TakeOpenRequest() { return ""; }

  // The picture the window shows; BringUpToDate first draws what is pending, for a capture
  // between passes.
  virtual const Picture& Shown() const = 0;
  virtual void BringUpToDate() {}
  // The pointer the window shows: the screen's own picture, or null for the system's.
  virtual const Picture* Cursor() const { return nullptr; }
  // The screen's state for a dump, by the game's own names.
  virtual nlohmann::json State() = 0;

  // Lets an idle screen stop drawing until input comes (the desktop's choice; off by default, so
  // that every frame is drawn), and whether it rests now.
  virtual void AllowRest(bool) {}
  virtual bool Resting() const { return false; }
  // Frames so far (drawn or passed over while resting), for a screen that runs by frames; -1 for
  // one that runs by timer ticks.
  virtual int64_t Frames() const { return -1; }
  // Moves a scripted run's clock by one "wait" step: one frame, or one timer tick.
  virtual void AdvanceScriptClock(FakeTickSource& ticks) { ticks.Advance(kScriptTimerTick); }
  // A short line for the player (a game saved or loaded, or why not), taken once; "" for none.
  // The shell shows it for a moment over the window's picture, never in the picture itself.
  virtual std::string TakeNotice() { return ""; }
  // Continues the saved game (--continue); false, with the reason in `why`, when there is none
  // that can be loaded.
  virtual bool ContinueSaved(std::string& why) {
    why = "this window has no saved game";
    return false;
  }

  // Opens the level named `level` (a level file's name without ".olvl") with the lead's top-left
  // corner at level point `at`, or in the level's middle (--level, --at); false, with the reason
  // in `why`, when it cannot.
  virtual bool StartAt(const std::string& level, std::optional<std::pair<int32_t, int32_t>> at, std::string& why) {
    (void)level, (void)at;
    why = "this window has no levels";
    return false;
  }

  // Looks whether the files the screen shows changed on disk and follows them (--watch); true
  // when it did. What went wrong goes to `err`.
  virtual bool FollowFiles(std::ostream& err) {
    (void)err;
    return false;
  }
};

}  // namespace orv
