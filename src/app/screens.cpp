// The three screens behind the shell's one interface: each forwards to its screen's routines.
#include <utility>

#include "app/field_rest.h"
#include "app/field_state_json.h"
#include "app/screen.h"
#include "app/screen_state_json.h"
#include "battle/battle_screen.h"
#include "screens/field_screen.h"
#include "frontend/intro_screen.h"

namespace orv {

namespace {

// Adapts three sets of free functions, for the intro, the field and the battle, to the one Screen
// interface. Each shell holds only references to state made elsewhere and adds none of its own.
// Input passes events on to that state, Pass runs what is due and says whether the picture
// changed, and MsUntilWork says how long the caller may wait before the next Pass. Shown hands out
// the back buffer by reference, not a copy. The classes are local here, so a shell can only be
// made through the factories at the end.
class IntroShell : public Screen {
 public:
  explicit IntroShell(IntroScreen& s) : s_(s) {}
  void Activate() override { IntroLoad(s_); }
  bool Pass() override {
    IntroPoll(s_);
    // Composing follows polling, so a change made by the poll can show in the same pass; its
    // result alone is the pass's answer.
    return IntroCompose(s_);
  }
  // A dirty picture is work due at once: 0 keeps the caller from sleeping before the pass that
  // draws it.
  int64_t MsUntilWork() override { return s_.Dirty ? 0 : IntroMsUntilTimer(s_); }
  void Input(const Event& e) override {
    switch (e.Type) {
      case EventType::MouseMove:
        IntroMouseMove(s_, e.X, e.Y);
        break;
      case EventType::MouseDown:
        IntroMouseDown(s_, e.X, e.Y, e.Button);
        break;
      case EventType::MouseUp:
        IntroMouseUp(s_, e.X, e.Y, e.Button);
        break;
      case EventType::TextInput:
        IntroTextInput(s_, e.Text);
        break;
      case EventType::KeyDown:
        IntroKeyDown(s_, e.Key);
        break;
      case EventType::Expose:
        // Only marks the picture; the drawing is left to the next Pass.
        s_.Dirty = true;
        break;
      default:
        break;
    }
  }
  void Close() override { IntroCloseRequest(s_); }
  void Quit() override { s_.QuitRequested = true; }
  bool QuitRequested() const override { return s_.QuitRequested; }
  bool Typing() const override { return IntroTyping(s_); }
  // Leaves an empty string behind, so one request is handed over once.
  std::string TakeOpenRequest() override { return std::exchange(s_.OpenRequest, ""); }
  const Picture& Shown() const override { return s_.BackBuffer; }
  nlohmann::json State() override { return DumpIntroState(s_); }

 private:
  IntroScreen& s_;
};

class FieldShell : public Screen {
 public:
  FieldShell(FieldScreen& f, FieldRest& rest) : f_(f), rest_(rest) {}
  void Activate() override { FieldActivate(f_); }
  bool Pass() override {
    // The order matters: at rest the game loop is not run at all, and rest_ hears of a frame only
    // when the loop reports one.
    if (rest_.Resting() || !GameLoopPass(f_)) return false;
    rest_.Drawn(f_);
    return true;
  }
  // Without the -1 the shell would keep waking for frames that Pass refuses while resting.
  int64_t MsUntilWork() override { return rest_.Resting() ? -1 : MsUntilNextFrame(f_); }
  void Input(const Event& e) override {
    // Told of every event, whatever its type, before a key reaches the field.
    rest_.Input(f_);
    // The field acts on Shift only when it is held alone.
    if (e.Type == EventType::KeyDown) FieldKeyDown(f_, e.Key, e.ShiftState == 1);
    // A ShiftState of 1 gives true; 0 or 3 gives false.
    if (e.Type == EventType::KeyUp) FieldKeyUp(f_, e.Key, e.ShiftState == 1);
  }
  void Close() override { FieldClose(f_); }
  void Quit() override { FieldClose(f_); }
  bool QuitRequested() const override { return f_.QuitRequested; }
  const Picture& Shown() const override { return f_.BackBuffer; }
  nlohmann::json State() override { return DumpFieldState(f_); }

 private:
  FieldScreen& f_;
  FieldRest& rest_;
};

class BattleShell : public Screen {
 public:
  explicit BattleShell(BattleScreen& b) : b_(b) {}
  void Activate() override { BattleLoad(b_); }
  bool Pass() override { return BattlePoll(b_); }
  int64_t MsUntilWork() override { return BattleMsUntilTimer(b_); }
  void Input(const Event& e) override {
    // Only keys reach the battle; other events are dropped.
    if (e.Type == EventType::KeyDown) BattleKeyDown(b_, e.Key);
    if (e.Type == EventType::KeyUp) BattleKeyUp(b_, e.Key);
  }
  // It has no close box of its own; a close from the window manager unloads it all the same.
  void Close() override { BattleClose(b_); }
  void Quit() override { BattleClose(b_); }
  bool QuitRequested() const override { return b_.QuitRequested; }
  const Picture& Shown() const override { return b_.BackBuffer; }
  nlohmann::json State() override { return DumpBattleState(b_); }

 private:
  BattleScreen& b_;
};

}  // namespace

// The caller owns the shell but not, through it, the screen's state, which must outlive the shell.
std::unique_ptr<Screen> MakeIntroShell(IntroScreen& s) { return std::make_unique<IntroShell>(s); }
std::unique_ptr<Screen> MakeFieldShell(FieldScreen& f, FieldRest& rest) { return std::make_unique<FieldShell>(f, rest); }
std::unique_ptr<Screen> MakeBattleShell(BattleScreen& b) { return std::make_unique<BattleShell>(b); }

}  // namespace orv
