// The headless runner end to end: scripts drive the real field screen over a small world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/program.h"
#include "frontend/intro_screen.h"
#include "support/run_tool.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

// The script is saved inside the world folder under a fixed name, so a second call in the same
// test replaces the first script. The game runs as a separate process, and a test sees only its
// exit code, its output and the files it leaves in out.
test::ToolRun RunGame(const test::TempDir& world, const std::string& script, const std::string& out) {
  const std::string scriptFile = world.Write("script.txt", script);
  return test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " +
                       test::Quoted(world.Path()) + " --script " + test::Quoted(scriptFile) + " --out " +
                       test::Quoted(out));
}

// A missing file records a failure here but doesn't stop the test: the caller gets null, and
// comparing one of its fields with a number then fails as well.
nlohmann::json ReadState(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// A 640 x 480 hub whose link strip at x 200 leads to a second level; a wall in the second level.
void WriteLinkWorld(const test::TempDir& w) {
  test::WriteLeadSprites(w);
  test::WriteSolidGif(w, "Images/Background/grass.gif", 32, 32, Rgb(40, 140, 60));
  // The link strip covers x 200 to 220 over the whole height of 480, so a walk to the right meets
  // it whatever the lead's y. LX1 and LY1 are the point in the second level where he arrives.
  w.Write("LinkMap.olvl",
          "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=grass\n"
          "[LAYERS]\nX1=200\nY1=0\nW1=20\nH1=480\nEN1=T\nWA1=T\nLI1=T\nLN1=Second\nLX1=40\nLY1=200\n");
  // This layer has no LI1, so it blocks instead of leading on. It starts 80 px to the right of the
  // arrival point at x 40.
  w.Write("Second.olvl",
          "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=grass\n"
          "[LAYERS]\nX1=120\nY1=0\nW1=10\nH1=480\nEN1=T\n");
}

TEST(Headless, WalksThroughALinkIntoTheNextLevelAndIsStoppedByAWall) {
  test::TempDir world, out;
  WriteLinkWorld(world);
  // Right stays down across the level change, so the 120 frames must cover the way from x 60 to
  // the strip and then from x 40 to the wall.
  test::ToolRun r = RunGame(world,
                  "# walk right into the link strip\n"
                  "wait 1\nstate start\n"
                  "down Right\nwait 120\nstate walked\nup Right\nwait 2\nshot after\n",
                  out.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  nlohmann::json start = ReadState(out / "start.json");
  EXPECT_EQ(start["PlayerX"], 60);
  EXPECT_EQ(start["PlayerY"], 120);
  EXPECT_EQ(start["LevelWidth"], 640);
  nlohmann::json walked = ReadState(out / "walked.json");
  EXPECT_NE(walked["LevelPath"].get<std::string>().find("Second.olvl"), std::string::npos) << walked["LevelPath"];
  // Entered at level x 40; the wall at level x 120 (probe box 5 px in, 6 px wide) stops him.
  const double levelX = walked["PlayerX"].get<double>() + walked["ScrollX"].get<double>();
  // PlayerX is a place on the screen, so the scroll is added to get a place in the level. More
  // than 40 means he went on walking after he arrived.
  EXPECT_GT(levelX, 40);
  // The probe box ends at levelX + 11, so these two bounds accept a levelX from 107 to 109: up
  // against the wall, with at most 2 px to spare.
  EXPECT_LE(levelX + 5 + 6, 120);
  EXPECT_GE(levelX + 5 + 6, 120 - 2);
  EXPECT_EQ(walked["PlayerY"].get<double>() + walked["ScrollY"].get<double>(), 200);
  std::ifstream png(out / "after.png", std::ios::binary);
  // A PNG file starts with one non-letter byte and then the letters PNG, hence sig + 1. The zeroed
  // buffer makes a missing or short file fail the comparison.
  char sig[8] = {};
  png.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(Headless, EscapeEndsTheRunLikeTheProgram) {
  test::TempDir world, out;
  WriteLinkWorld(world);
  test::ToolRun r = RunGame(world, "wait 2\ndown Escape\nstate never\n", out.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The state command comes after Escape, so the absent file shows that the rest of the script was
  // not run.
  EXPECT_FALSE(std::ifstream(out / "never.json").good());
}

TEST(Headless, ScriptErrorsNameTheirLineAndExitWithTwo) {
  test::TempDir world, out;
  WriteLinkWorld(world);
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 1\njump 3\n", "line 2"},
      {"# comment\ndown Banana\n", "line 2: unknown key"},
      {"wait many\n", "line 1"},
      {"shot ../escape\n", "line 1"},
  };
  for (const auto& c : cases) {
    test::ToolRun r = RunGame(world, c.script, out.Path());
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << " -> " << r.output;
  }
}

TEST(Headless, MissingWorldStillRuns) {
  test::TempDir empty, out;
  test::ToolRun r = RunGame(empty, "wait 3\nstate s\n", out.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // An absent s.json would give null, which is not equal to the empty string, so this also shows
  // that the state was written.
  EXPECT_EQ(ReadState(out / "s.json")["MenuState"], "");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(Version, TheFrontEndsCaptionAndVersionFlagCarryTheBuildsVersion) {
  const test::ToolRun r = test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "Orvanta 2 0.20\n");
  EXPECT_STREQ(kIntroCaption, "Orvanta 2 - 0.20");
}

TEST(Desktop, WithoutADisplayExitsWithAMessageInsteadOfAnInvisibleWindow) {
  test::TempDir world;
  // The variables are removed so that a developer's own display, or a dummy driver set for other
  // tests, can't let the game start. If it hangs, timeout ends it with a code other than 1 and the
  // test fails.
  const test::ToolRun r = test::RunTool("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                        "timeout 20 " + std::string(ORVANTA_BIN_DIR) + "/orvanta --data " +
                                        test::Quoted(world.Path()));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// "--data somefile" said the folder did not exist: the message now says what is wrong.
TEST(CommandLine, ProgramFolderMessageGivesTheRealReason) {
  test::TempDir dir;
  const std::string file = dir.Write("somefile", "x");
  struct Case {
    std::string data, says;
  } cases[] = {{file, "is not a folder"}, {dir / "absent", "does not exist"}};
  for (const auto& c : cases) {
    // No script named x is written here: the complaint looked for is the one about the folder.
    const test::ToolRun r = test::RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --script x --data " +
                                          test::Quoted(c.data));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("the program folder " + c.data + " " + c.says), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace orv
