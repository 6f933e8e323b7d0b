// The front end behind the shell's one interface: each entry forwards to the front end's routines.
#include "frontend/intro_shell.h"

#include <utility>

#include "frontend/intro_screen.h"
#include "frontend/intro_state_json.h"

namespace orv {

namespace {

// Puts the shell's Screen interface over the front end's free functions, which all work on the one
// IntroScreen held here by value. Activate must come first, as it loads the controls and starts
// the intro. After that, Input and the timers change the state and Pass turns the result into the
// picture that Shown returns. Requests to the shell travel the other way, as fields it polls
// through QuitRequested and TakeOpenRequest.
class IntroShell : public Screen {
 public:
  IntroShell(Services& services, ClientSocket* socket, FrontEndSettings settings)
      : s_(services, socket, std::move(settings)) {}
  IntroScreen& Intro() { return s_; }

  std::string Caption() const override { return kIntroCaption; }
  int Width() const override { return kIntroWidth; }
  int Height() const override { return kIntroHeight; }
  bool HasCloseBox() const override { return true; }
  void Activate() override { IntroLoad(s_); }
  // Timers run before composing, so what a tick changes is in the picture of the same pass.
  bool Pass() override {
    IntroPoll(s_);
    return IntroCompose(s_);
  }
  // A picture waiting to be composed counts as work due now. Without the 0, an Expose with no
  // timer running would wait for the next input.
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
        s_.Dirty = true;
        break;
      default:
        break;
    }
  }
  void Close() override { IntroCloseRequest(s_); }
  // Sets the flag without asking, unlike Close, which goes through the confirmation.
  void Quit() override { s_.QuitRequested = true; }
  bool QuitRequested() const override { return s_.QuitRequested; }
  bool Typing() const override { return IntroTyping(s_); }
  // Reading the request clears it, so one request opens a window once.
  std::string TakeOpenRequest() override { return std::exchange(s_.OpenRequest, ""); }
  const Picture& Shown() const override { return s_.BackBuffer; }
  void BringUpToDate() override { IntroCompose(s_); }
  // Clickable icons show the front end's own pointer.
  const Picture* Cursor() const override { return s_.CustomCursor ? &s_.picCursor : nullptr; }
  nlohmann::json State() override { return DumpIntroState(s_); }

 private:
  IntroScreen s_;
};

}  // namespace

std::unique_ptr<Screen> MakeIntroScreen(Services& services, ClientSocket* socket, FrontEndSettings settings) {
  return std::make_unique<IntroShell>(services, socket, std::move(settings));
}

// The pointer refers into the screen and is valid only while that screen lives. A null argument
// gives null too.
IntroScreen* IntroOf(Screen* s) {
  auto* shell = dynamic_cast<IntroShell*>(s);
  return shell ? &shell->Intro() : nullptr;
}

}  // namespace orv
