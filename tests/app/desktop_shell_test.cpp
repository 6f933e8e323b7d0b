// The desktop shell under SDL's dummy video driver, fed synthetic SDL events on a fake clock:
// focus loss pauses and lets keys go, a pad acts as the keys do, and a recorded run replays
// headless to the same state.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "app/program.h"
#include "app/run.h"
#include "app/screen_state_json.h"
#include "platform/tick.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// The real SDL window system, with time moving only as the shell waits and with SDL events
// pushed at chosen waits.
class ScriptedDesktop : public WindowSystem {
 public:
  ScriptedDesktop(WindowSystem& inner, FakeTickSource& clock) : inner_(inner), clock_(clock) {}

  std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool closeBox) override {
    auto w = inner_.Open(caption, width, height, closeBox);
    if (w) LastWindow = w->Id();
    return w;
  }
  std::optional<Event> WaitEvent(int timeoutMs) override {
    if (timeoutMs > 0) {
      ++calls_;
      clock_.Advance(static_cast<uint32_t>(timeoutMs));
      if (auto it = at_.find(calls_); it != at_.end()) it->second(*this);
    }
    return inner_.WaitEvent(0);
  }
  MessageBoxes& Boxes() override { return inner_.Boxes(); }

  void At(int call, std::function<void(ScriptedDesktop&)> what) { at_[call] = std::move(what); }
  void Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = LastWindow;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void Focus(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = LastWindow;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  void Pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 0;
    e.cbutton.button = button;
    SDL_PushEvent(&e);
  }
  void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = LastWindow;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }
  // Types as a keyboard does: each character's key goes down, its text arrives, the key goes up.
  void TypeKeys(const std::string& text) {
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      const SDL_Keycode sym = upper ? c - 'A' + 'a' : c;
      Key(SDL_KEYDOWN, sym, upper ? KMOD_LSHIFT : 0);
      SDL_Event t{};
      t.type = SDL_TEXTINPUT;
      t.text.windowID = LastWindow;
      t.text.text[0] = c;
      SDL_PushEvent(&t);
      Key(SDL_KEYUP, sym, upper ? KMOD_LSHIFT : 0);
    }
  }
  void Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }

  uint32_t LastWindow = 0;

 private:
  WindowSystem& inner_;
  FakeTickSource& clock_;
  int calls_ = 0;
  std::map<int, std::function<void(ScriptedDesktop&)>> at_;
};

// A desktop run: the real SDL window system under the dummy drivers, on a fake clock.
class DesktopRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl = MakeSdlWindowSystem(1);
    ASSERT_NE(sdl, nullptr);
    scripted = std::make_unique<ScriptedDesktop>(*sdl, clock);
  }

  test::TempDir dir;
  std::unique_ptr<WindowSystem> sdl;
  FakeTickSource clock{5000};
  std::unique_ptr<ScriptedDesktop> scripted;
};

TEST_F(DesktopRun, PausesInTheBackgroundAndARecordingReplaysHeadlessToTheSameState) {
  ScriptedDesktop& desk = *scripted;
  desk.At(5, [](ScriptedDesktop& d) { d.Key(SDL_KEYDOWN, SDLK_RIGHT); });
  desk.At(40, [](ScriptedDesktop& d) { d.Key(SDL_KEYDOWN, SDLK_DOWN); });
  desk.At(55, [](ScriptedDesktop& d) { d.Key(SDL_KEYUP, SDLK_DOWN); });
  // Right is still held when the game goes to the background, and for many waits after.
  desk.At(70, [](ScriptedDesktop& d) { d.Focus(SDL_WINDOWEVENT_FOCUS_LOST); });
  uint32_t back = 0, left = 0;  // when focus came back, and when Left went down
  desk.At(150, [&](ScriptedDesktop& d) {
    d.Focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    back = clock.Now();
  });
  desk.At(160, [&](ScriptedDesktop& d) {
    d.Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LSHIFT);
    left = clock.Now();
  });
  desk.At(175, [](ScriptedDesktop& d) { d.Key(SDL_KEYUP, SDLK_LEFT, KMOD_LSHIFT); });
  // The pad's south button is Z: nobody near, so the main menu opens; X closes it.
  desk.At(180, [](ScriptedDesktop& d) { d.Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A); });
  desk.At(184, [](ScriptedDesktop& d) { d.Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A); });
  desk.At(186, [](ScriptedDesktop& d) { d.Key(SDL_KEYDOWN, SDLK_x); });
  desk.At(188, [](ScriptedDesktop& d) { d.Key(SDL_KEYUP, SDLK_x); });
  desk.At(190, [](ScriptedDesktop& d) { d.Key(SDL_KEYDOWN, SDLK_UP); });
  desk.At(200, [](ScriptedDesktop& d) { d.Quit(); });

  Options options;
  options.Screen = "field";
  options.DataDir = ORVANTA_BIN_DIR;
  options.KeysFile = dir.Write("keys.ini", "# defaults\n");
  options.RecordFile = dir / "run.txt";
  nlohmann::json desktopState;
  ASSERT_EQ(RunDesktopOn(options, desk, clock, [&](Program& p) { desktopState = DumpProgramState(p); }), 0);
  sdl.reset();

  const std::string recording = dir.Read("run.txt");
  // Focus loss let Right go at once, and the paused clock made no frames until focus returned.
  const std::regex afterPause("up Right\nwait ([0-9]+)\ndown Left shift\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(recording, m, afterPause)) << recording;
  // Only the frames between focus coming back and Left (the field rests meanwhile, so the shell
  // waits long and few times).
  EXPECT_LE(std::stoi(m[1]), static_cast<int>((left - back) / 21 + 2))
      << "frames ran while the game was in the background\n" << recording;
  EXPECT_NE(recording.find("down Z\n"), std::string::npos) << "the pad's button reached the game as Z\n" << recording;

  const auto& field = desktopState.contains("Field") ? desktopState["Field"] : desktopState;
  ASSERT_TRUE(field.contains("PlayerX")) << desktopState.dump(1).substr(0, 2000);
  // Down, Left, Up, Right: only Up is still held.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(field["KeyHeld"][i], i == 2 ? 1 : 0) << i;

  // The recording, played headless, ends where the desktop run ended.
  dir.Write("replay.txt", recording + "state final\n");
  Options replay;
  replay.Screen = "field";
  replay.DataDir = ORVANTA_BIN_DIR;
  replay.Headless = true;
  replay.ScriptFile = dir / "replay.txt";
  replay.OutDir = dir.Path();
  std::ostringstream err;
  ASSERT_EQ(RunHeadless(replay, err), 0) << err.str();
  std::ifstream in(dir / "final.json");
  const nlohmann::json replayed = nlohmann::json::parse(in);
  const auto& again = replayed.contains("Field") ? replayed["Field"] : replayed;
  for (const char* name : {"PlayerX", "PlayerY", "ScrollX", "ScrollY", "Direction", "KeyHeld", "NoClip", "WalkSpeed",
                           "AnimTick", "MenuState", "LevelPath", "MenuItems"}) {
    EXPECT_EQ(field[name], again[name]) << name;
  }
  EXPECT_GT(again["PlayerX"].get<int>(), 60) << "the run walked";
}

TEST_F(DesktopRun, ARecordedLogInHoldsNeitherNameNorPasswordAndOnlyItsPlayerCanReadIt) {
  ScriptedDesktop& desk = *scripted;
  // Well after the intro has ended: Log In, the Log-In icon, then the two boxes.
  desk.At(2000, [](ScriptedDesktop& d) { d.Click(200, 135); });
  desk.At(2005, [](ScriptedDesktop& d) { d.Click(156, 164); });
  desk.At(2010, [](ScriptedDesktop& d) {
    d.Click(150, 42);
    d.TypeKeys("Tobrin");
    d.Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    d.Key(SDL_KEYUP, SDLK_BACKSPACE);
    d.Key(SDL_KEYDOWN, SDLK_TAB);  // Tab moves to the password box: the replay needs it
  });
  desk.At(2011, [](ScriptedDesktop& d) {
    d.Key(SDL_KEYUP, SDLK_TAB);
    d.TypeKeys("Hq7Zx");
  });
  desk.At(2015, [](ScriptedDesktop& d) { d.Quit(); });

  Options options;
  options.Screen = "intro";
  options.DataDir = ORVANTA_BIN_DIR;
  options.KeysFile = dir.Write("keys.ini", "# defaults\n");
  options.RecordFile = dir / "login.txt";
  // An older recording readable by all is replaced by one only its player can read.
  dir.Write("login.txt", "old\n");
  std::filesystem::permissions(dir / "login.txt", std::filesystem::perms(0644));
  nlohmann::json state;
  ASSERT_EQ(RunDesktopOn(options, desk, clock, [&](Program& p) { state = DumpProgramState(p); }), 0);
  sdl.reset();

  const auto& intro = state.contains("Intro") ? state["Intro"] : state;
  ASSERT_EQ(intro["Controls"]["txtUserName"]["Text"], "Tobri") << "the keys reached the game";
  const std::string recording = dir.Read("login.txt");
  EXPECT_NE(recording.find("click 150 42"), std::string::npos) << recording;
  EXPECT_NE(recording.find("down Tab\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("up Tab\n"), std::string::npos) << recording;
  // Not a letter's key, not Backspace, not a Shift spelling the capitals.
  const std::regex keyLine("(down|up) (?!Tab)\\S+");
  EXPECT_FALSE(std::regex_search(recording, keyLine)) << recording;
  EXPECT_EQ(std::filesystem::status(dir / "login.txt").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// --record to a FIFO nobody read hung the start before any window, and into the data folder it
// replaced the world's first level: both are refused before any window opens, with exit code 2.
TEST(DesktopShell, RecordingToAFifoOrIntoTheDataFolderIsRefusedBeforeAnyWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "w");
  dir.Write("w/LinkMap.olvl", "[GEN]\n");
  for (const auto& [target, data] : {std::pair{dir / "fifo", std::string(ORVANTA_BIN_DIR)},
                                     std::pair{dir / "w/LinkMap.olvl", dir / "w"}}) {
    auto sdl = MakeSdlWindowSystem(1);
    ASSERT_NE(sdl, nullptr);
    FakeTickSource clock(5000);
    ScriptedDesktop desk(*sdl, clock);
    Options options;
    options.Screen = "field";
    options.DataDir = data;
    options.KeysFile = dir.Write("keys.ini", "# defaults\n");
    options.RecordFile = target;
    EXPECT_EQ(RunDesktopOn(options, desk, clock, nullptr), 2) << target;
    EXPECT_EQ(desk.LastWindow, 0u) << target;
  }
  EXPECT_EQ(dir.Read("w/LinkMap.olvl"), "[GEN]\n");
}

}  // namespace
}  // namespace orv
