// The desktop's comforts on the shell loop, driven through the window system with no windows:
// the shell's own keys, key settings, game pads and the pause in the background.
#include "app/shell_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "app/desktop_comforts.h"
#include "app/screen_state_json.h"
#include "base/gif.h"
#include "battle/battle_screen.h"
#include "core/headless_services.h"
#include "platform/null_window.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// Null windows that keep what they were last shown and how often, as a real window's screen would.
class ShownWindows : public NullWindowSystem {
 public:
  struct Shown {
    Picture Last;
    int Presents = 0;
  };
  using NullWindowSystem::NullWindowSystem;
  std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool closeBox) override {
    const uint32_t id = NullWindowSystem::Open(caption, width, height, closeBox)->Id();
    return std::make_unique<ShownWindow>(id, shown_[id]);
  }
  const Shown& Of(uint32_t id) { return shown_[id]; }

 private:
  class ShownWindow : public Window {
   public:
    ShownWindow(uint32_t id, Shown& shown) : id_(id), shown_(shown) {}
    uint32_t Id() const override { return id_; }
    void Present(const Picture& p) override {
      shown_.Last = p;
      ++shown_.Presents;
    }
    void SetCaption(const std::string&) override {}
    void Show(bool) override {}
    void SetCursor(const Picture&, int, int) override {}

   private:
    uint32_t id_;
    Shown& shown_;
  };
  std::map<uint32_t, Shown> shown_;
};

// The battle demo (its pictures missing, which it survives) in a desktop shell on null windows.
struct DesktopOnNullWindows {
  explicit DesktopOnNullWindows(const std::string& keySettings, bool arena = false) {
    std::vector<std::string> problems;
    keys.LoadText(keySettings, "keys.ini", problems);
    EXPECT_TRUE(problems.empty());
    if (arena) {  // striped and moving; without it the demo shows a still picture
      Picture stripes(kPanoramaWidth, kPanoramaHeight);
      for (int y = 0; y < kPanoramaHeight; ++y)
        for (int x = 0; x < kPanoramaWidth; ++x) stripes.Set(x, y, (x / 7) % 2 ? Rgb(200, 60, 40) : Rgb(20, 90, 160));
      std::filesystem::create_directories(dir.Path() + "/Images/Battle");
      EXPECT_EQ(SaveGif(dir.Path() + "/Images/Battle/Arena1.gif", stripes), "");
    }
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
  ShownWindows windows{headless.Boxes};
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

// The window must show what the battle drew: a changed frame is presented, an idle one is not
// sent again (the desktop's cost), but an uncovered window and a game back from the background
// are painted again even when nothing changed, or the window would stay stale or black.
TEST(ShellLoop, TheWindowShowsWhatTheScreenDrew) {
  {
    DesktopOnNullWindows d("", true);
    d.Send(EventType::Activate);
    const ShownWindows::Shown& w = d.windows.Of(d.loop.WindowOf(ScreenId::Battle));
    const Picture& drawn = d.program.Shown(ScreenId::Battle);
    ASSERT_GE(w.Presents, 1);
    EXPECT_TRUE(w.Last == drawn);
    const Picture before = w.Last;
    d.Send(EventType::KeyDown, key::kRight);
    for (int i = 0; i < 5; ++i) d.Send(EventType::None);
    d.Send(EventType::KeyUp, key::kRight);
    EXPECT_FALSE(w.Last == before) << "the camera turned, but the window kept the old frame";
    EXPECT_TRUE(w.Last == drawn);
  }
  DesktopOnNullWindows d("");  // a still picture
  d.Send(EventType::Activate);
  const ShownWindows::Shown& w = d.windows.Of(d.loop.WindowOf(ScreenId::Battle));
  const int idle = w.Presents;
  ASSERT_GE(idle, 1);
  for (int i = 0; i < 5; ++i) d.Send(EventType::None);
  EXPECT_EQ(w.Presents, idle);
  d.Send(EventType::Expose);
  d.Send(EventType::None);  // the turn after the event presents
  EXPECT_EQ(w.Presents, idle + 1) << "an uncovered window was not painted again";
  d.Send(EventType::Deactivate);
  d.Send(EventType::Activate);
  d.Send(EventType::None);
  EXPECT_EQ(w.Presents, idle + 2) << "back from the background, the window was not painted again";
  EXPECT_TRUE(w.Last == d.program.Shown(ScreenId::Battle));
}

}  // namespace
}  // namespace orv
