// The desktop's comforts on the shell loop, driven through the window system with no windows:
// the shell's own keys, key settings, game pads and the pause in the background.
#include "app/shell_loop.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "app/desktop_comforts.h"
#include "app/screen_state_json.h"
#include "core/headless_services.h"
#include "platform/null_window.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// The battle demo (its pictures missing, which it survives) in a desktop shell on null windows.
struct DesktopOnNullWindows {
  explicit DesktopOnNullWindows(const std::string& keySettings) {
    std::vector<std::string> problems;
    keys.LoadText(keySettings, "keys.ini", problems);
    EXPECT_TRUE(problems.empty());
    program.Open(ScreenId::Battle);
    comforts = std::make_unique<DesktopComforts>(program, ticks, boxes, keys, recorder);
    loop.SetComforts(comforts.get());
    loop.Step(0);  // opens the window
  }
  void Send(EventType type, int keyOrButton = 0, int shiftState = 0, bool gameKey = false) {
    Event e;
    e.Type = type;
    e.Key = keyOrButton;
    e.ShiftState = shiftState;
    e.GameKey = gameKey;
    e.Button = keyOrButton;
    e.WindowId = loop.WindowOf(ScreenId::Battle);
    windows.Push(e);
    headless.Ticks.Advance(35);
    loop.Step(0);
  }
  bool Held(const char* which) { return DumpProgramState(program)[which].get<bool>(); }

  test::TempDir dir;
  HeadlessServices headless{dir.Path(), 1000};
  PausableTickSource ticks{headless.Ticks};
  AnsweredBoxes boxes{headless.Boxes};
  Services services{dir.Path(), ticks, headless.Sound(), boxes, headless.Rng, {}};
  NullWindowSystem windows{headless.Boxes};
  Program program{services, nullptr, FrontEndSettings{}};
  InputMap keys;
  InputRecorder recorder;
  ShellLoop loop{program, windows, headless.Ticks, ShellSettings{}, std::cerr};
  std::unique_ptr<DesktopComforts> comforts;
};

TEST(ShellLoop, ShellKeysStayWithTheShellAndSettingsChooseTheGameKey) {
  DesktopOnNullWindows d("[keyboard]\nRight = D, Return\n");
  constexpr int kAlt = 4;
  // Alt+Return toggles fullscreen: though the settings give Return to the game, neither the
  // press nor its release reaches it.
  d.Send(EventType::KeyDown, key::kReturn, kAlt);
  EXPECT_FALSE(d.Held("RightHeld"));
  d.Send(EventType::KeyDown, 'D');
  d.Send(EventType::KeyUp, key::kReturn);
  EXPECT_TRUE(d.Held("RightHeld"));
  d.Send(EventType::KeyUp, 'D');
  EXPECT_FALSE(d.Held("RightHeld"));
  d.Send(EventType::KeyDown, key::kReturn);
  EXPECT_TRUE(d.Held("RightHeld"));
  d.Send(EventType::KeyUp, key::kReturn);
  EXPECT_FALSE(d.Held("RightHeld"));
  // The pad's d-pad is the arrows by default.
  d.Send(EventType::PadButtonDown, static_cast<int>(PadButton::DPadLeft));
  EXPECT_TRUE(d.Held("LeftHeld"));
  d.Send(EventType::PadButtonUp, static_cast<int>(PadButton::DPadLeft));
  EXPECT_FALSE(d.Held("LeftHeld"));
}

TEST(ShellLoop, AnOnScreenButtonIsTheGameKeyWhateverTheKeySettings) {
  // The settings take Right from the Right key; the page's on-screen Right still walks right.
  DesktopOnNullWindows d("[keyboard]\nRight = D\n");
  d.Send(EventType::KeyDown, key::kRight);
  EXPECT_FALSE(d.Held("RightHeld"));
  d.Send(EventType::KeyUp, key::kRight);
  d.Send(EventType::KeyDown, key::kRight, 0, true);
  EXPECT_TRUE(d.Held("RightHeld"));
  d.Send(EventType::KeyUp, key::kRight, 0, true);
  EXPECT_FALSE(d.Held("RightHeld"));
}

TEST(ShellLoop, InTheBackgroundHeldKeysAreLetGoAndTheClockStops) {
  DesktopOnNullWindows d("");
  d.Send(EventType::Activate);
  d.Send(EventType::KeyDown, key::kRight);
  d.Send(EventType::PadButtonDown, static_cast<int>(PadButton::DPadLeft));
  ASSERT_TRUE(d.Held("RightHeld") && d.Held("LeftHeld"));
  d.Send(EventType::Deactivate);
  EXPECT_FALSE(d.Held("RightHeld"));
  EXPECT_FALSE(d.Held("LeftHeld"));
  const uint32_t stopped = d.ticks.Now();
  d.Send(EventType::KeyUp, key::kRight);  // time passes in the background
  EXPECT_EQ(d.ticks.Now(), stopped);
  d.Send(EventType::Activate);
  d.headless.Ticks.Advance(100);
  EXPECT_EQ(d.ticks.Now(), stopped + 100);  // the background took no game time
}

}  // namespace
}  // namespace orv
