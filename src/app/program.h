// The program's three windows as the shells see them: which are open, visible and focused, and
// input and time routed to the screen behind each. Both the desktop and the headless shell use it.
#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "core/screen.h"
#include "core/services.h"
#include "frontend/front_end_settings.h"
#include "platform/events.h"
#include "platform/socket.h"

namespace orv {

enum class ScreenId { Intro = 0, Field = 1, Battle = 2 };
inline constexpr ScreenId kScreenIds[] = {ScreenId::Intro, ScreenId::Field, ScreenId::Battle};

const char* ScreenName(ScreenId id);  // "intro", "field", "battle"
// The id for a name; false when the name is none of them.
bool ScreenFromName(const std::string& name, ScreenId& id);

class Program {
 public:
  Program(Services& services, ClientSocket* socket, FrontEndSettings settings);

  // Loads the screen's window when it is not open yet, shows it and gives it the focus.
  void Open(ScreenId id);
  void Hide(ScreenId id);

  bool IsOpen(ScreenId id) const { return screens_[Index(id)] != nullptr; }
  bool IsVisible(ScreenId id) const { return visible_[Index(id)]; }
  ScreenId Focus() const { return focus_; }
  bool QuitRequested() const;
  // The focused window takes typed text: its keys spell a name or a password.
  bool Typing() const;

  // Input for the screen of a window.
  void Handle(ScreenId id, const Event& e);
  // A close request from the window manager; `quitAll` for the desktop asking the whole program
  // to end (a signal), which ends every screen without asking.
  void Close(ScreenId id);
  void QuitAll();

  // Runs what is due on every open screen at the tick source's time; returns a bit per screen
  // (1 << id) whose picture changed.
  unsigned Pass();
  // Milliseconds until some screen has work, -1 when all wait for input only.
  int64_t MsUntilWork();
  // Lets idle screens stop drawing until input comes (the desktop's choice; off by default, so
  // that every frame is drawn); whether the screen rests now.
  void AllowRest(bool rests);
  bool Resting(ScreenId id) const { return IsOpen(id) && screens_[Index(id)]->Resting(); }
  // Frames of a screen that runs by frames, drawn or passed over while it rested; -1 otherwise.
  int64_t Frames(ScreenId id) const { return IsOpen(id) ? screens_[Index(id)]->Frames() : -1; }
  // One step of a scripted run's clock, as the focused screen counts steps.
  void AdvanceScriptClock(FakeTickSource& ticks);
  // --continue: the open screen continues the saved game; false with the reason when it cannot.
  bool ContinueSaved(ScreenId id, std::string& why);
  // --level, --at: the open screen opens that level at that place; false with the reason.
  bool StartAt(ScreenId id, const std::string& level, std::optional<std::pair<int32_t, int32_t>> at, std::string& why);
  // The notice a screen has for the player, taken once; "" for none.
  std::string TakeNotice(ScreenId id) { return IsOpen(id) ? screens_[Index(id)]->TakeNotice() : ""; }
  // --watch: every open screen follows the files it shows; true when one did.
  bool FollowFiles(std::ostream& err);
  // The picture the screen's window shows; BringUpToDate draws what is pending first.
  const Picture& Shown(ScreenId id) const;
  void BringUpToDate(ScreenId id);
  // The screen's own pointer picture, null for the system's (or when it is not open).
  const Picture* Cursor(ScreenId id) const { return IsOpen(id) ? screens_[Index(id)]->Cursor() : nullptr; }
  // The screen's state for a dump; null when it is not open.
  nlohmann::json State(ScreenId id) const;
  // What an open screen's window is called, how large it is, and whether it has a close box.
  std::string Caption(ScreenId id) const { return screens_[Index(id)]->Caption(); }
  int Width(ScreenId id) const { return screens_[Index(id)]->Width(); }
  int Height(ScreenId id) const { return screens_[Index(id)]->Height(); }
  bool HasCloseBox(ScreenId id) const { return screens_[Index(id)]->HasCloseBox(); }
  // The screen behind a window, through the one interface only; null when it is not open. Tests
  // and tools that need its insides ask the screen's own folder (FieldOf, IntroOf, BattleOf).
  Screen* At(ScreenId id) { return screens_[Index(id)].get(); }
  const Screen* At(ScreenId id) const { return screens_[Index(id)].get(); }

  Services& Svc;

 private:
  static size_t Index(ScreenId id) { return static_cast<size_t>(id); }
  // Makes the screen's state and its shell; the one place that knows which is which.
  std::unique_ptr<Screen> Make(ScreenId id);
  // Acts on what a handler asked of the shell (the front end opening another window).
  void FollowRequests();

  ClientSocket* socket_;
  FrontEndSettings settings_;
  std::array<std::unique_ptr<Screen>, 3> screens_;  // by ScreenId, null until opened
  std::array<bool, 3> visible_{};
  ScreenId focus_ = ScreenId::Intro;
  bool rests_ = false;
};

}  // namespace orv
