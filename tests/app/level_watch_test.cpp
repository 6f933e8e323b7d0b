// --watch end to end: the headless runner saves over the open level between frames, as an editor
// would, and the running game follows the file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "field_screen/field_screen.h"
#include "field_screen/field_shell.h"
#include "platform/file_stamp.h"
#include "app/program.h"
#include "app/run.h"
#include "platform/tick.h"
#include "platform/window.h"
#include "support/run_tool.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

// The tests run the same script with and without --watch, so the flag is the only difference
// between two such runs.
test::ToolRun RunGame(const test::TempDir& world, const std::string& script, const std::string& out, bool watch) {
  const std::string scriptFile = world.Write("script.txt", script);
  return test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                       test::Quoted(world.Path()) + " --script " + test::Quoted(scriptFile) + " --out " +
                       test::Quoted(out) + (watch ? " --watch" : ""));
}

nlohmann::json ReadState(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// Objects are matched by their Index field and not by their place in the array. If none matches,
// the result is null, whose X equals no number, so the caller's expectation fails.
nlohmann::json ObjectNumber(const nlohmann::json& state, int index) {
  for (const auto& o : state["Objects"])
    if (o["Index"] == index) return o;
  return nlohmann::json();
}

// A large level with one object; the edit moves it and gives the level a script; a small level
// and a broken one to save over it next.
void WriteWorld(const test::TempDir& w) {
  test::WriteLeadSprites(w);
  test::WriteSolidGif(w, "Images/Background/grass.gif", 50, 50, Rgb(40, 140, 60));
  test::WriteSolidGif(w, "Images/Map/001.gif", 20, 20, Rgb(200, 200, 40));
  // All but the small level share this size, large enough for a walk to the right to scroll the
  // screen.
  const std::string gen = "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n";
  w.Write("LinkMap.olvl", gen + "[OBJECTS]\nPIC1=0\nX1=300\nY1=400\n");
  // X1 goes from 300 to 420, which is how the tests tell the edited level from the first one.
  w.Write("Edited.olvl", gen + "[OBJECTS]\nPIC1=0\nX1=420\nY1=400\n[CIN]\nTYPE1=19\nINTCON1=40\nTYPE2=999\n");
  // Its object stands at x 10, so a broken level that got loaded in spite of its width would show
  // up as 10 where 420 is expected.
  w.Write("Broken.olvl", "[GEN]\nSWIDTH=wide\nSHEIGHT=800\nTILESET=grass\n[OBJECTS]\nPIC1=0\nX1=10\nY1=10\n");
  w.Write("Small.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\nTILESET=grass\n");
}

// Walk right until the screen scrolls, open the main menu, then save over the level.
const char* kScript =
    "down Right\nwait 90\nup Right\nwait 1\n"
    "down Z\nwait 1\nup Z\nwait 2\n"
    "state before\n"
    "touch LinkMap.olvl Edited.olvl\nwait 1\nstate edited\n"
    "touch LinkMap.olvl Broken.olvl\nwait 1\nstate broken\n"
    "touch LinkMap.olvl Small.olvl\nwait 1\nstate small\n";

TEST(LevelWatch, ASavedLevelIsReopenedWithTheLeadInPlaceAndABrokenOneKeepsTheOld) {
  test::TempDir world, out;
  WriteWorld(world);
  const test::ToolRun r = RunGame(world, kScript, out.Path(), true);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const nlohmann::json before = ReadState(out / "before.json");
  // These two are preconditions. Without a scrolled screen and an open menu, the later checks that
  // the scroll is kept and the menu closed would prove nothing.
  ASSERT_GT(before["ScrollX"].get<double>(), 0) << "the lead walked far enough to scroll the screen";
  ASSERT_NE(before["MenuState"], "") << "Z with nobody near opened the main menu";

  const nlohmann::json edited = ReadState(out / "edited.json");
  EXPECT_EQ(ObjectNumber(edited, 1)["X"], 420) << "the edit arrived";
  // Right was let go before the first state was taken, so the lead stands still and the values can
  // be compared exactly.
  for (const char* kept : {"PlayerX", "PlayerY", "ScrollX", "ScrollY", "Direction"}) EXPECT_EQ(edited[kept], before[kept]) << kept;
  EXPECT_EQ(edited["MenuState"], "") << "the menu closed";
  EXPECT_TRUE(edited["CinematicRunning"]) << "the level's script started";
  EXPECT_NE(r.output.find("reopened"), std::string::npos) << r.output;

  const nlohmann::json broken = ReadState(out / "broken.json");
  // 420 is the edited level's value: the last level that loaded stays, not the first one, which
  // had 300.
  EXPECT_EQ(ObjectNumber(broken, 1)["X"], 420) << "the old level stays";
  EXPECT_EQ(broken["LevelWidth"], 1000);
  EXPECT_NE(r.output.find("SWIDTH=wide"), std::string::npos) << "stderr says why: " << r.output;

  // This save follows the broken one, so it also shows that a failed reopening doesn't end the
  // watching.
  const nlohmann::json small = ReadState(out / "small.json");
  EXPECT_EQ(small["LevelWidth"], 320);
  EXPECT_EQ(small["ScrollX"], 0);
  EXPECT_EQ(small["ScrollY"], 0);
  EXPECT_LE(small["PlayerX"].get<int>() + small["PlayerWidth"].get<int>(), 320) << "clamped into the new size";
  // A level point is screen place plus scroll. The small level doesn't scroll, so there PlayerY
  // alone must equal the old PlayerY plus the old ScrollY.
  EXPECT_EQ(small["PlayerY"].get<double>(), before["PlayerY"].get<double>() + before["ScrollY"].get<double>())
      << "where his level point still fits, the lead keeps it";
}

TEST(LevelWatch, WithoutWatchASavedLevelIsLeftAlone) {
  test::TempDir world, out;
  WriteWorld(world);
  const test::ToolRun r = RunGame(world, kScript, out.Path(), false);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The script still saves over the file, but the object stays at its first place, x 300. This
  // shows that the changes in the test above come from --watch.
  EXPECT_EQ(ObjectNumber(ReadState(out / "edited.json"), 1)["X"], 300);
}

TEST(LevelWatch, APictureOfTheLevelChangingReopensItToo) {
  test::TempDir world, out;
  WriteWorld(world);
  // This picture is 60 px wide where 001.gif is 20, so the object's width tells which of them is
  // loaded. The level file itself is not touched in this test.
  test::WriteSolidGif(world, "Images/Map/Wide.gif", 60, 20, Rgb(200, 200, 40));
  const test::ToolRun r =
      RunGame(world, "wait 2\nstate before\ntouch Images/Map/001.gif Images/Map/Wide.gif\nwait 1\nstate after\n",
              out.Path(), true);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(ObjectNumber(ReadState(out / "before.json"), 1)["Width"], 20);
  EXPECT_EQ(ObjectNumber(ReadState(out / "after.json"), 1)["Width"], 60);
}

TEST(LevelWatch, TouchStaysInsideTheProgramFolder) {
  test::TempDir world, out;
  WriteWorld(world);
  for (const char* line : {"touch ../x.olvl\n", "touch /etc/passwd\n", "touch LinkMap.olvl ../../secret\n", "touch\n"}) {
    const test::ToolRun r = RunGame(world, line, out.Path(), true);
    EXPECT_EQ(r.exitCode, 2) << line << r.output;
    EXPECT_NE(r.output.find("line 1"), std::string::npos) << r.output;
  }
}

// SDL's dummy windows with time moving only as the shell waits, and chosen actions at chosen waits.
class WaitingDesktop : public WindowSystem {
 public:
  WaitingDesktop(WindowSystem& inner, FakeTickSource& clock) : inner_(inner), clock_(clock) {}
  std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool closeBox) override {
    return inner_.Open(caption, width, height, closeBox);
  }
  // Only waits with a positive timeout are counted and move the clock, each by its full timeout.
  // The action runs before the inner queue is polled without waiting, so an event it pushes can be
  // returned by this same call.
  std::optional<Event> WaitEvent(int timeoutMs) override {
    if (timeoutMs > 0) {
      ++calls_;
      clock_.Advance(static_cast<uint32_t>(timeoutMs));
      if (auto it = at_.find(calls_); it != at_.end()) it->second();
    }
    return inner_.WaitEvent(0);
  }
  MessageBoxes& Boxes() override { return inner_.Boxes(); }
  // Calls are numbered from 1, and each number holds one action: a second one for the same number
  // replaces the first.
  void At(int call, std::function<void()> what) { at_[call] = std::move(what); }

 private:
  // Both are references, so the window system and the clock must outlive any use of this object.
  WindowSystem& inner_;
  FakeTickSource& clock_;
  int calls_ = 0;
  std::map<int, std::function<void()>> at_;
};

TEST(LevelWatch, TheDesktopShowsASavedLevelWithinHalfASecondWhileTheFieldRests) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir world;
  WriteWorld(world);
  // The level is replaced by one whose object, before and after the save, lies near the top left
  // corner, so its picture can be checked without a walk.
  world.Write("LinkMap.olvl", "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n[OBJECTS]\nPIC1=0\nX1=200\nY1=40\n");
  world.Write("Near.olvl", "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n[OBJECTS]\nPIC1=0\nX1=240\nY1=180\n");
  auto sdl = MakeSdlWindowSystem(1);
  ASSERT_NE(sdl, nullptr);
  FakeTickSource clock(5000);
  WaitingDesktop desk(*sdl, clock);
  uint32_t saved = 0, quit = 0;
  desk.At(60, [&] {  // long after the idle field came to rest
    std::filesystem::rename(world / "Near.olvl", world / "LinkMap.olvl");
    // The clock has already moved for wait 60, so quit - saved is the length of waits 61 and 62
    // together. In that time the shell has to notice the save, reopen the level and draw it.
    saved = clock.Now();
  });
  desk.At(62, [&] {
    quit = clock.Now();
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  });
  Options options;
  options.Screen = "field";
  options.DataDir = world.Path();
  options.Watch = true;
  int objectX = 0;
  Pixel shown = 0;
  ASSERT_EQ(RunDesktopOn(options, desk, clock,
                         [&](Program& p) {
                           // The callback copies out plain values, and the checks are made after
                           // the run has ended.
                           const FieldScreen& f = *FieldOf(p.At(ScreenId::Field));
                           objectX = f.G.Objects[1].X;
                           // The object's level position less the scroll gives its place on the
                           // screen, and 5 px more lands inside its 20 x 20 picture. With no
                           // scroll that is the pixel at 245, 185, which shows the picture's
                           // yellow and not the green of the grass.
                           shown = p.Shown(ScreenId::Field).Get(240 - static_cast<int>(f.ScrollX) + 5,
                                                               180 - static_cast<int>(f.ScrollY) + 5);
                         }),
            0);
  sdl.reset();
  EXPECT_LE(quit - saved, 500u) << "the run ended within half a second of the save";
  EXPECT_EQ(objectX, 240) << "the saved level was reopened";
  EXPECT_EQ(shown, Rgb(200, 200, 40)) << "and its new frame drawn, though the field had come to rest";
}

TEST(LevelWatch, StampsSeeASaveThatKeepsTimeAndSize) {
  test::TempDir dir;
  const std::string a = dir.Write("a.olvl", "same");
  const FileStamp first = StampOf(a);
  const std::string b = dir.Write("b.olvl", "same");
  // Both files hold four bytes and now carry the same time, so neither size nor time can tell them
  // apart and the stamp has to differ by something else.
  std::filesystem::last_write_time(b, std::filesystem::last_write_time(a));
  std::filesystem::rename(b, a);  // an editor's save: a new file renamed over the old one
  EXPECT_FALSE(StampOf(a) == first);
  // A file that isn't there gives a stamp that says so.
  EXPECT_FALSE(StampOf(dir / "missing.olvl").Exists);
}

}  // namespace
}  // namespace orv
