// Save and continue end to end in the headless runner: F5 (key 116) saves, F9 (key 120) loads,
// --continue opens the field at the newest save, and the game saves by itself at a link.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/run_tool.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

nlohmann::json ReadState(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// The state without the counters of frames and ticks, which move on whatever is loaded.
nlohmann::json WithoutCounters(nlohmann::json j) {
  for (const char* k : {"TickNow", "LastFrameTick", "AnimTick"}) j.erase(k);
  return j;
}

// A wide meadow whose right part leads to a second level; the save folder is the test's own.
struct SaveWorld {
  SaveWorld() {
    test::WriteLeadSprites(world);
    test::WriteSolidGif(world, "Images/Background/grass.gif", 50, 50, Rgb(40, 140, 60));
    test::WriteSolidGif(world, "Images/Map/001.gif", 20, 20, Rgb(200, 200, 40));
    world.Write("LinkMap.olvl",
                "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n[OBJECTS]\nPIC1=0\nX1=60\nY1=60\n"
                "[LAYERS]\nX1=500\nY1=0\nW1=20\nH1=800\nEN1=T\nWA1=T\nLI1=T\nLN1=Second\nLX1=100\nLY1=100\n");
    world.Write("Second.olvl", "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=grass\n");
  }
  test::ToolRun Run(const std::string& script, bool resume = false) {
    const std::string file = world.Write("script.txt", script);
    return test::RunTool("XDG_DATA_HOME=" + test::Quoted(data.Path()) + " " + std::string(ORVANTA_BIN_DIR) +
                         "/orvanta --headless --screen field --data " + test::Quoted(world.Path()) + " --script " +
                         test::Quoted(file) + " --out " + test::Quoted(out.Path()) + (resume ? " --continue" : ""));
  }
  nlohmann::json State(const std::string& name) { return ReadState(out / (name + ".json")); }
  test::TempDir world, data, out;
};

TEST(SaveAndContinue, F5SavesAndF9FindsTheSavedStateAgainAfterALinkAndAContinue) {
  SaveWorld w;
  const test::ToolRun r = w.Run(
      "down Right\nwait 20\nup Right\nwait 1\n"
      "down 116\nup 116\nwait 1\nstate saved\n"
      "down Right\nwait 300\nup Right\nwait 1\nstate away\n"
      "down 120\nup 120\nwait 1\nstate loaded\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json saved = w.State("saved"), away = w.State("away"), loaded = w.State("loaded");
  EXPECT_EQ(saved["LevelPath"], "\\LinkMap.olvl");
  ASSERT_EQ(away["LevelPath"], "\\Second.olvl") << "the walk went through the link";
  EXPECT_EQ(WithoutCounters(loaded), WithoutCounters(saved));
  const std::string save = w.data / "orvanta/save.ini";
  ASSERT_TRUE(std::filesystem::exists(save));
  EXPECT_TRUE(std::filesystem::exists(w.data / "orvanta/autosave.ini")) << "the link saved the game by itself";

  // The newest save is the one the link made: --continue opens the field there.
  const test::ToolRun again = w.Run("wait 1\nstate continued\n", true);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const nlohmann::json continued = w.State("continued");
  EXPECT_EQ(continued["LevelPath"], "\\Second.olvl");
  EXPECT_EQ(continued["Party"], saved["Party"]);
}

TEST(SaveAndContinue, F5WaitsUntilTheLeadCanWalkAndF9WithNothingSavedChangesNothing) {
  SaveWorld w;
  w.world.Write("LinkMap.olvl",
                "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n[CIN]\nTYPE1=19\nINTCON1=50\nTYPE2=999\n");
  const test::ToolRun r = w.Run("wait 1\nstate before\ndown 120\nup 120\ndown 116\nup 116\nwait 1\nstate after\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(std::filesystem::exists(w.data / "orvanta/save.ini")) << "no save during a scene";
  EXPECT_EQ(w.State("after")["LevelPath"], w.State("before")["LevelPath"]);

  // A save that does not read is refused with one line, and the game goes on as it was.
  w.world.Write("LinkMap.olvl", "[GEN]\nSWIDTH=1000\nSHEIGHT=800\nTILESET=grass\n");
  w.data.Write("orvanta/save.ini", "[Save]\nVersion=7\n[End]\n");
  const test::ToolRun refused = w.Run("wait 1\nstate before\ndown 120\nup 120\nwait 1\nstate after\n");
  ASSERT_EQ(refused.exitCode, 0) << refused.output;
  EXPECT_NE(refused.output.find("newer version"), std::string::npos) << refused.output;
  EXPECT_EQ(WithoutCounters(w.State("after")), WithoutCounters(w.State("before")));
}

}  // namespace
}  // namespace orv
