// The bundled world's two scenes, played headless: the pier scene shows the ferry and brings the
// captain up to the lead, and the cave's looping tunnel says why the player is back where he came
// into the cave. Each run enters through a stub first level whose rectangle links straight to the
// scene's level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const std::string kWorld = ORVANTA_BIN_DIR;
const std::string kPressZ = "down Z\nwait 1\nup Z\n";

// The layer of `level` that links to `target`: its entry values.
std::pair<std::string, std::string> LinkInto(const std::string& level, const std::string& target) {
  const std::string file = kWorld + "/" + level + ".olvl";
  for (int i = 1; !ReadIniValue("LAYERS", "X" + std::to_string(i), file).empty(); ++i) {
    const std::string n = std::to_string(i);
    if (ReadIniValue("LAYERS", "LN" + n, file) == target)
      return {ReadIniValue("LAYERS", "LX" + n, file), ReadIniValue("LAYERS", "LY" + n, file)};
  }
  ADD_FAILURE() << level << " has no link to " << target;
  return {"0", "0"};
}

struct Played {
  test::TempDir out;
  test::ToolRun run;
  nlohmann::json State(const std::string& name) const {
    std::ifstream in(out / (name + ".json"));
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  }
};

// Plays `script` over the bundled world, starting at (x, y) of `level`.
void Play(Played& p, const std::string& level, const std::string& x, const std::string& y, const std::string& script) {
  test::TempDir world;
  for (const auto& entry : fs::directory_iterator(kWorld)) {
    const std::string name = entry.path().filename().string();
    if (name == "Data" || name == "Images" || name == "tileset.ini" ||
        (entry.path().extension() == ".olvl" && name != "LinkMap.olvl"))
      fs::create_symlink(entry.path(), fs::path(world.Path()) / name);
  }
  world.Write("LinkMap.olvl", "[GEN]\nSWIDTH=320\nSHEIGHT=240\n[LAYERS]\nX1=0\nY1=0\nW1=320\nH1=240\nEN1=T\nWA1=T\nLI1=T\n"
                              "LN1=" + level + "\nLX1=" + x + "\nLY1=" + y + "\n");
  const std::string file = world.Write("script.txt", script);
  p.run = test::RunTool(kWorld + "/orvanta --headless --screen field --data " + test::Quoted(world.Path()) + " --script " +
                        test::Quoted(file) + " --out " + test::Quoted(p.out.Path()));
}

TEST(BundledWorldScenes, ThePierSceneShowsTheFerryAndBringsHeskUpToTheLead) {
  const auto [x, y] = LinkInto("Gullhaven", "GullPier");
  Played p;
  Play(p, "GullPier", x, y, "wait 90\nstate talk\n");
  ASSERT_EQ(p.run.exitCode, 0) << p.run.output;

  const nlohmann::json s = p.State("talk");
  ASSERT_TRUE(s["Talking"].get<bool>());
  const double scrollX = s["ScrollX"], scrollY = s["ScrollY"];
  const int leadX = s["PlayerX"], leadY = s["PlayerY"], leadHeight = s["PlayerHeight"];

  bool ferrySeen = false;
  for (const auto& o : s["Objects"]) {
    if (!o["Active"].get<bool>() || o["Pic"] != 100) continue;
    const double top = o["Y"].get<int>() - scrollY, left = o["X"].get<int>() - scrollX;
    // At least half of the ferry on the screen.
    ferrySeen = top + o["Height"].get<int>() / 2.0 <= 240 && left >= 0 && left + o["Width"].get<int>() <= 320;
  }
  EXPECT_TRUE(ferrySeen);

  // Hesk (screen position) speaks standing just below the lead, not a hundred pixels short.
  const auto& hesk = s["Npcs"][0];
  EXPECT_EQ(hesk["Pic"], "Hesk");
  EXPECT_TRUE(hesk["Visible"].get<bool>());
  EXPECT_NEAR(hesk["X"].get<int>(), leadX, 8);
  EXPECT_NEAR(hesk["Y"].get<int>(), leadY + leadHeight, 8);
}

TEST(BundledWorldScenes, TheMistTunnelSaysWhyThePlayerIsBackWhereHeCameIntoTheCave) {
  // Beneath the north-east tunnel's mouth, walking up into it.
  Played p;
  std::string script = "wait 2\ndown Up\nwait 40\nup Up\nwait 90\nstate mist\n";
  for (int page = 0; page < 3; ++page) script += kPressZ + "wait 90\n";
  script += "wait 5\nstate back\n";
  Play(p, "Greyhollow", "648", "200", script);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.output;

  const nlohmann::json mist = p.State("mist");
  EXPECT_NE(mist["LevelPath"].get<std::string>().find("MistTunnel.olvl"), std::string::npos);
  EXPECT_TRUE(mist["Talking"].get<bool>());
  ASSERT_EQ(mist["TalkPages"].size(), 3u);
  EXPECT_NE(mist["TalkPages"][2].get<std::string>().find("back"), std::string::npos);

  const nlohmann::json back = p.State("back");
  EXPECT_FALSE(back["Talking"].get<bool>());
  EXPECT_FALSE(back["CinematicRunning"].get<bool>());
  EXPECT_NE(back["LevelPath"].get<std::string>().find("Greyhollow.olvl"), std::string::npos);
  const auto [entryX, entryY] = LinkInto("LinkMap", "Greyhollow");
  EXPECT_EQ(back["PlayerX"].get<int>() + back["ScrollX"].get<double>(), std::stoi(entryX));
  EXPECT_EQ(back["PlayerY"].get<int>() + back["ScrollY"].get<double>(), std::stoi(entryY));
}

}  // namespace
}  // namespace orv
