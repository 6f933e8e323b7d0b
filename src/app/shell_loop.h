// The one shell loop of the desktop and the headless runner. It keeps a window open for every
// open screen, runs the screens' passes when due, presents what changed and hands the window
// system's events to the screens. Handlers run only between passes, on this one thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>

#include "app/program.h"
#include "platform/sound.h"
#include "platform/tick.h"
#include "platform/window.h"

namespace orv {

class DesktopComforts;

struct ShellSettings {
  bool Watch = false;             // --watch: the open level follows its files
  int WatchEveryMs = 0;           // the files' look-up period on the shell's clock; 0: every turn
  bool Fullscreen = false;        // windows open fullscreen
  bool ReportFirstFrame = false;  // says on stderr when the first picture was shown
};

class ShellLoop {
 public:
  // `clock` paces the watch; it keeps running while the game's own clock is paused.
  ShellLoop(Program& program, WindowSystem& windows, TickSource& clock, ShellSettings settings, std::ostream& err);

  // The desktop's additions (key settings, pads, the shell's keys, pausing, recording); none
  // while null.
  void SetComforts(DesktopComforts* comforts) { comforts_ = comforts; }
  // The device whose waiting music the loop starts when due; none while null.
  void SetSound(SoundDevice* sound) { sound_ = sound; }
  // Runs just before every pass: the headless runner moves its fake clock there.
  void SetBeforePass(std::function<void()> beforePass) { beforePass_ = std::move(beforePass); }

  // One turn: the watch looks at the level's files; unless paused, the screens run what is due
  // and what changed is presented; then the events that have arrived are handled, waiting for
  // the first until some screen has work but never longer than `maxWaitMs` (0: no wait at all,
  // for a host that calls one turn per frame of its own). False when a window could not open.
  bool Step(int maxWaitMs);
  // Turns until the program quits, waiting between passes: 0, or 1 when a window could not open.
  int Run();
  // How long, after a turn, nothing is due: input aside, the next turn can wait that long. For a
  // host that cannot wait for events itself (the browser sleeps that long unless input comes).
  int IdleMs();
  // Handles the events that have arrived, waiting at most `waitMs` for the first.
  void Pump(int waitMs);
  // Opens a window for every open screen and shows or hides each as the program does; false when
  // one could not open.
  bool SyncWindows();
  // Presents what every visible screen shows where its window shows something else: for a host
  // whose clock ran a screen's pass itself (the browser's test clock).
  void PresentAll();
  // Shows a short line for the player over the focused window's picture for about two seconds
  // (drawn over what is presented, never into the screen's own picture).
  void Notify(const std::string& text);
  // The id of the screen's window, 0 while it has none.
  uint32_t WindowOf(ScreenId id) const;

 private:
  struct ShellWindow {
    std::unique_ptr<Window> W;
    bool Visible = false;
    bool MustPresent = true;  // exposed, or never presented
    bool NoticeShown = false;  // the last presented picture carried the notice
    Picture LastShown;
  };

  ShellWindow& Of(ScreenId id) { return shell_[static_cast<size_t>(id)]; }
  bool ScreenOf(uint32_t windowId, ScreenId& id) const;
  // A question asked now belongs to the window it is about: stays above it, keeps it waiting.
  void OwnBoxes(ScreenId id);
  bool SyncWindow(ScreenId id);
  void Watch();
  bool PassAndPresent();
  void Present(ScreenId id, bool changed);
  void UpdateCursor();
  // Notices the screens have for the player, and whether one shows on the screen's window now.
  void TakeNotices();
  bool NoticeOn(ScreenId id) const;
  // How long the turn may wait for its first event.
  int WaitMs(int maxWaitMs);
  void Dispatch(const Event& e);
  void FollowFocus();

  Program& program_;
  WindowSystem& windows_;
  TickSource& clock_;
  ShellSettings settings_;
  std::ostream& err_;
  DesktopComforts* comforts_ = nullptr;
  SoundDevice* sound_ = nullptr;
  std::function<void()> beforePass_;
  std::array<ShellWindow, 3> shell_;
  uint32_t lastWatch_;
  const Picture* cursor_ = nullptr;  // the pointer the front end's window shows; null: the system's
  bool firstShown_ = false;
  bool paused_ = false;
  int soundDue_ = -1;
  std::string notice_;
  ScreenId noticeOn_ = ScreenId::Intro;
  uint32_t noticeSince_ = 0;
  Picture noticed_;  // the presented picture with the notice over it  // when the sound device wants the next look, from the last turn; -1 never
};

}  // namespace orv
