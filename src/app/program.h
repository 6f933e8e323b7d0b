// The program's three windows as the shells see them: which are open, visible and focused, and
// input and time routed to the screen behind each. Both the desktop and the headless shell use it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/field_rest.h"
#include "app/screen.h"
#include "battle/battle_screen.h"
#include "core/services.h"
#include "screens/field_screen.h"
#include "frontend/intro_screen.h"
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
  // Lets an idle field stop drawing until input comes (the desktop's choice; off by default, so
  // that every frame is drawn).
  void SetFieldRests(bool rests) { fieldRest_.Allow(rests); }
  bool FieldResting() const { return fieldRest_.Resting(); }
  // Wakes a resting field before something outside input changes it (a level reopened in place).
  void WakeField() {
    if (Field) fieldRest_.Input(*Field);
  }
  // Field frames so far, drawn or passed over while the field rested.
  uint64_t FieldFrames() const { return fieldRest_.Frames(); }
  // The picture the screen's window shows.
  const Picture& Shown(ScreenId id) const;
  // The screen's state for a dump; null when it is not open.
  nlohmann::json State(ScreenId id) const;
  // What a window is called, how large it is, and whether it has a close box.
  static const char* Caption(ScreenId id);
  static int Width(ScreenId id);
  static int Height(ScreenId id);

  Services& Svc;
  std::unique_ptr<Game> G;
  std::unique_ptr<IntroScreen> Intro;
  std::unique_ptr<FieldScreen> Field;
  std::unique_ptr<BattleScreen> Battle;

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
  FieldRest fieldRest_;
};

}  // namespace orv
